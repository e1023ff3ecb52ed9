// Feature-pack bars of the main frame. The program keeps its tool bar and status bar hidden
// and draws its own furniture, so these are plain common controls with the calls it makes.
#pragma once
#include "afx_app.h"

class CMFCToolBar : public CWnd {
    DECLARE_DYNAMIC(CMFCToolBar)
public:
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CCS_TOP,
                  CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = 0xE800);
    // Tool-bar bitmaps are not used by the program's hidden bar: the resource is accepted as is.
    BOOL LoadToolBar(UINT nIDResource, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                     UINT uiDisabledResID = 0, UINT uiMenuDisResID = 0, UINT uiHotResID = 0) { return m_hWnd != nullptr; }
    void EnableDocking(DWORD dwDockStyle) {}
    // Buttons show their texts beside their images.
    void EnableTextLabels(BOOL bEnable = TRUE);
    BOOL AreTextLabels() const { return m_textLabels; }
    void EnableCustomizeButton(BOOL bEnable, int iCustomizeCmd, const CString& strCustomizeText, BOOL bQuickCustomize = TRUE) {}
    void PostNcDestroy() override {}
private:
    BOOL m_textLabels = FALSE;
};

class CMFCStatusBar : public CWnd {
    DECLARE_DYNAMIC(CMFCStatusBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CCS_BOTTOM, UINT nID = 0xE801);
    // One pane per id; the texts are the string resources of the ids when they exist.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    void SetPaneWidth(int nIndex, int cx);
    int GetPaneWidth(int nIndex) const { return nIndex >= 0 && nIndex < m_nPanes ? m_widths[nIndex] : 0; }
    // (COLORREF)-1 is the default text colour. The colour is kept for the pane; the bar the
    // program keeps hidden draws its texts in the control's own colour.
    void SetPaneTextColor(int nIndex, COLORREF clrText = (COLORREF)-1, BOOL bUpdate = TRUE);
    COLORREF GetPaneTextColor(int nIndex) const {
        return nIndex >= 0 && nIndex < m_nPanes ? m_textColors[nIndex] : (COLORREF)-1;
    }
    int GetCount() const { return m_nPanes; }
private:
    int m_nPanes = 0;
    int m_widths[32] = {};
    COLORREF m_textColors[32] = {};
    void ApplyParts();
};

// Images of a tool bar: constructed and destroyed by the frame, nothing more.
class CMFCToolBarImages : public CObject {
public:
    BOOL Load(UINT uiResID, HINSTANCE hinstRes = nullptr, BOOL bAdd = FALSE) { return TRUE; }
    void SetImageSize(SIZE sizeImage, BOOL bUpdateCount = FALSE) {}
};

class CMFCVisualManager : public CObject {
public:
    static void SetDefaultManager(const CRuntimeClass* pRTI) {}
    static CMFCVisualManager* GetInstance() { static CMFCVisualManager m; return &m; }
};

#define AFX_TOOLTIP_TYPE_DEFAULT 0x0001
#define AFX_TOOLTIP_TYPE_ALL 0xFFFF
struct CMFCToolTipInfo;
class CTooltipManager {
public:
    void SetTooltipParams(UINT nTypes, const CRuntimeClass* pRTC = nullptr, CMFCToolTipInfo* pParams = nullptr) {}
};
inline CTooltipManager* AfxGetTooltipManager() {
    static CTooltipManager m;
    return &m;
}
