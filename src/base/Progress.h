#pragma once
// Long operations report progress through a plain callback; an empty callback means no report.

#include <functional>

using ProgressFn = std::function<void(int percent)>;

inline void reportProgress(const ProgressFn& progress, int percent) {
    if (progress) progress(percent);
}
