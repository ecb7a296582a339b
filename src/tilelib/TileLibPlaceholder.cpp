/*
 * Draws the preview of a library without tiles: a white square sheet, with the three-line caption
 * centred on it only when CanDrawText finds a GUI application with fonts.
 */
#include "tilelib/TileLibBuild.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>

namespace {

constexpr int PlaceholderSide = 512;
constexpr QRgb PlaceholderText = 0xFF66CCFF;
constexpr int PlaceholderTextPixels = 72;

// Text needs the font database, which only a QGuiApplication provides (Qt aborts otherwise).
bool CanDrawText() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr &&
           !QFontDatabase::families().isEmpty();
}

} // namespace

QImage EmptyLibraryPlaceholder() {
    QImage sheet(PlaceholderSide, PlaceholderSide, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    if (!CanDrawText()) return sheet;

    QPainter canvas(&sheet);
    canvas.setRenderHint(QPainter::TextAntialiasing);
    // DejaVu Sans is only requested; QFont falls back to another family when it is missing, and
    // setPixelSize fixes the glyph height independently of screen DPI.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(PlaceholderTextPixels);
    font.setBold(true);
    canvas.setFont(font);
    canvas.setPen(QColor::fromRgba(PlaceholderText));
    canvas.drawText(sheet.rect(), Qt::AlignCenter, QStringLiteral("EMPTY\nIMAGE\nLIBRARY"));
    return sheet;
}
