// What the property dialog's two owner-drawn combo boxes share: items as high as a small
// icon plus 5, a raised frame while the mouse is over the control and a sunken one otherwise,
// and painting through an off-screen bitmap so the control does not flicker.
#pragma once
#include "afxwin.h"

#include <iterator>
#include <list>

class CHoverComboBox : public CComboBox {
 public:
  // Created in code, the control is a fixed owner-drawn drop-down list in the GUI font.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL IsHovered() const { return m_hovered != 0; }

 protected:
  explicit CHoverComboBox(UINT timerId);
  void PreSubclassWindow() override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  // Paints entry `item` into rc; out-of-range items draw nothing.
  virtual void DrawEntry(HDC dc, const RECT& rc, int item) = 0;
  // Clears the selection field to the window colour and draws the current entry in it.
  void RedrawSelectionField();

  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  int m_timerOn = 0;
  int m_hovered = 0;
  int m_swatchW;
  int m_swatchH;

 private:
  UINT m_timerId;
};

// The control's item i is the list's i-th entry from the head; null outside the list.
template <class T>
T* DtListEntry(const std::list<T*>& entries, int item) {
  if (item < 0 || item >= static_cast<int>(entries.size())) return nullptr;
  return *std::next(entries.begin(), item);
}
