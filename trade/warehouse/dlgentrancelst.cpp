/*
 * Shows one kind of warehouse document as a list and turns menu choices into requests or forms.
 * The kind selects captions, columns, rows and menu, so it must be set before the window is
 * created. Success notifications rebuild the rows from the session, then their text goes to the
 * form it concerns or to a message box. Menu commands pass through OnCommand to RunCommand, which
 * checks them against the selected row before acting. The form pointers are set only during
 * DoModal, and a text that no form takes is freed by the page.
 */
#include "dlgentrancelst.h"

#include <commctrl.h>

#include <memory>

#include "dlgapplyentrancebin.h"
#include "dlginputctrl.h"
#include "dlgmoreinfo.h"
#include "dlgpickoper.h"
#include "documentdetail.h"
#include "documentrows.h"
#include "gdipaint.h"
#include "hostattributes.h"
#include "sessionhelpers.h"
#include "skinattribute.h"
#include "tradedraw.h"
#include "tradenotify.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "warehouseops.h"
#include "warehouserequests.h"
#include "warehouseskin.h"
#include "warehousestatus.h"

namespace trade {

namespace {

const int kFilterInputs[] = {7182, 7254, 7255, 7258, 7259, 7256};

struct SRelabel {
    const char* labels[5];  // 7262 to 7266; null keeps the template's text
    int hidden[6];
};
// Indexed by the page's kind. Kinds 0 and 2 change nothing. A 0 among the hidden ids is padding,
// since unused entries are zero-initialised. Kind 6 has three captions and hides the controls of
// the fourth and fifth, 7265 and 7266, with four others.
const SRelabel kRelabel[8] = {
    {{nullptr, nullptr, nullptr, nullptr, nullptr}, {0}},
    {{"申请单号", "品种名称", "申请单状态", "申请时间", "仓库名称"}, {7267, 7259}},
    {{nullptr, nullptr, nullptr, nullptr, nullptr}, {0}},
    {{"出库单编号", "出库单状态", "仓库名称", "拟出库时间", "品种名称"}, {7267, 7259}},
    {{"通知单编号", "通知单状态", "品种名称", "申请时间", "仓库名称"}, {7267, 7259}},
    {{"注册仓单编号", "仓库名称", "品种名称", "注册时间", "现存数量"}, {7267, 7259}},
    {{"模块名", "执行结果", "状态", nullptr, nullptr}, {7265, 7266, 7267, 7256, 7258, 7259}},
    {{"仓单申请号", "品种名称", "仓单状态", "申请时间", "仓库名称"}, {7267, 7259}},
};

std::string Interface(const char* file) {
    return std::string(static_cast<const char*>(yavui::ProgramFolder())) + "interface\\" + file;
}

void StyleFilterButton(CTranslucentBtn& b, const char* image) {
    b.SetImage(0, Interface(image).c_str(), 4, 2);
    b.showCaption = 1;
    b.fontSize = 15;
    b.fontStyle = Gdiplus::FontStyleBold;
    b.useOwnColour = true;
    b.textColour = 0xFFD3D3D3;
    b.captionX = 30;
    b.captionY = 8;
}

std::string Trimmed(const CString& s) { return TrimText(std::string(s.GetString())); }

}  // namespace

BEGIN_MESSAGE_MAP(CDlgEntranceLst, CDialog)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_NOTIFY(NM_RCLICK, CDlgEntranceLst::IDC_LIST, &CDlgEntranceLst::OnListRightClick)
    ON_NOTIFY(NM_CLICK, CDlgEntranceLst::IDC_LIST, &CDlgEntranceLst::OnListClick)
    ON_MESSAGE(WM_PAGE_SUCCESS, &CDlgEntranceLst::OnPageSuccess)
    ON_MESSAGE(WM_PAGE_FAILURE, &CDlgEntranceLst::OnPageFailure)
    ON_MESSAGE(WM_CLEAR_LISTS, &CDlgEntranceLst::OnClearLists)
    ON_MESSAGE(WM_WAREHOUSES_CHANGED, &CDlgEntranceLst::OnWarehousesChanged)
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgEntranceLst::OnSkinChanged)
END_MESSAGE_MAP()

