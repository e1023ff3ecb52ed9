// CScrollBarEx: a skinned picture laid exactly over one of a list's own scroll bars. It is a
// sibling static without the notify style, so every click, drag and wheel turn falls through
// to the real scroll bar below, which does the scrolling; the picture only follows it.
#pragma once
#include "afxwin.h"

#include <gdiplus.h>

#include <cstdint>

namespace trade {

// The scroll-bar look shared with the function tree's own bar (scroll-bar colours).
struct SBarColours {
    uint32_t background, outline, innerOutline, thumb, chevron, button, partOutline, partInner;
    static SBarColours FromHost();
};
// A filled part (button or thumb) with its outer and inner outline.
void DrawBarPart(Gdiplus::Graphics& g, uint32_t fill, uint32_t outline, uint32_t inner, int x, int y, int w, int h);
// A 2-pixel chevron through three points.
void DrawChevron(Gdiplus::Graphics& g, uint32_t argb, int x1, int y1, int x2, int y2, int x3, int y3);

class CScrollBarEx : public CStatic {
public:
    enum { HORIZONTAL = 0, VERTICAL = 1 };
    static const UINT kControlId = 0xFFFF;

    // Creates the overlay over the owner's bar of that kind; 0 for a missing owner, another
    // kind, or a window that cannot be created.
    BOOL Attach(CWnd* owner, int kind);
    // Keeps the overlay on the owner's real bar: shown exactly while that bar is needed.
    void Sync();

    CWnd* Owner() const { return m_owner; }
    int Kind() const { return m_kind; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_owner = nullptr;
    int m_kind = VERTICAL;
};

}  // namespace trade
