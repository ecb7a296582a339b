/*
 * Defines the one plan settings record for the run, value-initialised so that every field starts
 * at zero.
 */
#include "output/PlanSettings.h"

TPlanSettings PlanSettings{};
