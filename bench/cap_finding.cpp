// Finding the cap in photographs of the 400 packaged caps, each smaller in the picture, off-centre
// and saved as JPEG: how many circles come within 3 % of the true diameter (centre and diameter),
// and the time per photograph.
#include "tilelib/CapPhotoFixture.h"

#include <QLineF>

#include <benchmark/benchmark.h>

using namespace capfixture;

namespace {

void FindPackagedCaps(benchmark::State& state) {
    const std::vector<CapDesign> designs = PackagedCapDesigns();
    int found = 0, near = 0;
    for (auto _ : state) {
        SplitMix64 random(7);
        found = near = 0;
        for (const CapDesign& design : designs) {
            state.PauseTiming();
            const ShiftedCap shot = ShiftedCapPhoto(design, 480, random);
            state.ResumeTiming();
            const std::optional<CapCircle> circle = FindCapCircle(shot.photo);
            found += circle.has_value();
            near += circle && WithinShare(*circle, shot.truth, 0.03);
        }
    }
    state.counters["photographs"] = double(designs.size());
    state.counters["found"] = found;
    state.counters["within_3_percent"] = near;
    // Seconds per photograph.
    state.counters["per_photograph"] =
        benchmark::Counter(double(designs.size()), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(FindPackagedCaps)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