CDlgEntranceLst::CDlgEntranceLst(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDlgEntranceLst::OnInitDialog() {
    CDialog::OnInitDialog();
    CTradeSession::Instance();
    brush_.CreateSolidBrush(ColourRef(CHostAttributes::Instance().Background()));
    list.SubclassDlgItem(IDC_LIST, this);
    queryButton.SubclassDlgItem(IDC_QUERY, this);
    resetButton.SubclassDlgItem(IDC_RESET, this);
    StyleFilterButton(queryButton, "Btn_2.png");
    StyleFilterButton(resetButton, "Btn_1.png");
    Relabel();
    Layout();
    // The columns must exist before Refill writes cells into them.
    BuildColumns();
    list.SortByColumn(0, false);
    Refill();
    SYSTEMTIME today;
    ::GetLocalTime(&today);
    DateTime_SetSystemtime(::GetDlgItem(m_hWnd, IDC_DATE), GDT_VALID, &today);
    // The filter row has no effect: it stays disabled for the life of the page.
    for (int id : kFilterInputs) ::EnableWindow(::GetDlgItem(m_hWnd, id), FALSE);
    queryButton.EnableWindow(FALSE);
    resetButton.EnableWindow(FALSE);
    // Created once and kept hidden; ShowDetail fills and shows this same window.
    detail.Create(CDlgMoreInfoHtml::IDD, this);
    detail.ShowWindow(SW_HIDE);
    return TRUE;
}

void CDlgEntranceLst::Relabel() {
    if (kind < 0 || kind > 7) return;
    const SRelabel& r = kRelabel[kind];
    // Label i belongs to control 7262 + i: for kind 6 the text at index 2, "状态", goes to 7264.
    for (int i = 0; i < 5; ++i)
        if (r.labels[i]) ::SetDlgItemTextA(m_hWnd, 7262 + i, r.labels[i]);
    for (int id : r.hidden)
        if (id) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
}

void CDlgEntranceLst::Layout() {
    // WM_SIZE can arrive before the controls exist, when there is nothing to place; OnInitDialog
    // calls Layout itself.
    if (!::IsWindow(::GetDlgItem(m_hWnd, 7262))) return;
    CRect c;
    GetClientRect(&c);
    const int L = c.left, T = c.top;
    auto place = [&](int id, int x, int y, int w, int h) {
        if (HWND h2 = ::GetDlgItem(m_hWnd, id)) ::MoveWindow(h2, x, y, w, h, TRUE);
    };
    place(7262, L + 30, T + 30, 100, 20);
    place(7182, L + 135, T + 30, 120, 20);
    // On a delivery page 7258 takes the slot of 7182 in the first row; for the other kinds it goes
    // into the second row below.
    if (kind == KIND_DELIVERIES) place(7258, L + 135, T + 30, 120, 20);
    place(7263, L + 285, T + 30, 100, 20);
    place(7254, L + 390, T + 30, 120, 20);
    place(7264, L + 540, T + 30, 100, 20);
    place(7255, L + 645, T + 30, 120, 20);
    ::InvalidateRect(::GetDlgItem(m_hWnd, 7255), nullptr, TRUE);
    place(IDC_QUERY, L + 795, T + 26, 100, 30);
    place(IDC_RESET, L + 795, T + 74, 100, 30);
    place(7265, L + 30, T + 80, 100, 20);
    place(7256, L + 135, T + 80, 120, 20);
    place(7266, L + 285, T + 80, 100, 20);
    if (kind != KIND_DELIVERIES) place(7258, L + 390, T + 80, 120, 20);
    place(7267, L + 540, T + 80, 100, 20);
    place(7259, L + 645, T + 80, 120, 20);
    // The list takes what is left under the filter rows. In a client area of 900 by 600 it starts
    // at (30, 115) and measures 840 by 480, which leaves 30 pixels at the right and 5 at the
    // bottom.
    place(IDC_LIST, L + 30, T + 115, c.Width() - 60, c.Height() - 120);
}

void CDlgEntranceLst::BuildColumns() {
    const std::vector<SWarehouseColumn> cols = WarehouseColumns(kind);
    for (size_t i = 0; i < cols.size(); ++i)
        list.InsertColumn(static_cast<int>(i), cols[i].title, cols[i].right ? LVCFMT_RIGHT : LVCFMT_LEFT,
                          WarehouseColumnWidth(cols[i].title));
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_SINGLEROW);
}

