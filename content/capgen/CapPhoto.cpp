/*
 * Renders a crown cap photograph as a stack of painted layers. FrameOf turns the design's
 * placement, radius and angles into pixel radii and degrees. The Paint helpers then draw with one
 * painter from the bottom up: table, shadow, crimped skirt, shoulder, printed top and gloss. Every
 * layer reads the same CapFrame, and its radii Tips > Valleys > Shoulder > Top make each later
 * disc cover the middle of the earlier ones. The painter ends before AddGrain writes pixels
 * directly.
 */
#include "capgen/CapPhoto.h"

#include "capgen/CapPrint.h"
#include "capgen/SplitMix64.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Where the parts of the cap lie in the picture, in pixels.
struct CapFrame {
    QPointF Centre;
    double Tips;     // crimp tips: the outermost radius
    double Valleys;  // bottoms of the folds between crimps
    double Shoulder; // where the rounded shoulder meets the flared skirt
    double Top;      // edge of the flat printed top
    QPointF ToLight; // unit vector towards the lamp
    // Both angles are kept in degrees because QConicalGradient, QPainter::rotate and drawArc take
    // degrees.
    double LightDegrees;
    double TurnDegrees;
};

CapFrame FrameOf(const CapDesign& d, int size) {
    CapFrame f;
    f.Centre = QPointF(size * (0.5 + d.CentreDx), size * (0.5 + d.CentreDy));
    f.Tips = d.Radius * size;
    // All radii are fixed fractions of Tips. With Radius 0.48 and size 500, Tips is 240, Valleys
    // 226.8, Shoulder 206.4 and Top 181.2.
    f.Valleys = 0.945 * f.Tips;
    f.Shoulder = 0.86 * f.Tips;
    f.Top = 0.755 * f.Tips;
    // The sine is negated because image y grows downwards, so LightAngle counts counter-clockwise
    // as seen. For example, pi/2 gives (0, -1), towards the top of the picture.
    f.ToLight = QPointF(std::cos(d.LightAngle), -std::sin(d.LightAngle));
    f.LightDegrees = d.LightAngle * 180 / std::numbers::pi;
    f.TurnDegrees = d.Turn * 180 / std::numbers::pi;
    return f;
}

