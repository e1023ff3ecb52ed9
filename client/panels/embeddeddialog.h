// What the embedded pages of the main screen share: Enter and Escape never close them, and
// the theme background fill.
#pragma once
#include "afxwin.h"

class CEmbeddedDialog : public CDialog {
public:
    explicit CEmbeddedDialog(UINT templateId, CWnd* parent = nullptr)
        : CDialog(templateId, parent), m_templateId(templateId) {}
    UINT m_templateId;
    // Creates the page as a child of parent and shows or hides it; false when it failed.
    BOOL CreateChild(CWnd* parent, bool show);

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override {}
    void OnCancel() override {}
};

// WM_ERASEBKGND of the main client, the spot page, the status bar and the warehouse page:
// the client area in the client context's background colour.
BOOL EraseWithThemeBackground(CWnd* wnd, CDC* dc);
// Moves a child when it is a window, without touching the z-order or activation.
void PlaceChild(CWnd& child, const CRect& r);
bool IsWnd(const CWnd& w);
