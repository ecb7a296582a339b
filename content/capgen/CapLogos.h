#pragma once
// The small emblems printed on logo caps.

#include "capgen/CapDesign.h"

#include <QPainterPath>

// The filled outline of logo inside the square [-1, 1] x [-1, 1] centred on the origin (y down).
QPainterPath LogoPath(CapLogo logo);
