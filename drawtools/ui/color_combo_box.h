// The colour list of the line property dialog: a swatch and a name per entry, and a last
// entry that opens the system colour dialog and keeps the colour chosen there.
#pragma once
#include "afxwin.h"

#include <list>

#include "hover_combo_box.h"

struct BSCBITEM {
  int index;  // where the control put the entry when it was added
  COLORREF colour;
  CString name;
};

class CColorComboBox : public CHoverComboBox {
 public:
  CColorComboBox();
  ~CColorComboBox() override;
  // Adds the nine entries and makes red current.
  void Fill();
  COLORREF GetCurColor() const { return m_colour; }
  // The colour dialog's answer; set by tests in place of the system dialog.
  static BOOL (*s_chooseColour)(HWND owner, COLORREF* colour);

 protected:
  void DrawEntry(HDC dc, const RECT& rc, int item) override;
  afx_msg void OnSelChange();
  afx_msg void OnSelEndOk();
  DECLARE_MESSAGE_MAP()

 private:
  BSCBITEM* Entry(int item) const;
  COLORREF m_colour = RGB(255, 0, 0);
  std::list<BSCBITEM*> m_entries;
};
