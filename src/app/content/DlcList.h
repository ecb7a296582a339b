#pragma once
// The content list "dlc.lst": the packages the content server offers, where each one is fetched
// from, where its file lies in the content folder and into which folder it is installed.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <array>
#include <cstdint>
#include <optional>

// The list in memory holds at most this many packages; a longer list is cut.
constexpr int DlcCapacity = 101;

namespace DlcFiles {
inline constexpr char List[] = "dlc.lst";         // in the content folder
inline constexpr char ListTemp[] = "dlc.lst.tmp"; // the last list fetched, beside it
inline constexpr char ListPath[] = "/dlc/qdrn7/cld.txt";
inline constexpr char BasePath[] = "/dlc/qdrn7/"; // packages lie below it
// The user folder's folders that content is installed into (AppFolders' userTilelibs and
// userPatterns): a package's target is one of them or a folder below one.
inline constexpr const char* TargetFolders[] = {"Tilelibs", "Patterns"};
} // namespace DlcFiles

struct TdlcItem {
    QString name;          // shown in the list
    QString url;           // the content base address + the list's "content"
    QString LocalFile;     // the content folder joined with "content"
    QString targetpath;    // the user folder joined with "target"
    std::int32_t size = 0; // bytes of the package file
    QString target;        // the list's "target", as written
};

struct Tdlc {
    std::int32_t count = 0;
    std::array<TdlcItem, DlcCapacity> item;
};

// The server and the folders that the list's values are joined to.
struct DlcPlaces {
    QString server;        // "https://host[:port]" without a trailing "/"; empty when none is set
    QString contentFolder; // the package files and the list
    QString userFolder;    // the targets are relative to it

    QString listAddress() const; // server + ListPath
    QString baseAddress() const; // server + BasePath
    QString listFile() const;
    QString listTempFile() const;
};

// The address with every character that a URL's path or query may not hold percent-encoded;
// scheme and host stay as they are.
QUrl EncodedAddress(const QString& address);

struct AppFolders;

// The content folder and user folder of folders, with server.
DlcPlaces MakeDlcPlaces(const AppFolders& folders, const QString& server);

// Whether listFile reads as a content list: section "Main" with a "Count" that is a whole number.
// A web page or a damaged file is not one.
bool IsDlcList(const QString& listFile);

// "ver" of section "Main": 0 when the file, the key or a number is missing.
std::int32_t ReadDlcListVersion(const QString& listFile);

// Reads listFile into dlc as the Windows INI reader reads it: sections and keys in any case,
// values as written (commas, semicolons and backslashes included), missing keys as "NA", 0 and
// "OTHER". A "Count" above DlcCapacity is cut to it. A package whose "content" or "target" is
// absolute, names a drive or climbs out of its folder with "..", or whose size is negative, is
// left out. Returns one message for the user per cut or left-out package.
QStringList ReadDlcList(const QString& listFile, const DlcPlaces& places, Tdlc& dlc);

// Why the package may not be installed into its target, if so: the target must name one of
// DlcFiles::TargetFolders or a folder inside one, so that nothing is installed into the user folder
// itself or beside it.
std::optional<QString> DlcTargetRefusal(const TdlcItem& item);

// Whether file exists and holds exactly size bytes.
bool DLC_LocalFileOK(const QString& file, qint64 size);

// "Ready" when the package's file is there with the listed size, else "Not Downloaded".
QString DlcItemState(const TdlcItem& item);

// The package's line in the list: name + "...............   " + its state.
QString DlcItemLine(const TdlcItem& item);

// The index of the package named name (exact match first, then ignoring case), or -1.
int FindDlcItem(const Tdlc& dlc, const QString& name);

// What the server said when asked for a package.
enum class DlcRemoteAccess {
    Available,   // it has the package
    Missing,     // it answered without the package
    Unreachable, // it could not be reached (or its address is refused)
};

// What the downloader window shows of a clicked package.
struct DlcItemDetails {
    QString localFile;    // the package's local file
    QString localSize;    // its bytes, "0" when it is missing
    QString remoteSize;   // the listed size
    QString remoteAccess; // "Available", "Not Available", or "Unavailable" with what to do
};
DlcItemDetails DescribeDlcItem(const TdlcItem& item, DlcRemoteAccess access);
