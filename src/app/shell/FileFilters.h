#pragma once
// The file dialogs' filters, written as the windows give them ("JPG|*.jpg|Bitmap |*.bmp"), and
// the extension a chosen name gets when it has none.

#include <QString>
#include <QStringList>

// "Name|pattern|Name|pattern" as Qt's list of filters: {"Name (pattern)", ...}.
QStringList DialogFilters(const QString& pairs);

// fileName with the extension of the chosen filter added ("PNG (*.png)" adds ".png") when it has
// none; the default extension ("jpg" or "*.jpg") when the filter names none.
QString WithDefaultExtension(const QString& fileName, const QString& chosenFilter,
                             const QString& defaultExtension);

namespace DialogTexts {
inline const QString ProjectFilter = QStringLiteral("Mosaic Project|*.prj");
inline const QString ProjectExtension = QStringLiteral("*.prj");
inline const QString PictureFilter = QStringLiteral("JPG|*.jpg|Bitmap |*.bmp|PNG |*.png");
inline const QString PictureExtension = QStringLiteral("jpg");
inline const QString PictureName = QStringLiteral("Untitled");
inline const QString OverviewFilter = QStringLiteral("jpg|*.jpg|bmp|*.bmp|png|*.png");
// The wizard's source picture; Qt separates the patterns with blanks.
inline const QString SourcePictureFilter =
    QStringLiteral("supported picture files|*.jpg *.jpeg *.bmp *.png");
inline const QString OverviewExtension = QStringLiteral("*.jpg");
} // namespace DialogTexts
