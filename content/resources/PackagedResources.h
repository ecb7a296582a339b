#pragma once
// The content that ships inside the program file, as Qt resources.

#include <QString>

namespace PackagedResource {
// ZIP archive of the complete cap library folder "CapsLib2020_6R".
inline constexpr char CapLibrary[] = ":/Resource_1";
// ZIP archive of the packaged pattern files, each with its preview picture "<file>.jpg".
inline constexpr char Patterns[] = ":/Resource_2";
// The user guide as a PDF file.
inline constexpr char Help[] = ":/Resource_3";

// The pictures the project wizard can start with: ":/pngimage_1" to ":/pngimage_3".
inline constexpr int PictureCount = 3;
QString Picture(int number);
} // namespace PackagedResource

// Makes the resources available to QFile and QImage. A static library's resources register only
// when asked, so call this before opening any of them; later calls do nothing.
void RegisterPackagedResources();
