#include "engine/Random.h"

#include <chrono>
#include <random>

namespace {
std::mt19937_64& generator() {
    static std::mt19937_64 gen{0x5eedULL};
    return gen;
}
} // namespace

void SeedRandom(std::uint64_t seed) {
    generator().seed(seed);
}

std::uint64_t SeedRandomFromClock() {
    const auto seed = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    SeedRandom(seed);
    return seed;
}

int Random(int n) {
    if (n <= 1) return 0;
    // Multiply-shift keeps the draw uniform enough and, unlike the standard distributions,
    // gives the same sequence with every standard library.
    const std::uint64_t high = generator()() >> 32;
    return static_cast<int>((high * static_cast<std::uint64_t>(n)) >> 32);
}

double RandomFloat() {
    return static_cast<double>(generator()() >> 11) * 0x1.0p-53;
}
