/*
 * Checks the SplitMix64 generator twice over: its raw 64-bit outputs against a fixed sequence for
 * one seed, and that the unit, ranged-uniform and bounded-integer draws built on it stay in their
 * half-open ranges.
 */
#include "capgen/SplitMix64.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

// The reference output of SplitMix64 seeded with 1234567, as published with the algorithm.
TEST(SplitMix64, MatchesTheReferenceSequence) {
    constexpr std::array<std::uint64_t, 5> expected{6457827717110365317ull, 3203168211198807973ull,
                                                    9817491932198370423ull, 4593380528125082431ull,
                                                    16408922859458223821ull};
    SplitMix64 rng(1234567);
    for (std::uint64_t value : expected) EXPECT_EQ(rng.Next(), value);
}

TEST(SplitMix64, DerivedNumbersStayInTheirRanges) {
    SplitMix64 rng(99);
    // Ten thousand rounds draw all three kinds in turn from one stream, so each bound is checked
    // at many generator states.
    for (int i = 0; i < 10000; ++i) {
        const double unit = rng.Unit();
        EXPECT_GE(unit, 0.0);
        EXPECT_LT(unit, 1.0);
        const double uniform = rng.Uniform(-3.0, 5.0);
        EXPECT_GE(uniform, -3.0);
        EXPECT_LT(uniform, 5.0);
        const int below = rng.Below(7);
        EXPECT_GE(below, 0);
        EXPECT_LT(below, 7);
    }
}
