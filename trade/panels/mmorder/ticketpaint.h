// Painting helpers the market-maker tickets and panel share with their neighbours.
#pragma once
#include "afxwin.h"

namespace trade {

// A font with no width, angle, italic, underline or strike-out, default precision and quality.
BOOL CreateSimpleFont(const char* face, BYTE charset, BYTE pitchAndFamily, CFont& font, int height, int weight);
// Static controls in white on whatever lies beneath (the stock null brush).
HBRUSH CtlColorWhiteTransparent(HDC dc);
// Answers a notification with 0 and does nothing else.
BOOL NotifyAnswersZero(LRESULT* result);

}  // namespace trade
