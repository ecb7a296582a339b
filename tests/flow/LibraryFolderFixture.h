#pragma once
// A project library whose prepared pictures lie in a folder: single-colour caps described as the
// library describes its tiles.

#include "base/ShortText.h"
#include "color/ImgColorInfo.h"
#include "tilelib/TileLib.h"
#include "tilelib/TileLibFolder.h"

#include <QColor>
#include <QDir>
#include <QImage>

#include <functional>

// Fills lib with count tiles "cap<t>.png" in folder/ready, each a side x side picture of
// colourOf(t); false if a picture could not be written.
inline bool MakeLibraryFolder(TTilelib& lib, const QString& folder, int count, int side,
                              const std::function<QColor(int)>& colourOf) {
    if (!QDir().mkpath(JoinPath(folder, "ready"))) return false;
    AssignText(lib.cfg.Rootpath, folder + '/');
    lib.Count = count;
    for (int t = 0; t < count; ++t) {
        AssignText(lib.items[t].name, QStringLiteral("cap%1.png").arg(t));
        QImage photo(side, side, QImage::Format_ARGB32);
        photo.fill(colourOf(t));
        if (!photo.save(lib.GetFullName(t))) return false;
        lib.items[t].ICinfo = ReadImgColorInfo(photo, {0, 0, float(side), float(side)});
        for (auto& rot : lib.items[t].ICinfoRot) rot = lib.items[t].ICinfo;
    }
    return true;
}
