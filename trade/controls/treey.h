// CTreeY: the owner-drawn function menu on the left of the spot panel: items and collapsible
// groups with icons from one image strip, hover and press feedback and its own scroll bar. A
// release over an item posts WM_COMMAND with the item's id to the parent; a double click
// posts WM_TREE_ITEM_DBLCLK.
#pragma once
#include "afxwin.h"
#include "treelogic.h"

#include <gdiplus.h>

#include <memory>

namespace trade {

class CTreeY : public CStatic {
public:
    CTreeY();
    ~CTreeY() override;

    void AddItem(const char* text, int id, int image, int groupState, int parentId) {
        m_state.AddItem(text, id, image, groupState, parentId);
    }
    // The icon strip (PNG) and its number of frames; a file that cannot be loaded leaves the
    // tree without icons.
    void SetItemImage(const char* path, int count);
    CString GetItemText(int id) const { return CString(m_state.GetItemText(id).c_str()); }
    // The owner writes the selection directly and repaints when it switches pages itself.
    int& SelectedItem() { return m_state.selectedItem; }
    const CTreeState& State() const { return m_state; }

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    struct Sink : ITreeSink {
        CTreeY* self;
        explicit Sink(CTreeY* s) : self(s) {}
        void Repaint() override;
        void Capture() override;
        void ReleaseCapture() override;
        void TakeFocus() override;
        void PostToOwner(unsigned message, int wParam) override;
    } m_sink{this};
    void Paint(HDC dc);
    CTreeState m_state;
    std::unique_ptr<Gdiplus::Bitmap> m_images;
    int m_imageCount = 0;
};

}  // namespace trade
