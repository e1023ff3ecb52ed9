// CTranslucentBtn: a push button drawn from one image holding a frame per state, with an
// optional caption, or drawn flat in the skin's button colours (caption mode 5).
// CTransparentStat: a label drawn over its parent's background with an optional image; plain
// text, busy dots, a progress bar or a status dot.
#pragma once
#include "afxwin.h"
#include "gdipaint.h"
#include "imagebuttonlogic.h"

class CTranslucentBtn : public CButton, public CTranslucentBtnLogic {
public:
    ~CTranslucentBtn() override { delete m_image; }

    int fontSize = 12;
    int fontStyle = Gdiplus::FontStyleUnderline;
    int showCaption = 1;
    int captionX = 0, captionY = 0;
    Gdiplus::Bitmap* background = nullptr;  // the owner's
    int backgroundX = 0, backgroundY = 0;

    void SetImage(int mode, const char* imageFile, int frames, int layout);
    // The trade library's form: the caption is always drawn over the image (mode 0).
    void SetImage(const char* imageFile, int frames, int layout) { SetImage(0, imageFile, frames, layout); }
    bool HasImage() const { return m_image != nullptr; }

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

private:
    void Repaint() { Invalidate(FALSE); }
    Gdiplus::Bitmap* m_image = nullptr;
};

class CTransparentStat : public CStatic {
public:
    ~CTransparentStat() override {
        delete m_image;
        delete m_progressImage;
    }

    int status = 0;
    CString faceName = "宋体";
    uint32_t textColour = 0xFF000000;
    int fontSize = 12;
    int fontStyle = 0;
    int displayMode = 0;
    int tick = 0;
    int alignment = 0;
    Gdiplus::Bitmap* background = nullptr;  // the owner's
    int backgroundX = 0, backgroundY = 0;
    int percent = 0;
    int hover = 0;

    void SetStyle(uint32_t colour, const char* imageFile, int textAlignment, int size, int mode);
    void SetProgressImage(const char* imageFile);

protected:
    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    Gdiplus::Bitmap* m_image = nullptr;
    Gdiplus::Bitmap* m_progressImage = nullptr;
};
