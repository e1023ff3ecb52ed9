/*
 * Arranges a chart, a trade host and a web pane on one page, and runs the web pane's browser and
 * buttons. Size changes, page messages, symbol texts and page commands all end in Layout, which
 * takes a mode and a flag; only a pane drag works out its own split from the chart's current
 * height. The web pane's buttons move nothing themselves but post a page request to the main
 * client window. The quote table and the chart come from static factory pointers and may be null,
 * so code that uses them tests for that.
 */
#include "dlgspotmarket.h"

#include "clientpublic.h"
#include "dlgspotinfo.h"
#include "pagelayouts.h"
#include "panelmsg.h"

namespace {
// The caller owns the result. When the child window cannot be created the object is deleted here,
// and the page goes on without a table.
CWnd* MakeSpotInfo(CWnd* page) {
    CDlgSpotInfo* table = new CDlgSpotInfo;
    if (!table->CreateChild(page, true)) {
        delete table;
        return nullptr;
    }
    return table;
}
}  // namespace

CWnd* (*CDlgSpotMarket::s_makeQuoteTable)(CWnd*) = &MakeSpotInfo;
// While this is null the page has no chart. It is read once, in OnInitDialog, so it must be set
// before the page is created; s_chartCommand is read at each command and may be set later.
CWnd* (*CDlgSpotMarket::s_makeChart)(CWnd*) = nullptr;
void (*CDlgSpotMarket::s_chartCommand)(CWnd*, int) = nullptr;

BEGIN_MESSAGE_MAP(CDlgShowUrl, CDialog)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDlgShowUrl::~CDlgShowUrl() {
    // Destroying the window here, while the button and browser members still exist, lets their
    // child windows go down with live objects attached.
    if (m_hWnd) DestroyWindow();
}

void CDlgShowUrl::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MIN, m_min);
    DDX_Control(pDX, IDC_MAX, m_max);
    DDX_Control(pDX, IDC_CLOSE, m_close);
}

BOOL CDlgShowUrl::OnInitDialog() {
    CDialog::OnInitDialog();
    // The browser starts hidden and without size; OnSize gives it its place. If creation fails the
    // pane still opens, and Navigate and OnSize then do nothing.
    if (m_browser.Create(nullptr, "", WS_CHILD, CRect(0, 0, 0, 0), this, IDC_BROWSER)) {
        m_browser.Navigate2("about:blank");
        m_browser.ShowWindow(SW_SHOW);
    }
    const CString folder = CPublic::Instance()->GetProgramFolder() + "interface\\";
    const struct {
        CTranslucentBtn* button;
        const char* file;
    } buttons[] = {{&m_min, "sysMin.png"}, {&m_max, "sysMax.png"}, {&m_close, "sysClose.png"}};
    for (const auto& b : buttons) {
        b.button->SetImage(0, folder + b.file, 4, 2);  // four states stacked
        b.button->fontSize = 12;
        b.button->fontStyle = Gdiplus::FontStyleBold;
        // Without this flag the captions would take the skin's button text colour instead of the
        // grey set below.
        b.button->useOwnColour = true;
        b.button->textColour = 0xFFD3D3D3;
        b.button->captionX = 1;
        b.button->captionY = 3;
    }
    return TRUE;
}

void CDlgShowUrl::Navigate(const char* url) {
    if (IsWnd(m_browser)) m_browser.Navigate2(url);
}

void CDlgShowUrl::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (!IsWnd(m_browser)) return;
    const SWebPaneLayout l = WebPaneLayout(CRect(0, 0, cx, cy));
    PlaceChild(m_browser, l.browser);
    PlaceChild(m_close, l.close);
    PlaceChild(m_max, l.maximise);
    PlaceChild(m_min, l.minimise);
}

