#include "pattern/Pattern.h"