// Cell colours and row data are released while the rows still exist; DeleteAllItems comes last.
void CDlgEntranceLst::ClearRows() {
    list.ClearCellColours();
    list.FreeRowData();
    list.DeleteAllItems();
}

void CDlgEntranceLst::Refill() {
    // This return comes before ClearRows, so a delivery page keeps the rows it has.
    if (kind == KIND_DELIVERIES) return;
    ClearRows();
    const std::vector<WarehouseRow> rows = BuildWarehouseRows(kind, *CTradeSession::Instance());
    const std::vector<SWarehouseColumn> cols = WarehouseColumns(kind);
    const uint32_t accent = WarehouseListAccent();
    auto colour = [&](size_t c) -> uint32_t {
        // A row may have more cells than there are columns defined; this keeps the lookup inside
        // the table.
        if (c >= cols.size()) return 0;
        return cols[c].colour == CELL_LINK ? kDetailLinkColour : cols[c].colour == CELL_ACCENT ? accent : 0;
    };
    int n = 0;
    for (const WarehouseRow& row : rows) {
        list.InsertRow(n, row[0].c_str(), colour(0));
        for (size_t c = 1; c < row.size(); ++c) list.SetCellText(n, static_cast<int>(c), row[c].c_str(), colour(c));
        ++n;
    }
    list.SortByColumn(0, false);
}

// Reads the list's texts, not the session, so callers identify a document by what its row shows.
// On false, cells is left unchanged.
bool CDlgEntranceLst::SelectedRow(std::vector<std::string>& cells) const {
    const int item = list.GetNextItem(-1, LVNI_SELECTED);
    if (item < 0) return false;
    cells.clear();
    const int n = list.ColumnCount();
    for (int c = 0; c < n; ++c) cells.push_back(std::string(list.GetItemText(item, c).GetString()));
    return true;
}

void CDlgEntranceLst::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    Layout();
}

BOOL CDlgEntranceLst::OnEraseBkgnd(CDC* pDC) {
    CRect c;
    GetClientRect(&c);
    if (c.IsRectEmpty()) return TRUE;
    Gdiplus::Bitmap bmp(c.Width(), c.Height(), PixelFormat32bppARGB);
    {
        // The page is composed off screen to avoid flicker. The inner block ends this Graphics
        // before the bitmap is drawn to the screen, so its work is complete by then.
        Gdiplus::Graphics g(&bmp);
        FillRectGdiplus(g, CHostAttributes::Instance().Background(), 0, 0, c.Width(), c.Height());
        if (list.GetSafeHwnd()) {
            CRect l;
            list.GetWindowRect(&l);
            ScreenToClient(&l);
            uint32_t outer = 0, inner = 0;
            WarehouseFrameColours(outer, inner);
            // Both frames lie outside the list: for a list 840 wide the outer one is 844 wide,
            // starting two pixels out, and the inner one 842, starting one pixel out.
            OutlineRect(g, outer, l.left - 2, l.top - 2, l.Width() + 4, l.Height() + 4);
            OutlineRect(g, inner, l.left - 1, l.top - 1, l.Width() + 2, l.Height() + 2);
        }
    }
    Gdiplus::Graphics screen(pDC->GetSafeHdc());
    screen.DrawImage(&bmp, 0, 0);
    return TRUE;
}

// The base class's brush is ignored in favour of brush_. Windows uses the returned handle after
// this call, so the page must keep it alive, and its colour has to agree with the text background
// set here.
HBRUSH CDlgEntranceLst::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetBkColor(ColourRef(CHostAttributes::Instance().Background()));
    pDC->SetTextColor(ColourRef(WarehouseStaticText()));
    return static_cast<HBRUSH>(brush_.GetSafeHandle());
}

