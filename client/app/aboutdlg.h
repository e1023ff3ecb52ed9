// CAboutDlg: the about box (product title, account, icon), and, hidden, the message sink of
// both links while the login runs.
#pragma once
#include "afxdialogex.h"
#include "afxwin.h"
#include "resource.h"

class CAboutDlg : public CDialogEx {
public:
    enum { IDD = IDD_ABOUTBOX };
    CAboutDlg() : CDialogEx(IDD_ABOUTBOX) {}
    ~CAboutDlg() override;

protected:
    BOOL OnInitDialog() override;
    afx_msg LRESULT OnQuotePacket(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTradeEvent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    HICON m_icon = nullptr;
};
