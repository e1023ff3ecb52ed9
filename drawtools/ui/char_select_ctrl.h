// The symbol grid of the symbol picker: 80 symbols in 10 columns by 8 rows; a double-click
// tells the parent which cell it hit.
#pragma once
#include "afxwin.h"

class CCharSelectCtrl : public CStatic {
 public:
  CCharSelectCtrl();

 protected:
  afx_msg void OnPaint();
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  COLORREF m_gridColour = RGB(255, 0, 0);
  LOGFONTA m_font;
  COLORREF m_textColour = RGB(0, 0, 0);
  CWnd* m_parent = nullptr;
};
