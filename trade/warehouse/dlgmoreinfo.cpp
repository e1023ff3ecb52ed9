/*
 * Lists the history records of one entry application in twelve columns. The caller sets
 * applicationId before the dialog opens, because OnInitDialog puts it into the query. Rows come
 * later: a WM_PAGE_SUCCESS message marked WM_ENTRY_APPLY_HISTORY makes Refill copy the records
 * from the session and rebuild the list.
 */
#include "dlgmoreinfo.h"

#include <vector>

#include "dlgapplyentrancebin.h"
#include "documentrows.h"
#include "sessionhelpers.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "warehouserequests.h"
#include "warehouseskin.h"
#include "warehousestatus.h"

namespace trade {

namespace {
const char* const kTitles[12] = {"客户名称", "申请单号", "仓库名称", "生产厂商", "申请时间", "拟入库时间",
                                 "品种名称", "商品代码", "申请重量", "批号", "入库申请状态", "拒绝原因"};
}

BEGIN_MESSAGE_MAP(CDlgMoreInfo, CDialog)
    ON_MESSAGE(WM_PAGE_SUCCESS, &CDlgMoreInfo::OnPageSuccess)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void CDlgMoreInfo::OnDestroy() {
    // Comes before the base class call, while the dialog still has its window.
    HandBackQueuedResults(*this);
    CDialog::OnDestroy();
}

BOOL CDlgMoreInfo::OnInitDialog() {
    CDialog::OnInitDialog();
    list.SubclassDlgItem(IDC_LIST, this);
    for (int c = 0; c < 12; ++c) list.InsertColumn(c, kTitles[c], LVCFMT_LEFT, 150);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_SINGLEROW);
    list.SortByColumn(0, false);
    CRect c;
    GetClientRect(&c);
    list.MoveWindow(&c);
    ::ShowWindow(::GetDlgItem(m_hWnd, IDC_STATLST), SW_HIDE);
    CTradeSession& s = *CTradeSession::Instance();
    CReqQueryEntranceBinReqHis req;
    req.col[0] = s.AccountId();
    req.col[1] = applicationId;
    QueryEntryApplyHistory(s, req);
    return TRUE;
}

void CDlgMoreInfo::Refill() {
    // Colours and row data belong to the old rows, so they are dropped before the items
    // themselves.
    list.ClearCellColours();
    list.FreeRowData();
    list.DeleteAllItems();
    CTradeSession& s = *CTradeSession::Instance();
    std::vector<CResEntranceBinReq> history;
    s.warehouse.CopyEntryApplyHistory(history);
    CWarehouseLookups l(s);
    const uint32_t accent = WarehouseListAccent();
    int n = 0;
    for (const CResEntranceBinReq& r : history) {
        auto f = [&r](int tag) -> const std::string& { return FieldByTag(r, tag); };
        const std::string cells[12] = {l.Customer(), f(1142), l.Warehouse(f(1114)), f(1122), f(1145), f(1140),
                                       l.Group(f(1115)), f(55), WeightText(f(1141)), f(1119),
                                       StatusText(STATUS_ENTRY_APPLY, f(1144)), f(1146)};
        list.InsertRow(n, cells[0].c_str());
        // InsertRow has already set column 0. Columns 6 and 7, 品种名称 and 商品代码, get the accent
        // colour; the others pass 0.
        for (int c = 1; c < 12; ++c) list.SetCellText(n, c, cells[c].c_str(), c == 6 || c == 7 ? accent : 0);
        ++n;
    }
    // Sorting waits until the loop is done, because n serves as the row index while the cells are
    // filled.
    list.SortByColumn(0, false);
}

LRESULT CDlgMoreInfo::OnPageSuccess(WPARAM wParam, LPARAM lParam) {
    char* text = reinterpret_cast<char*>(lParam);
    if (wParam == WM_ENTRY_APPLY_HISTORY) Refill();
    // The message owns a heap text: it is copied and released before the modal box opens. A null
    // or empty text shows no box.
    const std::string copy = text ? text : "";
    FreeHeapText(text);
    if (!copy.empty()) MessageBox(copy.c_str(), CTradeTextTable::Instance().GetText(2038).c_str(), MB_ICONINFORMATION);
    return 1;
}

}  // namespace trade
