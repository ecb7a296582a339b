/*
 * Picks the widest of baseline, AVX2 and x86-64-v4 that the processor supports and stores it in
 * the atomic active. The VERLANTO_CPU variable or a call to UseInstructionSet can only move the
 * choice lower.
 */
#include "base/InstructionSets.h"

#include <cstdlib>
#include <cstring>

namespace instructionsets {

std::atomic<int> active{-1};

InstructionSet ChooseAtStart() {
    InstructionSet set = ProcessorInstructionSet();
    if (const char* named = std::getenv("VERLANTO_CPU")) {
        // A named set is taken only when it compares below the detected one. An unknown name, or
        // one at or above the detected set, leaves the detection as it is.
        for (InstructionSet candidate :
             {InstructionSet::Baseline, InstructionSet::Avx2, InstructionSet::X86_64_V4})
            if (std::strcmp(named, InstructionSetName(candidate)) == 0 && candidate < set)
                set = candidate;
    }
    // Relaxed ordering is enough here because only this value is published; no other data is
    // ordered by it.
    active.store(static_cast<int>(set), std::memory_order_relaxed);
    return set;
}

} // namespace instructionsets

InstructionSet ProcessorInstructionSet() {
    __builtin_cpu_init();
    const bool avx2 = __builtin_cpu_supports("avx2");
    // x86-64-v4 is AVX2 with FMA and BMI, and the five AVX-512 groups below.
    const bool v4 = avx2 && __builtin_cpu_supports("fma") && __builtin_cpu_supports("bmi") &&
                    __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("avx512f") &&
                    __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512cd") &&
                    __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
    return v4 ? InstructionSet::X86_64_V4 : avx2 ? InstructionSet::Avx2 : InstructionSet::Baseline;
}

InstructionSet UseInstructionSet(InstructionSet set) {
    const InstructionSet best = ProcessorInstructionSet();
    // The request is clamped to what the processor has, so asking for more gives, and returns, the
    // detected set.
    const InstructionSet used = set <= best ? set : best;
    instructionsets::active.store(static_cast<int>(used), std::memory_order_relaxed);
    return used;
}

const char* InstructionSetName(InstructionSet set) {
    switch (set) {
    case InstructionSet::X86_64_V4:
        return "x86-64-v4";
    case InstructionSet::Avx2:
        return "avx2";
    case InstructionSet::Baseline:
        break;
    }
    // Any value not matched by the switch also reads "baseline".
    return "baseline";
}
