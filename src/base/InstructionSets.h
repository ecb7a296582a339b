#pragma once
// Functions compiled for several instruction sets, the best one the processor has chosen when the
// program is loaded: VERLANTO_TARGET_CLONES("avx2", "default") before the function.
//
// The choice runs before ThreadSanitizer's runtime is up, and an instrumented chooser does not
// survive that; builds for ThreadSanitizer therefore compile the default version only.

#if defined(__SANITIZE_THREAD__)
#define VERLANTO_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VERLANTO_THREAD_SANITIZER 1
#endif
#endif

#ifdef VERLANTO_THREAD_SANITIZER
#define VERLANTO_TARGET_CLONES(...)
#else
#define VERLANTO_TARGET_CLONES(...) __attribute__((target_clones(__VA_ARGS__)))
#endif
