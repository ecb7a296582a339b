#include "color/ImgColorInfo.h"
