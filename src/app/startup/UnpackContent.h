#pragma once
// Delivering the content that ships inside the program into the user's folders on first use.

#include "app/startup/AppFolders.h"
#include "app/startup/UnzipPackage.h"

#include <functional>

// The files and folders the packaged content becomes.
namespace PackagedContent {
inline constexpr char HelpFile[] = "Dovhelp.pdf";        // in the user folder
inline constexpr char PatternsZip[] = "Patterns.zip";    // in the user folder
inline constexpr char PatternsMark[] = "20_Ellipse.pat"; // in the user pattern folder
inline constexpr char PatternsLabel[] = "Pattern";
inline constexpr char Library[] = "CapsLib2020_6R"; // folder in the user library folder
inline constexpr char LibraryZip[] = "CapsLib2020_6R.zip";
} // namespace PackagedContent

// What the package extraction window is told; every member may be left empty.
struct UnpackObserver {
    // A package begins: "Pattern" or "CapsLib2020_6R".
    std::function<void(const QString& label)> packageStarted;
    Progress entryProgress;
    // The package is done, also when it failed.
    std::function<void()> packageFinished;
};

// Writes each packaged file into the user's folders unless a file of its name is there, and
// unpacks each package unless its mark is there:
// - "Dovhelp.pdf" in the user folder;
// - "Patterns.zip" in the user folder, unpacked into the user pattern folder when that holds no
//   "20_Ellipse.pat" (user's own pattern files stay);
// - "CapsLib2020_6R.zip" in the user library folder, unpacked into its folder "CapsLib2020_6R"
//   when that folder does not exist.
// The zip files stay as the record that the content was delivered. Files are written whole or not
// at all, so an interrupted start leaves no half-written zip that would pass as delivered; the
// library folder appears in one step and the pattern mark "20_Ellipse.pat" after all other
// patterns. What earlier interrupted runs left is cleared first (ClearInterruptedWork). The first
// failure stops the steps after it; the next start tries again.
IoResult UnpackContent(const AppFolders& folders, const UnpackObserver& observer = {});
