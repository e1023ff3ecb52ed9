// CTabCtrlY: the page selector of Trade's hub panels. Only the look changes: a flat strip in
// the list colours along the bottom 30 pixels, framed in the frame-line colours, the selected
// tab highlighted; the page area above is never painted, so the pages shown there stay.
#pragma once
#include "afxcmn.h"

namespace trade {

const int kTabStripHeight = 30;
// The area the pages own: (l + 2, t + 3)-(r - 3, b - 30) of the client rectangle.
RECT TabPageArea(const RECT& client);

class CTabCtrlY : public CTabCtrl {
protected:
    void PreSubclassWindow() override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

}  // namespace trade
