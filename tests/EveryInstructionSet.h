#pragma once
// Runs a check once for every instruction set this processor has, with the multiversioned
// functions using that set; the set in use before comes back afterwards. Sets the processor lacks
// are named on standard output as not run.

#include "base/InstructionSets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

inline void ForEveryInstructionSet(const std::function<void()>& check) {
    const InstructionSet before = ActiveInstructionSet();
    for (InstructionSet set :
         {InstructionSet::Baseline, InstructionSet::Avx2, InstructionSet::X86_64_V4}) {
        if (set > ProcessorInstructionSet()) {
            std::printf("(the %s versions are not run: this processor lacks the instructions)\n",
                        InstructionSetName(set));
            continue;
        }
        ASSERT_EQ(UseInstructionSet(set), set);
        SCOPED_TRACE(InstructionSetName(set));
        check();
    }
    UseInstructionSet(before);
}
