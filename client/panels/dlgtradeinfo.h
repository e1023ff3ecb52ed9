// CDlgTradeInfo: an empty page in which Trade creates one of its four panels (index 0 the
// market-maker panel, 1 spot trading, 2 the warehouse hub, 3 the funds hub), kept at the page's
// size; the market-maker host relays quote packets to its panel. The warehouse and funds
// packs are the main client's pages holding one host each.
#pragma once
#include "embeddeddialog.h"

class CDlgTradeInfo : public CEmbeddedDialog {
public:
    enum { IDD = 354 };
    CDlgTradeInfo() : CEmbeddedDialog(IDD) {}
    ~CDlgTradeInfo() override;
    int m_index = -1;  // set by the owner before creation
    HWND m_panel = nullptr;

    void CreatePanel();
    void MovePanel(const CRect& r);

    // The box a host shows when Trade made no panel (tests record it).
    static void (*s_showBox)(CWnd* owner, const char* text);

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg LRESULT OnQuotePacket(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class CDlgHostPack : public CEmbeddedDialog {
public:
    enum { IDD = 361 };
    explicit CDlgHostPack(int index, bool themed) : CEmbeddedDialog(IDD), m_themed(themed) { m_host.m_index = index; }
    CDlgTradeInfo m_host;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()
    bool m_themed;
};

// The warehouse page (Trade's panel 2) and the funds page (panel 3).
class CDlgBinManagePack : public CDlgHostPack {
public:
    CDlgBinManagePack() : CDlgHostPack(2, true) {}
};
class CDlgFundInfoPack : public CDlgHostPack {
public:
    CDlgFundInfoPack() : CDlgHostPack(3, false) {}
};