BOOL CDlgEntranceLst::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // A menu choice has lParam 0, while a control sends its window handle. The whole id span
    // counts as commands, so a new one must lie inside it and get a case in RunCommand.
    if (lParam == 0 && id >= CMD_APPLY_ENTRY && id <= CMD_MODIFY_ENTRY_APPLY) {
        RunCommand(id);
        return TRUE;
    }
    if (id == IDC_RESET) return TRUE;  // the reset button does nothing
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgEntranceLst::OnListRightClick(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    int menuId = 0, popupIndex = 0;
    // False means this kind has no menu. The menu opens wherever the click was; RunCommand deals
    // with a missing selection later.
    if (!WarehouseMenu(kind, menuId, popupIndex)) return;
    CMenu menu;
    if (!menu.LoadMenu(menuId)) return;
    CMenu* popup = menu.GetSubMenu(popupIndex);
    if (!popup) return;
    CPoint pt;
    ::GetCursorPos(&pt);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, this);
}

void CDlgEntranceLst::OnListClick(NMHDR* pNMHDR, LRESULT* pResult) {
    *pResult = 0;
    const NMITEMACTIVATE* a = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    if (a->iItem < 0 || a->iSubItem < 0) return;
    // The link is recognised by its text, not by a column number, so it works for kinds with
    // different column counts.
    if (std::string(list.GetItemText(a->iItem, a->iSubItem).GetString()) != kDetailLinkText) return;
    if (kind == KIND_ENTRY_APPLIES) {
        CDlgMoreInfo dlg(this);
        dlg.applicationId = std::string(list.GetItemText(a->iItem, 1).GetString());
        // The modal loop still delivers messages to this page, and OnPageSuccess finds the dialog
        // through this pointer to pass the history answer on.
        historyDialog = &dlg;
        dlg.DoModal();
        historyDialog = nullptr;
        return;
    }
    ShowDetail();
}

void CDlgEntranceLst::ShowDetail() {
    std::vector<std::string> row;
    SDocumentDetail d;
    // With no selected row, d stays as constructed and is still passed on, so the detail is
    // replaced in that case too.
    if (SelectedRow(row) && !row.empty()) d = FindDocumentDetail(kind, row[0], *CTradeSession::Instance());
    detail.SetDetail(d);
    if (::IsWindow(detail.GetSafeHwnd())) detail.ShowWindow(SW_SHOWNORMAL);
}

// --- operations ---

void CDlgEntranceLst::RunCommand(int command) {
    std::vector<std::string> row;
    const bool selected = SelectedRow(row);
    CTradeSession& s = *CTradeSession::Instance();
    if (command == CMD_APPLY_ENTRY || command == CMD_MODIFY_ENTRY_APPLY) {
        // The form's warehouse box fills from the answer, which the page passes on to it.
        CReqBinInfo req;
        req.col[0] = s.AccountId();
        QueryWarehouses(s, req);
    }
    const SCommandCheck check = CheckWarehouseCommand(command, kind, selected ? &row : nullptr);
    // Message and permission are separate results: a check can warn and go on, or stop without a
    // word. The cases below that read row[0] do not test it again, so for them proceed must imply
    // a selected, non-empty row.
    if (!check.message.empty()) AfxMessageBox(check.message.c_str(), MB_OK);
    if (!check.proceed) return;
    switch (command) {
    case CMD_APPLY_ENTRY: OpenApplyForm(false); break;
    case CMD_MODIFY_ENTRY_APPLY: OpenApplyForm(true); break;
    case CMD_CANCEL_ENTRY_APPLY: SendEntryApplyOperation("1"); break;
    case CMD_SUBMIT_ENTRY_APPLY: SendEntryApplyOperation("2"); break;
    case CMD_ENTRY_TO_OUT:
    case CMD_ENTRY_TO_RECEIPT:
    case CMD_RECEIPT_TO_ENTRY: RunWeightOperation(command); break;
    case CMD_CANCEL_RECEIPT_TO_ENTRY:
    case CMD_SUBMIT_RECEIPT_TO_ENTRY: {
        CReqOperCangOrderToEntranceOrder req;
        req.col[0] = s.AccountId();
        req.col[1] = row[0];
        req.col[2] = command == CMD_CANCEL_RECEIPT_TO_ENTRY ? "1" : "2";
        SendOperReceiptToEntryOrder(s, req);
        break;
    }
    case CMD_SUBMIT_PICK_ORDER: {
        CReqOperPickOrder req;
        req.col[0] = s.AccountId();
        req.col[1] = row[0];
        req.col[2] = "2";
        SendOperPickOrder(s, req);
        break;
    }
    case CMD_MODIFY_PICK_ORDER: ModifyPickOrder(); break;
    default: break;
    }
}

