#include "color/ColorConvert.h"
