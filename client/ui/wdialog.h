// CDialogMultiLan: a dialog base whose language hook runs once the dialog has initialised.
// WDialog: a frameless, self-painted dialog with an image or gradient caption, windowless
// caption buttons and dragging by caption or body. WWndLessButton: a button that draws itself
// into its owner's window and follows the mouse through the owner's messages.
#pragma once
#include "afxwin.h"
#include "afxcmn.h"
#include "afxdialogex.h"
#include "gdipaint.h"
#include "wdialoglogic.h"

class CDialogMultiLan : public CDialogEx {
public:
    CDialogMultiLan(UINT templateId, CWnd* parent = nullptr) : CDialogEx(templateId, parent) {}
    CString m_languageSection;
    virtual void ApplyLanguage(int phase) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class WWndLessButton : public CWndLessButtonLogic, private IWndLessButtonSink {
public:
    virtual ~WWndLessButton();
    // x, y in the owner's client coordinates.
    virtual void Draw(int x, int y, HDC windowDC);
    virtual void Redraw(int x, int y);

    void Create(const CRect& r, CWnd* owner, int commandId, const char* imagePath, Gdiplus::Bitmap* captionImage,
                const char* secondImagePath);
    // The minimise/restore button: command 65498, the restore image for its 65497 state.
    void CreateRestoreButton(const CRect& r, CWnd* owner, const char* minimizeImagePath, Gdiplus::Bitmap* captionImage,
                             const char* restoreImagePath);
    // A drop-down menu under the button (items 150 x 25), created hidden; its items go to
    // menuSource. menuIndex tells the client context which set of items it refreshes.
    void CreatePopMenu(CWnd* menuSource, int menuIndex);
    // One message of the owner, before the owner handles it.
    void RelayEvent(MSG* msg);

    CString m_text;  // text caption buttons (ids 65400-65490)
    int m_look = 200;
    CWnd* m_owner = nullptr;
    Gdiplus::Bitmap* m_image = nullptr;
    Gdiplus::Bitmap* m_secondImage = nullptr;
    Gdiplus::Bitmap* m_captionImage = nullptr;  // the owner's
    CPoint m_lastDrawn;

    // Where the owner's client area starts inside its window (the caption lies above it).
    static CPoint ClientOriginInWindow(CWnd* owner);

private:
    void Capture() override;
    void ReleaseCapture() override;
    void Redraw() override { Redraw(m_lastDrawn.x, m_lastDrawn.y); }
    void PostCommand(int commandId) override;
    void DrawGlyph(Gdiplus::Graphics& g, int w, int h);
};

class WRestoreButton : public WWndLessButton {
public:
    SRestoreButtonState m_sizeState;
    // The owner's WM_SIZE: swaps the command ids on maximise, minimise and restore; true
    // when the tooltip text changed (then in tooltip).
    bool OnOwnerSize(int type, const char*& tooltip);
};

// The process context's VORNTAL switch; a hook until the context exists.
typedef bool (*PFN_VorntalSwitch)();
void SetVorntalSwitch(PFN_VorntalSwitch fn);
bool VorntalOn();

class WDialog : public CDialogMultiLan {
public:
    enum { IDD = 110 };
    explicit WDialog(CWnd* parent = nullptr, UINT templateId = IDD);
    ~WDialog() override;

    int m_mode = 200;
    int m_buttonFlags = 4;
    int m_captionTextFlag = 0;
    int m_cornerW = 5, m_cornerH = 5;
    CToolTipCtrl m_tooltip;
    WWndLessButton m_close;
    WRestoreButton m_minimize;
    WWndLessButton m_settings, m_help, m_back;
    CRect m_backRect{38, 54, 64, 80};
    CString m_closePath, m_minimizePath, m_restorePath, m_settingsPath, m_helpPath, m_backPath, m_backgroundPath;
    Gdiplus::Bitmap* m_captionImage = nullptr;
    Gdiplus::Bitmap* m_bodyImage = nullptr;
    Gdiplus::Bitmap* m_bottomImage = nullptr;
    Gdiplus::Bitmap* m_logo = nullptr;
    int m_logoX = 0, m_logoY = 0;
    uint32_t m_captionTextColour = 0xFF0B0B0B;
    int m_captionFontSize = 16;
    int m_captionFontStyle = 0;  // Gdiplus::FontStyle bits
    CRect m_captionTextMargins{0, 0, 0, 0};  // left, top, right, bottom inside the caption strip
    uint32_t m_captionTop = 0xFF25261E, m_captionBottom = 0xFF292A22;
    uint32_t m_body[4] = {0xFF292A22, 0xFF464445, 0xFF464445, 0xFF22231B};
    int m_extraWidth = 0, m_extraHeight = 0;
    int m_captionHeight = 30, m_bottomHeight = 50;
    CRect m_borders{0, 0, 0, 0};
    int m_active = 1;
    COLORREF m_staticColour = 0xFFFFFF;

    BOOL SetBackgroundImage(const char* path, int captionHeight, int bottomHeight);
    void SetLogoImage(const char* path, int x, int y);
    virtual void FitToImage();
    virtual void SetSizeMode(int mode, int value);
    virtual void DrawCaptionBar(CDC* windowDC);
    virtual void LayoutCaptionButtons();
    virtual void RepositionButtons(CDC* windowDC);
    // The window text on the caption strip (width x caption height), inside the margins.
    virtual void DrawCaptionText(Gdiplus::Graphics& g, int width);
    // The caption strip image (or gradient), the logo and the caption text, width x caption height.
    void PaintCaptionStrip(Gdiplus::Graphics& g, int width);

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnDestroy();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    bool HasCaptionStyle() const { return (GetStyle() & (WS_BORDER | WS_DLGFRAME)) != 0; }
    bool IsChildDialog() const { return (GetStyle() & WS_CHILD) != 0; }
    void CreateCaptionButtons();
    void BuildWindowRegion();
    void FreeImages();
    CBrush m_whiteBrush;
    bool m_inSize = false;
};
