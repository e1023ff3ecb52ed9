/*
 * Creates plain fonts, sets up white text on a transparent background and answers notifications
 * with zero.
 */
#include "ticketpaint.h"

namespace trade {

BOOL CreateSimpleFont(const char* face, BYTE charset, BYTE pitchAndFamily, CFont& font, int height, int weight) {
    // Frees the font held so far, so that the same CFont can be created again.
    font.DeleteObject();
    return font.CreateFont(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, charset, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily, face);
}

HBRUSH CtlColorWhiteTransparent(HDC dc) {
    ::SetTextColor(dc, RGB(255, 255, 255));
    ::SetBkMode(dc, TRANSPARENT);
    // A stock object, which the caller need not delete.
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

BOOL NotifyAnswersZero(LRESULT* result) {
    if (result) *result = 0;
    return TRUE;
}

}  // namespace trade
