#include "tilelib/TileLibTypes.h"
