#include "color/BitmapOps.h"