QColor Tinted(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

const QColor White(255, 255, 255);
const QColor Black(0, 0, 0);

QPainterPath Circle(QPointF centre, double radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// The skirt seen from above: rounded crimp tips with sharp folds between them.
QPainterPath CrimpOutline(const CapFrame& f) {
    constexpr int stepsPerCrimp = 24;
    constexpr int steps = CrownCapCrimps * stepsPerCrimp;
    const double turn = f.TurnDegrees * std::numbers::pi / 180;
    QPainterPath path;
    for (int i = 0; i < steps; ++i) {
        const double theta = 2 * std::numbers::pi * i / steps;
        const double phase = std::fmod(theta * CrownCapCrimps, 2 * std::numbers::pi);
        // The phase is 0 on a fold and pi in the middle of a crimp. An exponent below 1 lifts
        // intermediate values, for example 0.5 to about 0.68 at a quarter crimp, which widens the
        // rounded tips and sharpens the folds.
        const double bulge = std::pow((1 - std::cos(phase)) / 2, 0.55); // 0 at a fold, 1 at a tip
        const double radius = f.Valleys + (f.Tips - f.Valleys) * bulge;
        const QPointF point =
            f.Centre + radius * QPointF(std::cos(theta + turn), -std::sin(theta + turn));
        i == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

void PaintTable(QPainter& p, const CapDesign& d, const CapFrame& f, int size) {
    const QPointF middle(size / 2.0, size / 2.0);
    // The gradient centre is moved 0.8 picture widths towards the lamp from the picture's middle.
    // The lit side of the table comes out lighter and the far corners darker.
    QRadialGradient falloff(middle + 0.8 * size * f.ToLight, 1.5 * size);
    falloff.setColorAt(0, d.Table.lighter(108));
    falloff.setColorAt(1, d.Table.darker(118));
    p.fillRect(QRectF(0, 0, size, size), falloff);
}

void PaintShadow(QPainter& p, const CapFrame& f) {
    // The soft shadow is offset away from the lamp by 6% of the tip radius. It stays nearly opaque
    // to 84% of its radius and fades to clear at 1.12 Tips.
    const QPointF away = -f.ToLight * (0.06 * f.Tips);
    QRadialGradient soft(f.Centre + away, 1.12 * f.Tips);
    soft.setColorAt(0.0, Tinted(Black, 110));
    soft.setColorAt(0.84, Tinted(Black, 95));
    soft.setColorAt(0.93, Tinted(Black, 40));
    soft.setColorAt(1.0, Tinted(Black, 0));
    p.fillPath(Circle(f.Centre + away, 1.12 * f.Tips), soft);

    // The contact shadow is shifted only 30% as far. It is dark out to 0.9 x 1.03, about 0.93
    // Tips, and clear at the rim, which darkens the table right under the crimp tips.
    const QPointF near = away * 0.3;
    QRadialGradient contact(f.Centre + near, 1.03 * f.Tips);
    contact.setColorAt(0.9, Tinted(Black, 120));
    contact.setColorAt(1.0, Tinted(Black, 0));
    p.fillPath(Circle(f.Centre + near, 1.03 * f.Tips), contact);
}

// Spun tinplate reflects in two broad lobes, towards the lamp and away from it.
QConicalGradient MetalSheen(const CapFrame& f, const QColor& bright, const QColor& dark,
                            const QColor& middle) {
    // Stops repeat every half turn from the lamp's direction: bright facing and opposite the lamp,
    // dark at 90 and 270 degrees from it. The stop at 1.0 repeats the bright colour so the
    // gradient closes without a seam.
    QConicalGradient sheen(f.Centre, f.LightDegrees);
    for (int lobe = 0; lobe < 2; ++lobe) {
        const double at = lobe * 0.5;
        sheen.setColorAt(at, bright);
        sheen.setColorAt(at + 0.11, middle);
        sheen.setColorAt(at + 0.25, dark);
        sheen.setColorAt(at + 0.39, middle);
    }
    sheen.setColorAt(1.0, bright);
    return sheen;
}

// Light and dark faces of every fold of the skirt.
QConicalGradient CrimpFolds(const CapFrame& f) {
    QConicalGradient folds(f.Centre, f.TurnDegrees);
    for (int k = 0; k < CrownCapCrimps; ++k) {
        // With 21 crimps each gets 1/21 of the circle. Position k/21 falls on the k-th fold of
        // CrimpOutline, where the dark stop goes, followed by a lit face at 0.2 and a shaded face
        // at 0.8 of the crimp.
        const double at = static_cast<double>(k) / CrownCapCrimps;
        const double crimp = 1.0 / CrownCapCrimps;
        folds.setColorAt(at, Tinted(Black, 120));
        folds.setColorAt(at + 0.2 * crimp, Tinted(White, 70));
        folds.setColorAt(at + 0.5 * crimp, Tinted(White, 25));
        folds.setColorAt(at + 0.8 * crimp, Tinted(Black, 45));
    }
    folds.setColorAt(1.0, Tinted(Black, 120));
    return folds;
}

QLinearGradient LitFromLamp(const CapFrame& f, int brightAlpha, int darkAlpha) {
    // The gradient runs across the cap's diameter from the lamp side to the far side. Between 0.45
    // and 0.55 it is fully transparent, so the middle band keeps its colour.
    QLinearGradient lit(f.Centre + f.ToLight * f.Tips, f.Centre - f.ToLight * f.Tips);
    lit.setColorAt(0.0, Tinted(White, brightAlpha));
    lit.setColorAt(0.45, Tinted(White, 0));
    lit.setColorAt(0.55, Tinted(Black, 0));
    lit.setColorAt(1.0, Tinted(Black, darkAlpha));
    return lit;
}

void PaintSkirt(QPainter& p, const CapDesign& d, const CapFrame& f, const QPainterPath& outline) {
    // The layers build up in order: a darkened base, the metal sheen, the fold shading and the
    // lamp's side lighting.
    const QColor base = d.Dominant.darker(112);
    p.fillPath(outline, base);
    p.fillPath(outline, MetalSheen(f, Tinted(White, 80), Tinted(Black, 60), Tinted(White, 0)));
    p.fillPath(outline, CrimpFolds(f));
    p.fillPath(outline, LitFromLamp(f, 70, 90));
    // The cut edge of the tinplate shows bare metal.
    p.strokePath(outline, QPen(QColor(225, 225, 220, 70), 0.01 * f.Tips));
}

void PaintShoulder(QPainter& p, const CapDesign& d, const CapFrame& f) {
    const QPainterPath shoulder = Circle(f.Centre, f.Shoulder);
    QRadialGradient roll(f.Centre, f.Shoulder);
    // Top / Shoulder is about 0.878, so the roll starts at the edge of the flat top. Positions
    // inside it take the first stop's plain Dominant, which PaintTop later covers.
    const double top = f.Top / f.Shoulder;
    roll.setColorAt(top, d.Dominant);
    roll.setColorAt(top + (1 - top) * 0.35, d.Dominant.lighter(118));
    roll.setColorAt(1.0, d.Dominant.darker(150));
    p.fillPath(shoulder, roll);
    p.fillPath(shoulder, LitFromLamp(f, 90, 70));

    // Bright streak where the rounded shoulder faces the lamp.
    const double middle = (f.Top + f.Shoulder) / 2;
    QRadialGradient glint(f.Centre + f.ToLight * middle, 0.7 * f.Tips);
    glint.setColorAt(0, Tinted(White, 235));
    glint.setColorAt(1, Tinted(White, 0));
    p.setPen(QPen(QBrush(glint), 0.04 * f.Tips, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(f.Centre - QPointF(middle, middle), QSizeF(2 * middle, 2 * middle));
    // drawArc takes angles in sixteenths of a degree. The arc spans 110 degrees centred on the
    // lamp's direction.
    p.drawArc(ring, static_cast<int>((f.LightDegrees - 55) * 16), 110 * 16);
    // Puts the pen back to Qt::NoPen, as DrawCapPhoto set it before the first layer, so later
    // fills draw no outline.
    p.setPen(Qt::NoPen);
}

void PaintTop(QPainter& p, const CapDesign& d, const CapFrame& f) {
    const QPainterPath top = Circle(f.Centre, f.Top);
    p.fillPath(top, d.Dominant);
    // A metal top gets the same two-lobed sheen as the skirt, but in opaque tones of its own
    // colour.
    if (d.Finish == CapFinish::Metal)
        p.fillPath(top, MetalSheen(f, Tinted(d.Dominant.lighter(145), 255),
                                   Tinted(d.Dominant.darker(135), 255), Tinted(d.Dominant, 255)));

    // The save and restore confine the clip and rotation to the print. The groove drawn next then
    // sits on the unrotated, unclipped circle.
    p.save();
    p.setClipPath(top);
    p.translate(f.Centre);
    p.rotate(-f.TurnDegrees);
    PaintCapPrint(p, d, f.Top);
    p.restore();

    // The stamped rim of the top: a groove lit on one side.
    const double groove = 0.94 * f.Top;
    // Two slightly offset circles form the groove: a dark ring shifted away from the lamp and a
    // light ring shifted towards it.
    const QPointF shift = f.ToLight * (0.008 * f.Tips);
    p.strokePath(Circle(f.Centre - shift, groove), QPen(Tinted(Black, 70), 0.012 * f.Tips));
    p.strokePath(Circle(f.Centre + shift, groove), QPen(Tinted(White, 60), 0.01 * f.Tips));
}

void PaintGloss(QPainter& p, const CapFrame& f) {
    const QPainterPath top = Circle(f.Centre, f.Top);
    QRadialGradient sheen(f.Centre + f.ToLight * (0.45 * f.Top), 1.6 * f.Top);
    sheen.setColorAt(0, Tinted(White, 40));
    sheen.setColorAt(0.5, Tinted(White, 0));
    sheen.setColorAt(1, Tinted(Black, 50));
    p.fillPath(top, sheen);

    // The lamp's reflection: a soft oval near the lit edge, lying across the light.
    p.save();
    p.translate(f.Centre + f.ToLight * (0.55 * f.Top));
    // After this rotation the local x axis lies across the light direction. Scaling y by 0.38 then
    // flattens the spot along the light into an oval about 0.42 by 0.16 of Top.
    p.rotate(-f.LightDegrees + 90);
    p.scale(1.0, 0.38);
    const double reach = 0.42 * f.Top;
    QRadialGradient spot(QPointF(0, 0), reach);
    spot.setColorAt(0, Tinted(White, 120));
    spot.setColorAt(0.5, Tinted(White, 55));
    spot.setColorAt(1, Tinted(White, 0));
    p.fillPath(Circle(QPointF(0, 0), reach), spot);
    p.restore();
}

// Sensor noise, the same on all three channels.
void AddGrain(QImage& image, std::uint64_t seed) {
    SplitMix64 rng(seed);
    for (int y = 0; y < image.height(); ++y) {
        // Format_RGB32 stores each pixel as one 32-bit QRgb, so a scan line can be read as an
        // array of them.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::uint64_t bits = 0;
        for (int x = 0; x < image.width(); ++x) {
            if (x % 8 == 0) bits = rng.Next();
            // One 64-bit draw supplies eight bytes, one per pixel. Each byte becomes an offset
            // from -3 to 3 applied equally to all three channels, and GrainSeed makes the grain
            // the same on every run.
            const int noise = static_cast<int>(bits & 0xFF) % 7 - 3;
            bits >>= 8;
            const QRgb c = line[x];
            line[x] =
                qRgb(std::clamp(qRed(c) + noise, 0, 255), std::clamp(qGreen(c) + noise, 0, 255),
                     std::clamp(qBlue(c) + noise, 0, 255));
        }
    }
}

} // namespace

QImage DrawCapPhoto(const CapDesign& design, int size) {
    if (size < 1) return {};
    QImage image(size, size, QImage::Format_RGB32);
    const CapFrame frame = FrameOf(design, size);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        PaintTable(p, design, frame, size);
        PaintShadow(p, frame);
        PaintSkirt(p, design, frame, CrimpOutline(frame));
        PaintShoulder(p, design, frame);
        PaintTop(p, design, frame);
        PaintGloss(p, frame);
    }
    AddGrain(image, design.GrainSeed);
    return image;
}

QString CapPhotoFileName(int index, int count) {
    // The width is the digit count of the largest index, but at least four. For count 12000 the
    // largest index is 11999, so index 7 becomes cap_00007.jpg; a count of 0 or 1 gives four
    // digits.
    const int digits =
        std::max(4, static_cast<int>(QString::number(std::max(count - 1, 0)).size()));
    return QStringLiteral("cap_%1.jpg").arg(index, digits, 10, QLatin1Char('0'));
}
