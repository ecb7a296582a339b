#pragma once
// The patterns that come with the program: round caps on square, staggered and hexagonal grids.

#include "pattern/PatternTypes.h"

#include <string>
#include <utility>
#include <vector>

// File name and content of every packaged pattern, in the order they are delivered.
std::vector<std::pair<std::string, TpatternCfg>> PackagedPatterns();
