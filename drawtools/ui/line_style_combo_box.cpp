/*
 * Fills a combo box with pen styles, draws a sample line for each and remembers the style chosen.
 * Fill builds a list of heap entries in the control's display order, and drawing and both
 * selection handlers turn an item index into a pen style through that list.
 */
#include "line_style_combo_box.h"

#include "ui/line_combo_tables.h"

BEGIN_MESSAGE_MAP(CLineStyleComboBox, CHoverComboBox)
  ON_CONTROL_REFLECT(CBN_SELCHANGE, &CLineStyleComboBox::OnSelChange)
  ON_CONTROL_REFLECT(CBN_SELENDOK, &CLineStyleComboBox::OnSelEndOk)
END_MESSAGE_MAP()

CLineStyleComboBox::CLineStyleComboBox() : CHoverComboBox(900) {}

CLineStyleComboBox::~CLineStyleComboBox() {
  for (LINESTYLEITEM* e : m_entries) delete e;
}

void CLineStyleComboBox::Fill() {
  for (const DtStyleEntry& add : DtStyleAdds()) {
    LINESTYLEITEM* e = new LINESTYLEITEM{0, add.penStyle, CString(add.name.c_str())};
    e->index = AddString(e->name);
    // Put at the head, so the solid pen, added last, becomes front(); the list owns the entry
    // until the destructor deletes it.
    m_entries.push_front(e);
  }
  m_style = m_entries.front()->penStyle;
}

LINESTYLEITEM* CLineStyleComboBox::Entry(int item) const { return DtListEntry(m_entries, item); }

void CLineStyleComboBox::DrawEntry(HDC dc, const RECT& rc, int item) {
  const LINESTYLEITEM* e = Entry(item);
  if (!e) return;
  HPEN pen = ::CreatePen(e->penStyle, m_sampleWidth, m_sampleColour);
  HGDIOBJ old = ::SelectObject(dc, pen);
  const int y = (rc.top + rc.bottom) / 2;
  ::MoveToEx(dc, rc.left + 4, y, nullptr);
  ::LineTo(dc, rc.right - 4, y);
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}

void CLineStyleComboBox::OnSelChange() {
  // An index without an entry leaves the previous style in place.
  if (const LINESTYLEITEM* e = Entry(GetCurSel())) m_style = e->penStyle;
  RedrawSelectionField();
}

void CLineStyleComboBox::OnSelEndOk() {
  if (const LINESTYLEITEM* e = Entry(GetCurSel())) m_style = e->penStyle;
}
