// CInput: the quick-input box. It opens at the main window's bottom-right corner with the
// first typed character, lists what the index finds as the user types, and posts the chosen
// symbol, command or indicator to its owner.
#pragma once
#include "afxwin.h"
#include "resource.h"

class CInputCloseButton : public CButton {
public:
    ~CInputCloseButton() override;
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    HBITMAP m_normal = nullptr, m_pressed = nullptr;
};

class CInput : public CDialog {
public:
    enum { IDD = IDD_INPUT };
    explicit CInput(CWnd* owner);
    ~CInput() override;

    unsigned char m_firstChar = 0;
    int m_mode = 1;  // 1 the market page, 2 the continuous spot page

protected:
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDown(UINT hit, CPoint point);
    afx_msg void OnCloseButton();
    afx_msg void OnTextChanged();
    afx_msg void OnListDoubleClick();
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_owner;
    CInputCloseButton m_close;
    CString m_typed;
    HICON m_icon = nullptr;
};
