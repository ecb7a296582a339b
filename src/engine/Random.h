#pragma once
// The one process-wide random generator. Seeded from the clock at start-up, or explicitly so that
// a run can be repeated exactly.

#include <cstdint>

void SeedRandom(std::uint64_t seed);
// Seeds from the clock and returns the seed, so that the run can be repeated with SeedRandom.
std::uint64_t SeedRandomFromClock();

// A whole number from 0 to n - 1; 0 when n <= 1.
int Random(int n);
