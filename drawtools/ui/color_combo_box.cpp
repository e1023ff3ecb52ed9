/*
 * Keeps the colour entries, paints them and tracks the current colour. Fill builds the list, the
 * base class calls DrawEntry to paint from it, and the two selection handlers update m_colour. The
 * entry named kDtMoreColours also asks s_chooseColour and stores the answer in itself.
 */
#include "color_combo_box.h"

#include "ui/line_combo_tables.h"

namespace {

BOOL SystemChooseColour(HWND owner, COLORREF* colour) {
  // Static, so custom colours last between openings and are shared by all the boxes; the system
  // dialog needs room for 16.
  static COLORREF custom[16];
  CHOOSECOLORA cc = {};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = owner;
  cc.rgbResult = *colour;
  cc.lpCustColors = custom;
  cc.Flags = CC_FULLOPEN | CC_RGBINIT;
  if (!::ChooseColorA(&cc)) return FALSE;
  *colour = cc.rgbResult;
  return TRUE;
}

}  // namespace

BOOL (*CColorComboBox::s_chooseColour)(HWND, COLORREF*) = SystemChooseColour;

BEGIN_MESSAGE_MAP(CColorComboBox, CHoverComboBox)
  ON_CONTROL_REFLECT(CBN_SELCHANGE, &CColorComboBox::OnSelChange)
  ON_CONTROL_REFLECT(CBN_SELENDOK, &CColorComboBox::OnSelEndOk)
END_MESSAGE_MAP()

CColorComboBox::CColorComboBox() : CHoverComboBox(899) {}

CColorComboBox::~CColorComboBox() {
  for (BSCBITEM* e : m_entries) delete e;
}

// Entries go in at the front, so adding A, B, C makes item 0 show C. Look entries up by item
// through Entry, not by index.
void CColorComboBox::Fill() {
  for (const DtColourEntry& add : DtColourAdds()) {
    BSCBITEM* e = new BSCBITEM{0, add.colour, CString(add.name.c_str())};
    e->index = AddString(e->name);
    m_entries.push_front(e);
  }
  // The last entry added is item 0. It is made current here because SetCurSel sends no
  // CBN_SELCHANGE; an empty colour table would break front().
  m_colour = m_entries.front()->colour;
}

BSCBITEM* CColorComboBox::Entry(int item) const { return DtListEntry(m_entries, item); }

void CColorComboBox::DrawEntry(HDC dc, const RECT& rc, int item) {
  const BSCBITEM* e = Entry(item);
  // Item -1, meaning no selection, has no entry and draws nothing.
  if (!e) return;
  // Centred vertically: a 16-pixel swatch in a 21-pixel row starts 2 pixels down.
  RECT swatch = {rc.left, rc.top + (rc.bottom - rc.top - m_swatchH) / 2, rc.left + m_swatchW, 0};
  swatch.bottom = swatch.top + m_swatchH;
  HBRUSH brush = ::CreateSolidBrush(e->colour);
  ::FillRect(dc, &swatch, brush);
  ::DeleteObject(brush);
  ::DrawEdge(dc, &swatch, BDR_RAISEDINNER, BF_RECT);
  RECT text = {swatch.right + 5, rc.top, rc.right, rc.bottom};
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = ::SetTextColor(dc, RGB(0, 0, 0));
  ::DrawTextA(dc, e->name, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOCLIP);
  ::SetTextColor(dc, oldColour);
  ::SetBkMode(dc, oldMode);
}

void CColorComboBox::OnSelChange() {
  if (const BSCBITEM* e = Entry(GetCurSel())) m_colour = e->colour;
  RedrawSelectionField();
}

void CColorComboBox::OnSelEndOk() {
  BSCBITEM* e = Entry(GetCurSel());
  if (!e || e->name != kDtMoreColours) return;
  COLORREF chosen = RGB(255, 0, 0);
  // Cancelling keeps both the current colour and the entry's colour.
  if (!s_chooseColour(m_hWnd, &chosen)) return;
  m_colour = chosen;
  // Stored in the entry too, so its swatch shows the colour and a later OnSelChange reads the same
  // one back.
  e->colour = chosen;
  Invalidate();
  RedrawSelectionField();
}
