#pragma once
// Photographs picked by folder: the picture files a folder holds, for adding them as tiles.

#include <QString>
#include <QStringList>

// The full paths of the JPEG, PNG and BMP files directly in folder (by extension, any case), in
// case-insensitive name order. Sub-folders are not searched.
QStringList PhotoFilesIn(const QString& folder);

// paths with every folder among them replaced by PhotoFilesIn of it; other entries stay as given
// (a missing file is for the adding to report).
QStringList ExpandPhotoFolders(const QStringList& paths);
