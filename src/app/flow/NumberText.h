#pragma once
// Numbers as the program shows them to the user.

#include <QString>

// Two decimals with the decimal separator of the user's regional settings and no thousands
// separators: "50.00", "0,17".
QString FormatNumber(double value);

// The whole part of a percentage with the sign: "100%", "37%".
QString WholePercentText(double percent);
