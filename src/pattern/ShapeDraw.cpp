#include "pattern/ShapeDraw.h"
