// CHeaderCtrlY: the sortable list's own header, painted flat in the list colours with an
// outlined arrow at the right end of the column the list was last sorted by.
#pragma once
#include "afxcmn.h"

namespace trade {

// The three corners of the sort arrow of an item (l, t)-(r, b): apex first.
void HeaderArrowPoints(int l, int t, int r, int b, bool ascending, POINT pts[3]);

class CHeaderCtrlY : public CHeaderCtrl {
public:
    int m_sortColumn = -1;  // -1: no arrow
    int m_sortAscending = 1;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

}  // namespace trade
