#pragma once
// The desktop windows' message boxes are those every window module shares.
#include "base/ui/Messages.h"
