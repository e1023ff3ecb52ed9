// The metals page's quote cards. CDlgPriceInfo, kind 7 of the quote group, takes the quote
// packets and scrolls the grid by the wheel, a hidden image scroll bar holding the range;
// CDlgPriceInfoWnd keeps one quote and one card button per symbol, ordered like the price list.
// The host creates the pane by id in its own client area (CreateChild); it forwards nothing.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "embeddeddialog.h"
#include "graphbtn.h"
#include "pricelistlogic.h"
#include "uscrollbar.h"

class CDlgPriceInfoWnd : public CEmbeddedDialog {
public:
    enum { IDD = 365, WM_CARDS_RESIZE = 8024 };  // the layout tells the pane its content height
    CDlgPriceInfoWnd() : CEmbeddedDialog(IDD) {}
    ~CDlgPriceInfoWnd() override;

    void OnPacket(const void* packet, int length);
    void LayoutCards();

    int m_contentHeight = 0;
    std::map<CString, std::unique_ptr<CGraphBtn>> m_cards;
    std::vector<SBoardRow> m_items;  // display order

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg LRESULT OnCardClick(WPARAM, LPARAM) { return 1; }
    afx_msg LRESULT OnCardDblClick(WPARAM, LPARAM);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateCard(const SBoardRow& item, bool create);
};

class CDlgPriceInfo : public CEmbeddedDialog {
public:
    enum { IDD = 350 };
    CDlgPriceInfo() : CEmbeddedDialog(IDD) {}
    ~CDlgPriceInfo() override;

    CUScrollBar m_bar;
    CDlgPriceInfoWnd m_grid;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnQuotePacket(WPARAM, LPARAM);
    afx_msg LRESULT OnCardsResize(WPARAM, LPARAM);
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg LRESULT OnSkinChanged(WPARAM, LPARAM);
    afx_msg void OnContextMenu(CWnd*, CPoint) {}
    DECLARE_MESSAGE_MAP()

private:
    int ParentHeight();
};
