/*
 * Turns one cell into pixels for each view mode, mapping cell-space points through canvasRect as
 * point times scale plus offset. Fills and outlines go through Draw_onecell_shape, which picks the
 * ellipse or polygon drawer by the cell's shape. The tile-number, photo and priority views add
 * text, an image or a cross on top. Text colour follows the cell's source colour through
 * TextColorOver, and every change to the painter is bracketed by save and restore.
 */
#include "output/CellViews.h"

#include "color/ColorConvert.h"
#include "output/DrawModes.h"
#include "output/TilePhoto.h"
#include "pattern/ShapeDraw.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr TAlphaColor White = 0xFFFFFFFF;
constexpr TAlphaColor Black = 0xFF000000;

QRectF canvasRect(const TRectF& r, double scale, TPointF offset) {
    return QRectF(QPointF(r.Left * scale + offset.X, r.Top * scale + offset.Y),
                  QPointF(r.Right * scale + offset.X, r.Bottom * scale + offset.Y));
}

// The sum of the cell's source red, green and blue; at most 384 means an average of 128 or less.
int sourceColorSum(const TCell& cell) {
    const Trgba& c = cell.ICinfo.ci1.rgba;
    return c.r + c.g + c.b;
}

// Opaque text centred in rect, on one line, size pixels high. A size below one pixel writes
// nothing, and so does a process without the GUI application that owns the fonts.
void writeCentred(QPainter& canvas, const QRectF& rect, const QString& text, double size,
                  TAlphaColor color) {
    const int pixels = static_cast<int>(std::lround(size));
    // Because of lround, a size of 0.4 writes nothing while 0.5 writes one-pixel text. The
    // application check skips text in a process that has only a core application.
    if (pixels < 1 || !qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    canvas.save();
    QFont font = canvas.font();
    font.setPixelSize(pixels);
    canvas.setFont(font);
    canvas.setOpacity(1.0);
    canvas.setPen(QColor::fromRgba(color));
    canvas.drawText(rect, Qt::AlignCenter, text);
    canvas.restore();
}

} // namespace

void Draw_onecell_shape(QPainter& canvas, const TCell& cell, bool fill, float opacity,
                        TAlphaColor color, double scale, TPointF offset) {
    if (cell.CellShape == Shape::Ellipse)
        DrawEllipseAt(canvas, cell.CellRectReal, cell.Rotate, fill, opacity, color, scale, offset);
    else
        DrawPolyAt(canvas, cell.CellPolyReal, fill, opacity, color, scale, offset);
}

void Draw_onecell_edge(const TCell& cell, QPainter& canvas, double scale, TPointF PXoffset) {
    // Fill is off, so the opacity and colour go unused and only the outline is drawn.
    Draw_onecell_shape(canvas, cell, false, 0, 0, scale, PXoffset);
}

void Draw_onecell_FillColor(const TCell& cell, QPainter& canvas, double scale, TPointF PXoffset) {
    // A disabled cell draws nothing at all, not even its outline.
    if (!cell.enable) return;
    Draw_onecell_shape(canvas, cell, true, 1, cell.ICinfo.ci1.rgb, scale, PXoffset);
}

void Draw_onecell_FillColor(const TMosaicProject& project, int x, int y, QPainter& canvas,
                            double scale, TPointF PXoffset) {
    Draw_onecell_FillColor(project.Cells[y][x], canvas, scale, PXoffset);
}

void Draw_onecell_FillTilecolor(const TCell& cell, const TTilelib& library, QPainter& canvas,
                                double scale, TPointF PXoffset) {
    // A tile number outside the library falls back to the outline, so the cell still shows.
    if (!IsLibraryTile(library, cell.TileID)) {
        Draw_onecell_edge(cell, canvas, scale, PXoffset);
        return;
    }
    Draw_onecell_shape(canvas, cell, true, 1, library.items[cell.TileID].ICinfo.ci1.rgb, scale,
                       PXoffset);
}

void Draw_onecell_TileID(const TCell& cell, const TTilelib& library, QPainter& canvas, double scale,
                         bool fillcolor, TPointF PXoffset, float textSize) {
    if (fillcolor)
        Draw_onecell_FillTilecolor(cell, library, canvas, scale, PXoffset);
    else
        Draw_onecell_edge(cell, canvas, scale, PXoffset);
    // The text colour follows the source colour, not the tile colour drawn beneath it.
    const TAlphaColor color = fillcolor ? TextColorOver(cell) : Black;
    writeCentred(canvas, canvasRect(cell.CellRectReal, scale, PXoffset),
                 QString::number(cell.TileID), textSize, color);
}

IoResult Draw_onecell_tilephoto(const TMosaicProject& project, const TTilelib& library, int x,
                                int y, QPainter& canvas, double scale, TPointF PXoffset) {
    const TCell& cell = project.Cells[y][x];
    // A cell without a library tile shows its source colour and succeeds without reading any file.
    if (!IsLibraryTile(library, cell.TileID)) {
        Draw_onecell_FillColor(project, x, y, canvas, scale, PXoffset);
        return {};
    }
    QImage photo;
    // A photo that cannot be read returns its failure before anything is drawn for this cell.
    if (IoResult loaded = LoadTilePhoto(library, cell.TileID, photo); !loaded) return loaded;
    canvas.save();
    canvas.setOpacity(1.0);
    // Smooth sampling is used because the photo is stretched to whatever size the cell rectangle
    // has at this scale.
    canvas.setRenderHint(QPainter::SmoothPixmapTransform);
    canvas.drawImage(canvasRect(cell.CellRectReal, scale, PXoffset), photo);
    canvas.restore();
    return {};
}

TAlphaColor TextColorOver(const TCell& cell) {
    // 3 * 128 = 384: grey (128, 128, 128) sums to 384 and gets white, while (129, 128, 128) sums
    // to 385 and gets black.
    return sourceColorSum(cell) <= 3 * 128 ? White : Black;
}

void Draw_onecell_Priority(const TCell& Cell, QPainter& canvas, int mode, double scale,
                           TPointF PXoffset) {
    if (!Cell.enable) return;
    if (mode != dmPriorityNumber && mode != dmPriorityColor) return;
    const bool noFill = Cell.PriLevel == PriorityNoFill;
    if (mode == dmPriorityNumber && noFill) return;

    // The colour view fades by a quarter per level: level 0 is opaque, 1 is 0.75, 2 is 0.5, and 4
    // or more vanishes under the clamp.
    const float opacity =
        mode == dmPriorityNumber ? 1.0f : std::clamp(1.0f - 0.25f * Cell.PriLevel, 0.0f, 1.0f);
    canvas.save();
    // DrawShapeInRect takes no offset, so the offset is applied as a painter translation that
    // restore undoes.
    canvas.translate(PXoffset.X, PXoffset.Y);
    DrawShapeInRect(canvas, Cell.CellRectReal, Cell.CellShape, true, opacity, Cell.ICinfo.ci1.rgb,
                    scale);
    canvas.restore();

    const QRectF r = canvasRect(Cell.CellRectReal, scale, PXoffset);
    if (mode == dmPriorityNumber) {
        // The number is as tall as the cell's rectangle on the canvas.
        writeCentred(canvas, r, QString::number(Cell.PriLevel), r.height(), TextColorOver(Cell));
    } else if (noFill) {
        canvas.save();
        canvas.setOpacity(1.0);
        canvas.setPen(QPen(QColor::fromRgba(Black), 1.0));
        canvas.drawLine(r.topLeft(), r.bottomRight());
        canvas.drawLine(r.topRight(), r.bottomLeft());
        canvas.restore();
    }
}
