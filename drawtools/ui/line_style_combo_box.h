// The pen style list of the line property dialog: each entry is a sample line in its style.
#pragma once
#include "afxwin.h"

#include <list>

#include "hover_combo_box.h"

struct LINESTYLEITEM {
  int index;  // where the control put the entry when it was added
  int penStyle;
  CString name;
};

class CLineStyleComboBox : public CHoverComboBox {
 public:
  CLineStyleComboBox();
  ~CLineStyleComboBox() override;
  // Adds the four entries and makes the solid pen current.
  void Fill();
  int GetCurStyle() const { return m_style; }

 protected:
  void DrawEntry(HDC dc, const RECT& rc, int item) override;
  afx_msg void OnSelChange();
  afx_msg void OnSelEndOk();
  DECLARE_MESSAGE_MAP()

 private:
  LINESTYLEITEM* Entry(int item) const;
  int m_sampleWidth = 1;
  COLORREF m_sampleColour = RGB(0, 0, 0);
  int m_style = PS_SOLID;
  std::list<LINESTYLEITEM*> m_entries;
};
