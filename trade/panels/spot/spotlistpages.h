// The spot panel's list pages: the day's bid orders (7045), the deals (7046) and the positions
// (357: mode 0 open positions with live prices, mode 1 the open/close history). Each wires a
// CLstCtlY to the rows of spotlistrows.h and answers the panel's refresh and logout.
#pragma once
#include <string>
#include <vector>

#include "afxwin.h"
#include "lstctly.h"
#include "spotlistrows.h"
#include "tradesession.h"

namespace trade {

class CTradeSession;

// The rows of spotlistrows.h written into a CLstCtlY.
class CLstCtlGrid : public ISpotGrid {
public:
    explicit CLstCtlGrid(CLstCtlY& list) : list_(list) {}
    int RowCount() const override;
    std::string Text(int row, int column) const override;
    void Clear() override;
    void InsertRow(int row, const char* text, uint32_t colour) override;
    void SetCell(int row, int column, const char* text, uint32_t colour) override;
    void SortFirstColumnDescending() override { list_.SortByColumn(0, false); }

private:
    CLstCtlY& list_;
};

// What the three pages share: one list filling the page, its columns, the refresh on 1129
// and the empty list on 1169.
class CSpotListPage : public CDialog {
public:
    CSpotListPage(UINT templateId, int listId, CWnd* parent)
        : CDialog(templateId, parent), session(CTradeSession::Instance()), grid(list), listId_(listId) {}
    CTradeSession* session;
    CLstCtlY list;
    CLstCtlGrid grid;

    virtual void Refresh() = 0;
    // The selected row, or -1.
    int SelectedRow() const;
    // Selects the first row whose first column holds key; none when no row does.
    void SelectRowByKey(const std::string& key);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InitList(const std::vector<SColumnDef>& columns, bool sortFirstColumn);
    void OnOK() override {}
    void OnCancel() override {}
    // Right-click: the menu popup, or nothing for -1.
    virtual int MenuPopupFor(int item) const { return -1; }
    afx_msg LRESULT OnPageSuccess(WPARAM, LPARAM);
    afx_msg LRESULT OnClearLists(WPARAM, LPARAM);
    afx_msg void OnListRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
    virtual void ClearRows() { grid.Clear(); }

private:
    int listId_;
};

class CDlgOrdersList : public CSpotListPage {
public:
    enum { IDD = 7045, IDC_LIST = 7247, ID_CANCEL_ORDER = 32832, ID_REFRESH_ALL = 32835 };
    explicit CDlgOrdersList(CWnd* parent = nullptr) : CSpotListPage(IDD, IDC_LIST, parent) {}
    void Refresh() override;
    // Cancels the selected order (1503 for a delivery order, else 1501); the boxes of a
    // missing link or selection send nothing.
    void CancelSelected();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MenuPopupFor(int item) const override { return item >= 0 ? 0 : -1; }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

class CDlgDealList : public CSpotListPage {
public:
    enum { IDD = 7046, IDC_LIST = 7249 };
    explicit CDlgDealList(CWnd* parent = nullptr) : CSpotListPage(IDD, IDC_LIST, parent) {}
    void Refresh() override;

protected:
    BOOL OnInitDialog() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

class CDlgPositionLst : public CSpotListPage {
public:
    enum { IDD = 357, IDC_LIST = 1083, ID_DELIVERY_DECLARE = 32862 };
    explicit CDlgPositionLst(CWnd* parent = nullptr)
        : CSpotListPage(IDD, IDC_LIST, parent), rows_(0, *session, CHostAttributes::Instance(), grid) {}
    // Set by the owner before the window exists.
    void SetMode(int mode) { rows_.SetMode(mode); }
    int Mode() const { return rows_.Mode(); }
    void Refresh() override { rows_.Refresh(SpotTotalStyle(CHostAttributes::Instance())); }
    void OnQuotesUpdated(const std::vector<std::string>& codes) { rows_.OnQuotesUpdated(codes); }
    void GetSelectedPosition(std::string& symbol, int& isBuy, std::string& quantity) const {
        rows_.SelectedPosition(SelectedRow(), symbol, isBuy, quantity);
    }
    // A history range command (32825 to 32829).
    void RunRangeCommand(UINT id);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int MenuPopupFor(int item) const override { return Mode() == 0 ? (item >= 0 ? 1 : -1) : 2; }
    void ClearRows() override { rows_.Clear(); }
    // Opens the period dialog; false when the user cancels.
    virtual bool AskPeriod(std::string& periodText, std::string& from, std::string& to);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    CSpotPositionRows rows_;
};

}  // namespace trade
