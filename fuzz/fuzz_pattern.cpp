// Feeds arbitrary bytes as a pattern file, then uses an accepted pattern for lookups and geometry.
#include "pattern/Pattern.h"
#include "pattern/PatternFile.h"

#include "FuzzFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString file = WriteFuzzFile("fuzz.pat", data, size);
    TpatternCfg pattern = DefaultPatternCfg();
    LoadPatternFile(file, pattern);
    if (ValidatePattern(pattern)) std::abort(); // a refused file leaves the valid default
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < 9; ++col) {
            const TRectF r = Pattern_CellRect(col, row, 50, 50, 1, 1, pattern);
            const Tpoly poly = ShapePoly(Pattern_CellShape(pattern, col, row), 50, 50,
                                         Pattern_CellRotate(pattern, col, row), r.center());
            if (poly.Count < 0 || poly.Count > 11) std::abort();
        }
    return 0;
}
