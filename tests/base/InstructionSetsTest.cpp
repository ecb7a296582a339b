/*
 * Checks that the VERLANTO_CPU environment variable picks the instruction set at start, never
 * above what the processor supports. It also checks that ForInstructionSet calls the variant
 * matching the active set. Both tests put back the active set they found, so later tests are
 * unaffected.
 */
#include "base/InstructionSets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

TEST(InstructionSets, VerlantoCpuNamesALowerSetAndNeverOneTheProcessorLacks) {
    const InstructionSet best = ProcessorInstructionSet();
    const InstructionSet before = ActiveInstructionSet();
    struct Case {
        const char* value;
        InstructionSet expected;
    };
    for (const Case& c : {Case{"baseline", InstructionSet::Baseline},
                          Case{"avx2", std::min(InstructionSet::Avx2, best)},
                          Case{"x86-64-v4", best}, Case{"sse9", best}, Case{"", best}}) {
        setenv("VERLANTO_CPU", c.value, 1);
        EXPECT_EQ(instructionsets::ChooseAtStart(), c.expected) << c.value;
        EXPECT_EQ(ActiveInstructionSet(), c.expected) << c.value;
    }
    unsetenv("VERLANTO_CPU");
    EXPECT_EQ(instructionsets::ChooseAtStart(), best);
    // UseInstructionSet returns the set actually put in use, which is capped at the processor's
    // best.
    EXPECT_EQ(UseInstructionSet(InstructionSet::X86_64_V4), best);
    EXPECT_EQ(UseInstructionSet(InstructionSet::Baseline), InstructionSet::Baseline);
    EXPECT_EQ(ActiveInstructionSet(), InstructionSet::Baseline);
    UseInstructionSet(before);
}

TEST(InstructionSets, TheVersionOfTheSetInUseIsCalled) {
    using Fn = int();
    const auto baseline = [] { return 0; };
    const auto avx2 = [] { return 1; };
    const auto v4 = [] { return 2; };
    const InstructionSet before = ActiveInstructionSet();
    for (InstructionSet set :
         {InstructionSet::Baseline, InstructionSet::Avx2, InstructionSet::X86_64_V4}) {
        const InstructionSet used = UseInstructionSet(set);
        // The variants return 0, 1 and 2, so this matches only if the enum values of Baseline,
        // Avx2 and X86_64_V4 are 0, 1 and 2. The result is compared with used, since the set asked
        // for may be lowered.
        EXPECT_EQ(ForInstructionSet<Fn>(baseline, avx2, v4)(), static_cast<int>(used));
    }
    UseInstructionSet(before);
}
