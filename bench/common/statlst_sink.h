// The list control's window side reduced to what filling rows touches: a 900x600 client area,
// text widths of 7 pixels a byte, nothing drawn.
#pragma once

#include "statlstlogic.h"

namespace yavbench {

struct FixedWidthSink : IStatLstSink {
    CRect ClientRect() override { return CRect(0, 0, 900, 600); }
    int MeasureTextWidth(const CString& text, int) override { return 7 * text.GetLength(); }
    SScrollState GetBarInfo(bool) override { return bar; }
    void SetBarInfo(bool, const SScrollState& s, bool) override { bar = s; }
    void ShowBar(bool, bool) override {}
    bool IsBarVisible(bool) override { return true; }
    bool VerticalThumbAtEnd() override { return false; }
    void InvalidateRows() override {}
    void InvalidateAll() override {}
    void TakeFocus() override {}
    void Capture() override {}
    void ReleaseCapture() override {}
    bool HasCapture() override { return false; }
    void TrackLeave() override {}
    void PostToParent(unsigned, int, int) override {}
    SScrollState bar;
};

}  // namespace yavbench