void CDlgEntranceLst::OpenApplyForm(bool modify) {
    CDlgApplyEntranceBin form(this);
    if (modify) {
        std::vector<std::string> row;
        if (!SelectedRow(row)) return;  // checked before: the selection is there
        form.mode = 1;
        form.applicationId = row.size() > 1 ? row[1] : std::string();
    }
    // The form is a local object, reached by the page's handlers through this pointer while
    // DoModal dispatches messages. It must be cleared as soon as DoModal returns.
    applyForm = &form;
    form.DoModal();
    applyForm = nullptr;
}

void CDlgEntranceLst::RunWeightOperation(int command) {
    std::vector<std::string> row;
    // Read before the input box opens, because a notification during DoModal can rebuild the list
    // and lose the selection.
    const std::string id = SelectedRow(row) && !row.empty() ? row[0] : std::string();
    CDlgInputCtrl input(this);
    // Of these three modes only 1 makes the input form show the collecting person's fields.
    input.mode = command == CMD_ENTRY_TO_OUT ? 1 : command == CMD_ENTRY_TO_RECEIPT ? 0 : 2;
    if (input.DoModal() != IDOK) return;
    const std::string weight = TrimText(input.weight);
    CTradeSession& s = *CTradeSession::Instance();
    if (command == CMD_ENTRY_TO_OUT) {
        CReqEntranceBinToOutReq req;
        req.col[0] = s.AccountId();
        req.col[1] = id;
        req.col[2] = weight;
        req.col[4] = TrimText(input.person);
        req.col[5] = TrimText(input.identity);
        req.col[6] = TrimText(input.phone);
        SendEntryBinToOutBin(s, req);
        return;
    }
    // An input of blanks alone is empty after trimming and ends here, before a request is built.
    if (weight.empty()) {
        AfxMessageBox(kNoWeightText, MB_OK);
        return;
    }
    CReqWeightOperation req;
    req.col[0] = s.AccountId();
    req.col[1] = id;
    req.col[2] = weight;
    if (command == CMD_ENTRY_TO_RECEIPT)
        SendEntryBinToReceipt(s, req);
    else
        SendReceiptToEntryBin(s, req);
}

void CDlgEntranceLst::SendEntryApplyOperation(const char* operation) {
    std::vector<std::string> row;
    if (!SelectedRow(row) || row.size() < 2) return;
    const std::string id = row[1];
    CTradeSession& s = *CTradeSession::Instance();
    std::vector<CResEntranceBinReq> applies;
    // The status is taken from the session's copy, not from the row's text, and the first
    // application with this id decides. An unknown id, or a status that does not allow the
    // operation, ends without a message.
    s.warehouse.CopyEntryApplies(applies);
    for (const CResEntranceBinReq& a : applies) {
        if (!EqualsNoCaseMb(FieldByTag(a, 1142), id)) continue;
        if (!EntryApplyOperationAllowed(FieldByTag(a, 1144), operation)) return;
        CReqOperEntranceBinReq req;
        req.col[0] = s.AccountId();
        req.col[1] = id;
        req.col[2] = operation;
        SendOperEntryApply(s, req);
        return;
    }
}

