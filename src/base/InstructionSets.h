#pragma once
// Functions compiled for several instruction sets, one of which is chosen at run time. A function
// body written once (always inlined) is compiled into a version per set and called through the
// version of the set in use:
//
//     VERLANTO_FOR_AVX2 int sumAvx2(const int* v, int n) { return sumBody(v, n); }
//     int sumBaseline(const int* v, int n) { return sumBody(v, n); }
//     int sum(const int* v, int n) { return ForInstructionSet(sumBaseline, sumAvx2, sumAvx2)(v, n);
//     }
//
// The set in use is the best the processor has, unless the environment variable VERLANTO_CPU
// names another ("baseline", "avx2" or "x86-64-v4"); a set the processor lacks is never used.
// Tests switch sets with UseInstructionSet, so that every version is compared with the
// straightforward reading on any machine that can run it.

#include <atomic>

enum class InstructionSet { Baseline, Avx2, X86_64_V4 };

#define VERLANTO_FOR_AVX2 __attribute__((target("avx2")))
#define VERLANTO_FOR_X86_64_V4 __attribute__((target("arch=x86-64-v4")))

// The best set this processor runs.
InstructionSet ProcessorInstructionSet();

// Makes the multiversioned functions use set, or the processor's best when it lacks set; returns
// the set they use from now on.
InstructionSet UseInstructionSet(InstructionSet set);

// "baseline", "avx2", "x86-64-v4".
const char* InstructionSetName(InstructionSet set);

namespace instructionsets {
// The set in use, or -1 before the first use.
extern std::atomic<int> active;
InstructionSet ChooseAtStart();
} // namespace instructionsets

inline InstructionSet ActiveInstructionSet() {
    const int set = instructionsets::active.load(std::memory_order_relaxed);
    return set < 0 ? instructionsets::ChooseAtStart() : static_cast<InstructionSet>(set);
}

// The version of a function for the set in use.
template <class Fn> Fn* ForInstructionSet(Fn* baseline, Fn* avx2, Fn* x86_64_v4) {
    switch (ActiveInstructionSet()) {
    case InstructionSet::X86_64_V4:
        return x86_64_v4;
    case InstructionSet::Avx2:
        return avx2;
    case InstructionSet::Baseline:
        break;
    }
    return baseline;
}
