/*
 * Builds the subscription pages out of fixed column tables, a list that fills its dialog, and a
 * ticket painted in the skin's colours. The two list pages differ just in template and column
 * table, and their base class turns the table into columns during OnInitDialog. The ticket takes
 * its background brush from the host's colour, hands it out through OnCtlColor and rebuilds it on
 * a skin change.
 */
#include "askbuypages.h"

#include <string>

#include "gdipaint.h"
#include "hostattributes.h"
#include "skinattribute.h"
#include "tradedraw.h"

namespace trade {

namespace {

// The table is a function static because the page keeps a reference to it, not a copy; a temporary
// would leave that reference dangling.
const std::vector<SColumnDef>& RecordColumns() {
    static const std::vector<SColumnDef> c = {{"商品代码", 130, false}, {"商品名称", 120, false}, {"申购单号", 200, false},
                                              {"申购价格", 120, false}, {"申购数量", 120, false}, {"申购时间", 200, false},
                                              {"申购状态", 120, false}, {"冻结准备金", 150, false}};
    return c;
}

const std::vector<SColumnDef>& SymbolColumns() {
    static const std::vector<SColumnDef> c = {
        {"商品代码", 110, false},     {"商品名称", 110, false},     {"发行数量", 80, false},
        {"申购价格", 110, false},     {"发布者", 110, false},       {"最小申购数量", 150, false},
        {"最大申购数量", 150, false}, {"申购开始时间", 150, false}, {"申购结束时间", 150, false},
        {"上市首日日期", 150, false}, {"申购状态", 120, false}};
    return c;
}

}  // namespace

void StyleOrderButton(CTranslucentBtn& button) {
    // The folder is joined without a separator, so it must end in a backslash.
    const std::string image = std::string(static_cast<const char*>(yavui::ProgramFolder())) + "interface\\Btn_2.png";
    button.SetImage(0, image.c_str(), 4, 2);
    button.captionX = 30;
    button.captionY = 8;
    button.fontSize = 18;
    button.fontStyle = Gdiplus::FontStyleBold;
    button.showCaption = 1;
    button.useOwnColour = true;
    button.textColour = 0xFFD3D3D3;
}

BEGIN_MESSAGE_MAP(CAskBuyListPage, CDialog)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CAskBuyListPage::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, list);
}

BOOL CAskBuyListPage::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches the list; columns can be inserted only
    // after that.
    CDialog::OnInitDialog();
    for (size_t c = 0; c < columns_.size(); ++c)
        list.InsertColumn(static_cast<int>(c), columns_[c].title, LVCFMT_LEFT, columns_[c].width);
    list.SetExtendedStyle(0x40020);
    list.SortByColumn(0, false);
    return TRUE;
}

void CAskBuyListPage::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is being created, before the list has a window.
    if (list.GetSafeHwnd()) list.MoveWindow(0, 0, cx, cy);
}

BOOL CAskBuyListPage::OnEraseBkgnd(CDC* pDC) {
    CRect r;
    list.GetWindowRect(&r);
    ScreenToClient(&r);
    // Leaving the list's rectangle out of the clip and reporting the background as erased avoids
    // flicker when resizing.
    pDC->ExcludeClipRect(&r);
    return TRUE;
}

CDlgAskBuyLst::CDlgAskBuyLst(CWnd* parent) : CAskBuyListPage(IDD, RecordColumns(), parent) {}
CDlgAskBuySymbolLst::CDlgAskBuySymbolLst(CWnd* parent) : CAskBuyListPage(IDD, SymbolColumns(), parent) {}

BEGIN_MESSAGE_MAP(CDlgAskBuyTrade, CDialog)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgAskBuyTrade::OnSkinChanged)
END_MESSAGE_MAP()

BOOL CDlgAskBuyTrade::OnInitDialog() {
    CDialog::OnInitDialog();
    brush_.CreateSolidBrush(ColourRef(CHostAttributes::Instance().Background()));
    orderButton.SubclassDlgItem(IDC_ORDER, this);
    StyleOrderButton(orderButton);
    return TRUE;
}

BOOL CDlgAskBuyTrade::OnEraseBkgnd(CDC* pDC) { return EraseSkinnedBackground(m_hWnd, pDC->GetSafeHdc()); }

HBRUSH CDlgAskBuyTrade::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    if (nCtlColor != CTLCOLOR_STATIC) return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    return SkinnedStaticColours(pDC->GetSafeHdc(), static_cast<HBRUSH>(brush_.GetSafeHandle()));
}

LRESULT CDlgAskBuyTrade::OnSkinChanged(WPARAM, LPARAM) {
    // The old brush must go first, since a CBrush that still holds a handle cannot take a new one.
    brush_.DeleteObject();
    brush_.CreateSolidBrush(ColourRef(CHostAttributes::Instance().Background()));
    Invalidate();
    return 1;
}

}  // namespace trade