void CDlgEntranceLst::ModifyPickOrder() {
    std::vector<std::string> row;
    if (!SelectedRow(row) || row.empty()) return;
    std::vector<CResPickOrder> picks;
    CTradeSession::Instance()->warehouse.CopyPickOrders(picks);
    CDlgPickOper form(this);
    form.mode = 0;
    // There is no break: LoadIntention runs for each pick order whose first field equals the id,
    // ignoring case.
    for (const CResPickOrder& p : picks)
        if (EqualsNoCaseMb(p.col[0], row[0])) form.LoadIntention(p);
    pickForm = &form;
    form.DoModal();
    pickForm = nullptr;
}

// --- results ---

bool CDlgEntranceLst::HandOver(CWnd* form, UINT msg, WPARAM code, char* text) {
    // The post returns before the form has read the text, so on true the caller must neither use
    // nor free it. On false, for lack of a window or because the post failed, the caller keeps it.
    if (!form || !::IsWindow(form->GetSafeHwnd())) return false;
    return form->PostMessage(msg, code, reinterpret_cast<LPARAM>(text)) != FALSE;
}

void CDlgEntranceLst::TextBox(char* text) {
    const std::string copy = text ? text : "";
    FreeHeapText(text);
    if (!copy.empty()) MessageBox(copy.c_str(), CTradeTextTable::Instance().GetText(2038).c_str(), MB_ICONINFORMATION);
}

LRESULT CDlgEntranceLst::OnPageSuccess(WPARAM wParam, LPARAM lParam) {
    char* text = reinterpret_cast<char*>(lParam);
    Refill();
    bool handed = false;
    // The entry and pick-up codes are handed over only with a text; the history code goes to its
    // dialog even when the text is null.
    if (wParam == WM_ENTRY_BINS_CHANGED && text)
        handed = HandOver(applyForm, WM_PAGE_SUCCESS, wParam, text);
    else if (wParam == WM_PICKUPS_CHANGED && text)
        handed = HandOver(pickForm, WM_PAGE_SUCCESS, wParam, text);
    else if (wParam == WM_ENTRY_APPLY_HISTORY)
        handed = HandOver(historyDialog, WM_PAGE_SUCCESS, wParam, text);
    if (!handed) TextBox(text);
    return 0;
}

LRESULT CDlgEntranceLst::OnPageFailure(WPARAM wParam, LPARAM lParam) {
    char* text = reinterpret_cast<char*>(lParam);
    // A failure leaves the rows as they are, and no failure code is routed to the history dialog.
    bool handed = false;
    if (wParam == WM_ENTRY_APPLY_FAILED && text)
        handed = HandOver(applyForm, WM_PAGE_FAILURE, wParam, text);
    else if (wParam == WM_PICKUP_FAILED && text)
        handed = HandOver(pickForm, WM_PAGE_FAILURE, wParam, text);
    if (!handed) TextBox(text);
    return 0;
}

LRESULT CDlgEntranceLst::OnClearLists(WPARAM, LPARAM) {
    ClearRows();
    return 1;
}

LRESULT CDlgEntranceLst::OnWarehousesChanged(WPARAM, LPARAM) {
    if (applyForm && ::IsWindow(applyForm->GetSafeHwnd())) applyForm->PostMessage(WM_WAREHOUSES_CHANGED, 0, 0);
    Refill();
    return 1;
}

LRESULT CDlgEntranceLst::OnSkinChanged(WPARAM, LPARAM) {
    // A CBrush must give up its old handle before CreateSolidBrush can attach a new one.
    brush_.DeleteObject();
    brush_.CreateSolidBrush(ColourRef(CHostAttributes::Instance().Background()));
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    UpdateWindow();
    list.Invalidate();
    for (HWND c = ::GetWindow(m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) ::InvalidateRect(c, nullptr, TRUE);
    return 1;
}

// WM_DESTROY reaches the page before its child windows are destroyed, so the list still exists
// while ClearRows frees its row data.
void CDlgEntranceLst::OnDestroy() {
    if (::IsWindow(detail.GetSafeHwnd())) detail.DestroyWindow();
    ClearRows();
    CDialog::OnDestroy();
}

}  // namespace trade