BOOL CDlgShowUrl::OnCommand(WPARAM wParam, LPARAM lParam) {
    int mode = 0, flag = 0;
    if (WebPaneButtonPage(LOWORD(wParam), mode, flag)) {
        HWND main = static_cast<HWND>(CPublic::Instance()->FindWindow(WNDKIND_MAINCLIENT, WNDGROUP_LOOKUP));
        // Posted, not sent, so this click handler finishes before the page is rearranged, which
        // may hide the pane the button sits on.
        if (main && ::IsWindow(main)) ::PostMessageA(main, WM_SPOT_PAGE, mode, flag);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BEGIN_MESSAGE_MAP(CDlgSpotMarket, CDialog)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_PANE_RESIZED, &CDlgSpotMarket::OnPaneResized)
    ON_MESSAGE(WM_SPOT_PAGE, &CDlgSpotMarket::OnSpotPage)
    ON_MESSAGE(WM_SPOT_SYMBOL_TEXT, &CDlgSpotMarket::OnSymbolText)
    ON_MESSAGE(WM_SKIN_CHANGED, &CDlgSpotMarket::OnSkinChanged)
    ON_MESSAGE(WM_SPOT_PAGE_IGNORED, &CDlgSpotMarket::OnIgnored)
END_MESSAGE_MAP()

CDlgSpotMarket::~CDlgSpotMarket() {
    if (m_hWnd) DestroyWindow();
}

BOOL CDlgSpotMarket::OnInitDialog() {
    CDialog::OnInitDialog();
    // The quote table goes first: it shares the spot host's registry key, and lookups find it.
    if (s_makeQuoteTable) m_quoteTable.reset(s_makeQuoteTable(this));
    if (s_makeChart) m_chart.reset(s_makeChart(this));
    if (m_web.Create(CDlgShowUrl::IDD, this)) m_web.ShowWindow(SW_HIDE);
    m_host.CreateChild(this, false);
    return TRUE;
}

// Records the mode and flag, lets SpotPageLayout turn them and the client size into rectangles and
// shown flags, then applies these to the children. Calling it again discards a split the user has
// dragged.
void CDlgSpotMarket::Layout(int mode, int paneFlag) {
    m_mode = mode;
    m_flag = paneFlag;
    CRect c;
    GetClientRect(&c);
    // The table must exist as a window for registry lookups to find it, but it takes no room on
    // the page.
    if (m_quoteTable) PlaceChild(*m_quoteTable, CRect(0, 0, 0, 0));
    const SSpotPageLayout l = SpotPageLayout(mode, paneFlag, c.Width(), c.Height());
    const bool chart = m_chart && IsWnd(*m_chart);
    if (chart) {
        PlaceChild(*m_chart, l.chart);
        m_chart->ShowWindow(l.chartShown ? SW_SHOW : SW_HIDE);
    }
    PlaceChild(m_host, l.host);
    PlaceChild(m_web, l.web);
    // Visibility changes only when both lower windows exist. With pickLower false both are hidden;
    // otherwise each follows its own flag.
    if (IsWnd(m_host) && IsWnd(m_web)) {
        m_host.ShowWindow(l.pickLower && l.hostShown ? SW_SHOW : SW_HIDE);
        m_web.ShowWindow(l.pickLower && l.webShown ? SW_SHOW : SW_HIDE);
    }
    if (chart) m_chart->Invalidate(TRUE);
}

void CDlgSpotMarket::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // Any resize brings the page back to mode 0, flag 0, whichever arrangement was on view.
    Layout(0, 0);
}

LRESULT CDlgSpotMarket::OnPaneResized(WPARAM, LPARAM) {
    CRect c, chartRect;
    GetClientRect(&c);
    // Without a chart the split falls at half the height, rounded down: a client height of 601
    // gives 300.
    int h = c.Height() / 2;
    if (m_chart && IsWnd(*m_chart)) {
        m_chart->GetClientRect(&chartRect);
        h = chartRect.Height();
    }
    const SSpotPageLayout l = SpotPageAfterDrag(h, c.Width(), c.Height());
    if (m_chart) PlaceChild(*m_chart, l.chart);
    PlaceChild(m_host, l.host);
    PlaceChild(m_web, l.web);
    // The web pane keeps the lower area if it is showing; otherwise the host is shown, so that the
    // area is not left blank.
    if (IsWnd(m_host) && IsWnd(m_web) && !m_web.IsWindowVisible()) m_host.ShowWindow(SW_SHOW);
    return 1;
}

LRESULT CDlgSpotMarket::OnSpotPage(WPARAM wParam, LPARAM lParam) {
    Layout(static_cast<int>(wParam), static_cast<int>(lParam));
    return 1;
}

LRESULT CDlgSpotMarket::OnSymbolText(WPARAM, LPARAM lParam) {
    // The arrangement changes before the text is looked at, so a null or empty text still switches
    // the page but leaves the browser where it was. An empty text is freed all the same, so the
    // sender must allocate it with new[].
    Layout(0, 1);
    char* text = reinterpret_cast<char*>(lParam);
    if (text) {
        if (*text && IsWnd(m_web.m_browser)) {
            m_web.Navigate(text);
            Invalidate();
        }
        delete[] text;  // the chart's, ours from the post on
    }
    return 0;
}

LRESULT CDlgSpotMarket::OnSkinChanged(WPARAM, LPARAM) {
    Invalidate(TRUE);
    if (m_quoteTable && IsWnd(*m_quoteTable)) m_quoteTable->PostMessage(WM_SKIN_CHANGED, 0, 0);
    if (m_chart && IsWnd(*m_chart)) m_chart->PostMessage(WM_SKIN_CHANGED, 0, 0);
    return 1;
}

BOOL CDlgSpotMarket::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (id == 30996) {
        // A host already on view leaves everything alone, including a dragged split; only a
        // missing or hidden one calls for a new layout.
        if (!IsWnd(m_host) || !m_host.IsWindowVisible()) Layout(0, 0);
        return TRUE;
    }
    // Here the id is the mode itself: command 3 calls Layout(3, 0). A control's notification
    // carries its window handle in lParam, so the zero test lets those through to the base class.
    if (id >= 0 && id <= 5 && lParam == 0) {
        Layout(id, 0);
        return TRUE;
    }
    if (id >= 26368 && id <= 30208) {
        // Ids in this range that the chart does not take, or that come while there is no chart,
        // are swallowed here and do not reach the base class.
        if (IsSpotChartCommand(id) && m_chart && IsWnd(*m_chart) && s_chartCommand) s_chartCommand(m_chart.get(), id);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CDlgSpotMarket::OnEraseBkgnd(CDC* dc) { return EraseWithThemeBackground(this, dc); }
