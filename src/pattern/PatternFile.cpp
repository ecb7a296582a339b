#include "pattern/PatternFile.h"
