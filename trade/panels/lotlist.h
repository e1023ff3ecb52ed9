#pragma once
// Lot texts of the order defaults and the tickets.
#include <string>
#include <vector>

namespace trade {

// Empty within 1e-8 of zero; otherwise "%.2f" of x with a "0" before a leading ".".
std::string FormatLotText(double x);

// A price text by decimal count (0..6; any other count formats as 0) that is empty for
// values within [-1e-8, 1e-8].
std::string FormatPriceOrBlank(double value, int decimals);

// The step from lot value l: the step itself below 1000 steps (counted in hundredths of l),
// ten steps below 10000, a hundred beyond.
double LotIncrement(double l, double step);

// The lot entries offered for a symbol whose minimum, maximum, step and cap are lo, hi, step
// and cap (tags 8069, 8070, 8072 and 8073): "0" first, then lo upwards, the increment growing
// tenfold past 1000 and 10000 steps, never above the maximum (lowered to the cap when the cap
// lies inside the range). Only "0" when any of lo, hi, step is zero or hi < lo.
std::vector<std::string> BuildLotList(double lo, double hi, double step, double cap);

}  // namespace trade
