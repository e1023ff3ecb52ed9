// Series arrays for the interpreter. Every operation of an evaluation makes a new array and
// all of them are freed together when the parser resets, so the next evaluation (usually
// over the same number of bars) takes them back from here instead of from the system:
// large allocations would otherwise be fresh pages to fault in on every computation.
#pragma once

#include <cstddef>

namespace formula {

// An array of at least `count` floats (contents undefined); never null.
float* TakeSeries(size_t count);
// Gives an array taken with the same count back.
void GiveSeries(float* series, size_t count);
// Frees every array kept for reuse.
void TrimSeriesPool();

}  // namespace formula
