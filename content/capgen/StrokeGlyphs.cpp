#include "capgen/StrokeGlyphs.h"

#include <QRectF>

#include <cstdlib>
#include <string_view>

namespace {

struct GlyphShape {
    char Glyph;
    // Drawing commands, each a letter followed by its numbers:
    //   M x y               start a stroke
    //   L x y               straight line to (x, y)
    //   A cx cy rx ry a s   elliptical arc from angle a sweeping s degrees (counter-clockwise as
    //                       seen), joined to the stroke so far
    //   B cx cy rx ry a s   the same arc starting a new stroke
    //   O cx cy rx ry       a closed ellipse
    std::string_view Commands;
};

constexpr GlyphShape Shapes[] = {
    {'A', "M 0 1 L 0.3 0 L 0.6 1 M 0.1 0.68 L 0.5 0.68"},
    {'B', "M 0 0.5 L 0 0 L 0.3 0 A 0.3 0.25 0.25 0.25 90 -180 L 0 0.5 M 0 0.5 L 0.32 0.5 "
          "A 0.32 0.75 0.27 0.25 90 -180 L 0 1 L 0 0.5"},
    {'C', "B 0.32 0.5 0.32 0.5 50 260"},
    {'D', "M 0 0 L 0 1 L 0.2 1 A 0.2 0.5 0.4 0.5 -90 180 L 0 0"},
    {'E', "M 0.58 0 L 0 0 L 0 1 L 0.58 1 M 0 0.5 L 0.45 0.5"},
    {'F', "M 0.58 0 L 0 0 L 0 1 M 0 0.5 L 0.45 0.5"},
    {'G', "B 0.32 0.5 0.32 0.5 50 310 L 0.64 0.55 L 0.36 0.55"},
    {'H', "M 0 0 L 0 1 M 0.6 0 L 0.6 1 M 0 0.5 L 0.6 0.5"},
    {'K', "M 0 0 L 0 1 M 0.58 0 L 0 0.62 M 0.2 0.43 L 0.6 1"},
    {'L', "M 0 0 L 0 1 L 0.55 1"},
    {'M', "M 0 1 L 0 0 L 0.35 0.62 L 0.7 0 L 0.7 1"},
    {'N', "M 0 1 L 0 0 L 0.6 1 L 0.6 0"},
    {'O', "O 0.32 0.5 0.32 0.5"},
    {'P', "M 0 1 L 0 0 L 0.3 0 A 0.3 0.27 0.28 0.27 90 -180 L 0 0.54"},
    {'R', "M 0 1 L 0 0 L 0.3 0 A 0.3 0.27 0.28 0.27 90 -180 L 0 0.54 M 0.28 0.54 L 0.6 1"},
    {'S', "B 0.3 0.25 0.28 0.25 30 240 A 0.3 0.75 0.3 0.25 90 -240"},
    {'T', "M 0 0 L 0.6 0 M 0.3 0 L 0.3 1"},
    {'U', "M 0 0 L 0 0.7 A 0.3 0.7 0.3 0.3 180 180 L 0.6 0"},
    {'V', "M 0 0 L 0.3 1 L 0.6 0"},
    {'W', "M 0 0 L 0.18 1 L 0.35 0.35 L 0.52 1 L 0.7 0"},
    {'X', "M 0 0 L 0.6 1 M 0.6 0 L 0 1"},
    {'Y', "M 0 0 L 0.3 0.5 L 0.6 0 M 0.3 0.5 L 0.3 1"},
    {'Z', "M 0 0 L 0.6 0 L 0 1 L 0.6 1"},
    {'0', "O 0.3 0.5 0.27 0.5"},
    {'1', "M 0.1 0.2 L 0.32 0 L 0.32 1 M 0.08 1 L 0.56 1"},
    {'2', "B 0.3 0.3 0.28 0.28 160 -200 L 0 1 L 0.6 1"},
    {'3', "B 0.3 0.26 0.26 0.25 150 -240 A 0.3 0.75 0.3 0.25 90 -240"},
    {'4', "M 0.45 1 L 0.45 0 L 0 0.7 L 0.62 0.7"},
    {'5', "M 0.56 0 L 0.08 0 L 0.04 0.45 A 0.28 0.69 0.3 0.3 142 -292"},
    {'6', "O 0.3 0.7 0.29 0.3 B 0.6 0.7 0.59 0.7 180 -72"},
    {'7', "M 0 0 L 0.6 0 L 0.2 1"},
    {'8', "O 0.3 0.25 0.24 0.25 O 0.3 0.74 0.29 0.26"},
    {'9', "O 0.3 0.3 0.29 0.3 B 0 0.3 0.59 0.7 0 -72"},
};

// Reads the next number of a command string; pos moves past it.
double NextNumber(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    const std::string number(text.substr(pos, text.find(' ', pos) - pos));
    pos += number.size();
    return std::strtod(number.c_str(), nullptr);
}

QRectF EllipseBox(double cx, double cy, double rx, double ry) {
    return {cx - rx, cy - ry, 2 * rx, 2 * ry};
}

QPainterPath BuildPath(std::string_view commands) {
    QPainterPath path;
    std::size_t pos = 0;
    while (pos < commands.size()) {
        const char command = commands[pos++];
        switch (command) {
        case 'M':
        case 'L': {
            const double x = NextNumber(commands, pos);
            const double y = NextNumber(commands, pos);
            command == 'M' ? path.moveTo(x, y) : path.lineTo(x, y);
            break;
        }
        case 'A':
        case 'B': {
            const double cx = NextNumber(commands, pos), cy = NextNumber(commands, pos);
            const double rx = NextNumber(commands, pos), ry = NextNumber(commands, pos);
            const double start = NextNumber(commands, pos), sweep = NextNumber(commands, pos);
            const QRectF box = EllipseBox(cx, cy, rx, ry);
            if (command == 'B') path.arcMoveTo(box, start);
            path.arcTo(box, start, sweep);
            break;
        }
        case 'O': {
            const double cx = NextNumber(commands, pos), cy = NextNumber(commands, pos);
            const double rx = NextNumber(commands, pos), ry = NextNumber(commands, pos);
            path.addEllipse(EllipseBox(cx, cy, rx, ry));
            break;
        }
        default:
            break; // blanks between commands
        }
    }
    return path;
}

} // namespace

QPainterPath GlyphStrokePath(char glyph) {
    for (const GlyphShape& shape : Shapes)
        if (shape.Glyph == glyph) return BuildPath(shape.Commands);
    return {};
}
