// Dialogs from resource templates, modal and modeless, and dialog data exchange (DDX/DDV).
#pragma once
#include "afx_ctrl.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    // Leaves the template name null. A dialog built this way gets its template later, through one
    // of the Create functions.
    CDialog() {}
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless: creates the dialog from its template as a child or owned window.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(LPCDLGTEMPLATEA lpDialogTemplate, CWnd* pParentWnd = nullptr);
    // Modal: returns the value given to EndDialog, or -1 when the template cannot be created.
    virtual INT_PTR DoModal();
    // The result is an int and comes back from DoModal. Avoid -1 as a result, since the caller
    // could not tell it from a failed creation.
    void EndDialog(int nResult);
    BOOL IsModal() const { return (m_nFlags & WF_MODALLOOP) != 0; }

    // Returning TRUE lets the system give the focus to the default control. An override that has
    // set the focus itself must return FALSE, or its choice is lost.
    virtual BOOL OnInitDialog();
    virtual void OnSetFont(CFont* pFont) {}
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Converts dialog units to pixels in place, using the dialog's font, so the window must exist.
    // With base units of 6 by 13, a width of 40 becomes 40 * 6 / 4 = 60 and a height of 14 becomes
    // 23.
    void MapDialogRect(LPRECT lpRect) const { ::MapDialogRect(m_hWnd, lpRect); }
    // With lParam 0, wParam is a direction: 0 moves to the next control and nonzero to the
    // previous one. The message is preferred to a plain SetFocus because it also updates the
    // default button's border.
    void NextDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
    void PrevDlgCtrl() const { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
    // The nonzero lParam changes the meaning of wParam from a direction to the handle of the
    // control that is to get the focus.
    void GotoDlgCtrl(CWnd* pWndCtrl) { ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->GetSafeHwnd(), 1); }
    void SetDefID(UINT nID) { ::SendMessageA(m_hWnd, DM_SETDEFID, nID, 0); }
    // The low word is the default button's ID and the high word is DC_HASDEFID when there is one.
    // Take LOWORD before comparing with a control ID.
    DWORD GetDefID() const { return (DWORD)::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0); }

    LPCSTR m_lpszTemplateName = nullptr;
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    virtual void OnOK();
    virtual void OnCancel();

    DECLARE_MESSAGE_MAP()
private:
    HWND CreateFromTemplate(HWND hWndParent);
    HWND m_hWndDisabledOwner = nullptr;
    // A dialog procedure must be a free function for Windows to call it, so it needs friendship to
    // reach the private and protected members.
    friend INT_PTR CALLBACK AfxDlgProc(HWND, UINT, WPARAM, LPARAM);
};

// Feature-pack dialog: a dialog that can paint its own background colour or image.
class CDialogEx : public CDialog {
    DECLARE_DYNAMIC(CDialogEx)
public:
    CDialogEx() {}
    explicit CDialogEx(UINT nIDTemplate, CWnd* pParent = nullptr) : CDialog(nIDTemplate, pParent) {}
    explicit CDialogEx(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr) : CDialog(lpszTemplateName, pParentWnd) {}
    ~CDialogEx() override;
    void SetBackgroundColor(COLORREF color, BOOL bRepaint = TRUE);
    // bAutoDestroy hands the bitmap over to the dialog and is TRUE by default. Pass FALSE for a
    // bitmap that is shared or that the caller deletes.
    void SetBackgroundImage(HBITMAP hBitmap, int location = 0, BOOL bAutoDestroy = TRUE, BOOL bRepaint = TRUE);

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    // Windows paints with the returned brush after the handler has ended and does not delete it.
    // The brush must therefore outlive the call, as a member does and a local would not.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    HBRUSH m_brBkgr = nullptr;
    HBITMAP m_hBkgrBitmap = nullptr;
    BOOL m_bAutoDestroyBmp = FALSE;
};

// ---- dialog data exchange
class CDataExchange {
public:
    // Direction of the exchange: TRUE copies from controls to variables and validates, FALSE fills
    // the controls from the variables.
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    // Holds a window handle, not an ID, in spite of its name. Fail returns to this control, so a
    // DDV call belongs directly after the DDX call for the same control.
    HWND m_idLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
    // Set by Fail(); the remaining exchange calls do nothing and UpdateData returns FALSE.
    BOOL m_bFailed = FALSE;

    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Puts the focus back on the last prepared control and marks the exchange failed.
    void Fail();
};

// The exchange functions take their variable by reference because the same call either reads or
// writes it, depending on m_bSaveAndValidate. One DoDataExchange list thus serves both directions.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, LPSTR value, int nMaxLen);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// One int stands for a whole radio group: nIDC names the first button, the value is the zero-based
// position of the checked one, and -1 means none is checked.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, SYSTEMTIME& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value);

// The validators take values they cannot change, so they only judge what a preceding DDX call has
// already stored.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal);
