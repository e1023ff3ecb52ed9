/*
 * Puts the spot chart into a dialog: m_model keeps the chart's state, m_interaction decides what
 * input does, and the window forwards messages to them and paints the result. CSeams is their way
 * back, giving them focus, capture, the web pane, the parent window and the Graphoro functions.
 * Catalogue replies go to the model, which OnInitDialog attaches as handler under this window's
 * handle. What OnInitDialog registers or lends, OnDestroy takes back before the window is gone,
 * and the destructor relies on that order.
 */
#include "dlgtrendchart_d.h"

#include <cstring>

#include "clientpublic.h"
#include "gdipaint.h"
#include "spotchartcallbacks.h"
#include "spotchartlayout.h"

// One object serves both as the model's host and as the interaction's window. It keeps a reference
// to the dialog, so it must not outlive it, and many calls check the handle because the dialog may
// have no window.
class CDlgTrendChart_D::CSeams : public CQuoteCatalogHost, public ISpotChartWindow {
public:
    explicit CSeams(CDlgTrendChart_D& dlg) : dlg_(dlg) {}

    void SetCurSymbol(const CString& code) override {
        const SGraphoroApi* g = Graphoro();
        if (g == nullptr || g->SetCurSymbol == nullptr || code.IsEmpty()) return;
        wchar_t wide[64] = {};
        // The length -1 converts the terminator too, so up to 62 characters fit into the 63
        // allowed. A longer code makes the conversion return 0, and the symbol is then left alone
        // instead of being set cut short.
        if (::MultiByteToWideChar(CP_THREAD_ACP, 0, code, -1, wide, 63) > 0) g->SetCurSymbol(wide);
    }
    void Redraw() override { dlg_.Redraw(); }

    void TakeFocus() override {
        if (dlg_.GetSafeHwnd()) dlg_.SetFocus();
    }
    // confineTo is in client coordinates, while ClipCursor wants screen ones, so a copy is
    // converted. With null the mouse is captured but neither confined nor given the sizing cursor.
    void BeginCapture(const CRect* confineTo) override {
        if (!dlg_.GetSafeHwnd()) return;
        if (confineTo != nullptr) {
            CRect screen = *confineTo;
            dlg_.ClientToScreen(&screen);
            ::ClipCursor(&screen);
            ShowSizeCursor();
        }
        dlg_.m_capturing = true;
        dlg_.SetCapture();
    }
    // The flag is cleared first because ::ReleaseCapture sends WM_CAPTURECHANGED at once, and
    // OnCaptureChanged may lead back here. The clip is lifted in all cases, but the capture is
    // released only if this window still holds it.
    void ReleaseCapture() override {
        const bool mine = dlg_.m_capturing;
        dlg_.m_capturing = false;
        ::ClipCursor(nullptr);
        if (mine && ::GetCapture() == dlg_.GetSafeHwnd()) ::ReleaseCapture();
        ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    }
    void ShowSizeCursor() override { ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE)); }
    void RequestSymbolList(const SChartListKey& key) override { CQuoteCatalog::Instance()->RequestSymbolList(key); }
    CString HotKeyUrl(int key) override {
        CPublic* context = CQuoteCatalog::Instance()->Context();
        return context != nullptr ? context->GetHotKeyUrl(key) : CString();
    }
    // An empty url shows the page already loaded. The pane is fitted to the client area each time,
    // as it is created with no size.
    void ShowWebPane(const CString& url) override {
        CHtmlShow& web = dlg_.m_webPane;
        if (!web.GetSafeHwnd()) return;
        if (!url.IsEmpty()) web.Navigate2(url);
        CRect client;
        dlg_.GetClientRect(&client);
        web.MoveWindow(&client);
        web.ShowWindow(SW_SHOW);
    }
    // Going to about:blank ends the page instead of leaving it running out of sight; the test
    // saves a second navigation when it is blank already.
    void HideWebPane() override {
        CHtmlShow& web = dlg_.m_webPane;
        if (!web.GetSafeHwnd()) return;
        if (web.GetLocationURL() != "about:blank") web.Navigate2("about:blank");
        web.ShowWindow(SW_HIDE);
    }
    // true only means the message was queued. It is read later, so the parameters must not point
    // to anything that ends with the caller.
    bool PostToParent(unsigned msg, uintptr_t wParam, intptr_t lParam) override {
        CWnd* parent = dlg_.GetSafeHwnd() ? dlg_.GetParent() : nullptr;
        return parent != nullptr && parent->GetSafeHwnd() &&
               ::PostMessageA(parent->GetSafeHwnd(), msg, (WPARAM)wParam, (LPARAM)lParam) != 0;
    }
    // Points into the context, so it is fetched anew for each use and is null without one. Single
    // functions in it may be null as well, which is why callers test those they use.
    const SGraphoroApi* Graphoro() override {
        CPublic* context = CQuoteCatalog::Instance()->Context();
        return context != nullptr ? &context->m_graphoro : nullptr;
    }
    // This is the address of the dialog object, not a window handle. It passes through void*, so
    // the receiver must cast it back to CDlgTrendChart_D* and not straight to a base class.
    void* GraphoroWindow() override { return &dlg_; }

private:
    CDlgTrendChart_D& dlg_;
};

BEGIN_MESSAGE_MAP(CDlgTrendChart_D, CDialog)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_MESSAGE(WM_QUOTE_PACKET, &CDlgTrendChart_D::OnQuotePacket)
    ON_MESSAGE(WM_SPOT_TABLE_RECORD, &CDlgTrendChart_D::OnQuotePacket)
    ON_MESSAGE(WM_SPOT_SELECT_SYMBOL, &CDlgTrendChart_D::OnSpotSelectSymbol)
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(WM_SPOT_QUOTE_DATE, &CDlgTrendChart_D::OnSpotQuoteDate)
    ON_UPDATE_COMMAND_UI_RANGE(SPOT_CMD_RANGE_FIRST, SPOT_CMD_RANGE_LAST, &CDlgTrendChart_D::OnUpdateCommandRange)
    ON_COMMAND_RANGE(SPOT_CMD_RANGE_FIRST, SPOT_CMD_RANGE_LAST, &CDlgTrendChart_D::OnCommandRange)
    ON_WM_KEYDOWN()
    ON_WM_SIZE()
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_CAPTURECHANGED()
    ON_WM_CANCELMODE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgTrendChart_D::CDlgTrendChart_D()
    : CDialog(IDD, nullptr),
      m_seams(new CSeams(*this)),
      m_model(*m_seams),
      m_data(m_model.m_data),
      m_symbolList(m_model.m_symbolList),
      m_lock(m_model.m_lock),
      m_formula(m_model.m_formula),
      m_crossHairOn(m_model.m_crossHairOn),
      m_interaction(m_model, *m_seams, *m_seams),
      m_mousePoint(m_interaction.m_mousePoint),
      m_barDragActive(m_interaction.m_barDragActive),
      m_viewMode(m_model.m_viewMode),
      m_quoteChannel(m_model.m_quoteChannel),
      m_panes(CreateSpotChartPanes()) {
    // The members above build on each other: the seams first, then the model that takes them, then
    // the interaction that takes both. C++ initialises in the order of declaration, so the class
    // has to declare them in that order.
    m_viewMode = SPOT_VIEW_LIST;
}

// Destroying the window first lets OnDestroy take the quote channel back from the trade side while
// the channel still exists; only then may it be freed.
CDlgTrendChart_D::~CDlgTrendChart_D() {
    if (GetSafeHwnd()) DestroyWindow();
    m_quoteChannel.reset();
}

// Null is ignored and the present panes stay, because OnPaint uses m_panes without a check.
void CDlgTrendChart_D::SetPanes(std::unique_ptr<ISpotChartPanes> panes) {
    if (panes) m_panes = std::move(panes);
}

namespace {
// The drawing tools' callbacks reach the chart through the registry, never a kept pointer.
const SSpotChartData* LocateSpotChart() {
    // Each step can end in null: no context, nothing registered, a handle that is no longer a
    // window, or an object of another class. The callbacks must expect null.
    CPublic* context = CQuoteCatalog::Instance()->Context();
    HWND wnd = context != nullptr ? static_cast<HWND>(context->FindWindow(WNDKIND_TRENDCHART_D, WNDGROUP_LOOKUP)) : nullptr;
    if (wnd == nullptr || !::IsWindow(wnd)) return nullptr;
    auto* dlg = dynamic_cast<CDlgTrendChart_D*>(CWnd::FromHandlePermanent(wnd));
    return dlg != nullptr ? &dlg->m_data : nullptr;
}
}  // namespace

// The locator is set before the callbacks are bound, so they can find the data as soon as they are
// called. The symbol follows last, and only if there is one.
void CDlgTrendChart_D::BindGraphoro() {
    spotcb::SetDataLocator(LocateSpotChart);
    const SGraphoroApi* api = m_seams->Graphoro();
    if (api == nullptr) return;
    spotcb::BindCallbacks(*api);
    if (!m_data.symbol.code.IsEmpty()) m_seams->SetCurSymbol(m_data.symbol.code);
}

BOOL CDlgTrendChart_D::OnInitDialog() {
    CDialog::OnInitDialog();
    CPublic* context = CQuoteCatalog::Instance()->Context();
    if (context != nullptr) {
        context->RegisterWindow(GetSafeHwnd(), WNDKIND_TRENDCHART_D, WNDGROUP_LOOKUP);
        m_registered = true;
    }
    // The model itself is the handler, and the window handle is the key by which OnDestroy
    // detaches it.
    CQuoteCatalog::Instance()->AttachHandler(GetSafeHwnd(), &m_model);

    m_data.ResetChartData();
    m_symbolList.ResetSymbolList();
    // Comes after the reset of the list, so the columns are set up on the cleared state.
    InitSymbolListColumns(m_symbolList);
    BuildSidePanelTabs(m_data.sidePanelTabs);
    m_data.paneNames = {"MA", "VOL", "MACD"};
    m_data.indicatorTabs.clear();
    // The first entry is a disabled caption with id 0; the other five are the choices, with ids
    // 101 to 105.
    const struct {
        int enabled, id;
        const char* text;
    } tabs[] = {{0, 0, "指标"}, {1, 101, "MACD"}, {1, 102, "RSI"}, {1, 103, "DMI"}, {1, 104, "WR"}, {1, 105, "KDJ"}};
    for (const auto& t : tabs) {
        SIndicatorTab tab;
        tab.enabled = t.enabled;
        tab.id = t.id;
        tab.text = t.text;
        m_data.indicatorTabs.push_back(tab);
    }
    // 101 is the MACD tab above, which agrees with the third pane name.
    m_data.indicatorId = 101;
    if (m_quoteChannel) {
        // The window is filled in before the channel is handed out, so the trade side does not
        // receive it without one. m_channelLent records that it has to be taken back.
        m_quoteChannel->chartWindow = GetSafeHwnd();
        if (context != nullptr) {
            context->m_trade.RegQuoteDateChannel(m_quoteChannel.get(), 0);
            m_channelLent = true;
        }
    }
    // Created hidden and with no size. If this fails the dialog still opens, and the code that
    // uses the pane checks its handle first.
    if (m_webPane.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 0, 0), this, IDC_WEB_PANE)) {
        m_webPane.Navigate2("about:blank");
        m_webPane.ShowWindow(SW_HIDE);
    }
    BuildViewTabs(m_data.viewTabs);
    return TRUE;
}

void CDlgTrendChart_D::OnDestroy() {
    // First, while the handle is still valid: releasing a drag compares it with the window that
    // holds the capture.
    ReleaseDrag();
    // Nothing may reach this window through the registry once it is gone.
    if (m_registered) {
        if (CPublic* context = CQuoteCatalog::Instance()->Context())
            context->UnregisterWindow(GetSafeHwnd(), WNDKIND_TRENDCHART_D, WNDGROUP_LOOKUP);
        m_registered = false;
    }
    CQuoteCatalog::Instance()->DetachHandler(GetSafeHwnd());
    // Trade's ticket keeps the channel's address and reads it on a symbol change: it must hold
    // nothing of ours once the chart is gone.
    if (m_channelLent) {
        if (CPublic* context = CQuoteCatalog::Instance()->Context()) context->m_trade.RegQuoteDateChannel(nullptr, 0);
        m_channelLent = false;
    }
    // The channel object lives on until the destructor, so its window must not point at a dead
    // handle.
    if (m_quoteChannel) m_quoteChannel->chartWindow = nullptr;
    CDialog::OnDestroy();
}

BOOL CDlgTrendChart_D::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN) {
        // A key the interaction takes is not translated either, so no WM_CHAR follows it.
        if (m_interaction.DispatchKey(static_cast<int>(pMsg->wParam))) return TRUE;
    } else if (pMsg->message == WM_CHAR) {
        const WPARAM ch = pMsg->wParam;
        // Letters and digits go to the main window as well: 'a' and '7' are posted, '.' is not.
        // Either way the message continues to the base class.
        if ((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
            CWnd* main = AfxGetMainWnd();
            if (main != nullptr && main->GetSafeHwnd()) ::PostMessageA(main->GetSafeHwnd(), WM_CHAR, ch, 0x20000);
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// Only marks the picture stale: the paint comes once the queue is empty, so a burst of
// packets (the venue pushes every 50-150 ms) costs one paint instead of one per packet, and
// the packets behind them never wait on a picture nobody sees.
void CDlgTrendChart_D::Redraw() {
    if (!GetSafeHwnd()) return;
    // FALSE keeps the old picture on screen until the new one covers it.
    Invalidate(FALSE);
}

void CDlgTrendChart_D::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    HDC memory = ::CreateCompatibleDC(dc.GetSafeHdc());
    // Made from the paint context, because a new memory context holds a monochrome bitmap and
    // would give a black and white one. The size is at least 1 x 1 when the client area is empty.
    HBITMAP bitmap = ::CreateCompatibleBitmap(dc.GetSafeHdc(), client.Width() > 0 ? client.Width() : 1,
                                              client.Height() > 0 ? client.Height() : 1);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    if (m_viewMode == SPOT_VIEW_KLINE && m_crossHairOn) {
        // The read-out follows the cursor itself, not only the last mouse message: a cursor
        // that left the bars shows no bar at the next paint.
        CPoint cursor;
        if (::GetCursorPos(&cursor)) {
            ScreenToClient(&cursor);
            m_mousePoint = cursor;
        }
    }
    {
        // The block ends the Graphics object before Graphoro draws on the same device context.
        Gdiplus::Graphics g(memory);
        CSpotChartPainter painter(m_model, *m_panes);
        painter.PaintChart(g, client, m_crossHairOn, m_mousePoint);
    }
    const SGraphoroApi* graphoro = m_seams->Graphoro();
    if (m_viewMode == SPOT_VIEW_KLINE && graphoro != nullptr && graphoro->Draw != nullptr) {
        // Graphoro draws on the framework's device context of the picture.
        CDC* picture = CDC::FromHandle(memory);
        // Runs after the painter, so the user's drawings lie over the chart and are part of the
        // picture before it is copied to the screen.
        graphoro->Draw(picture);
    }
    ::BitBlt(dc.GetSafeHdc(), 0, 0, client.Width(), client.Height(), memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}

BOOL CDlgTrendChart_D::OnEraseBkgnd(CDC*) { return TRUE; }

void CDlgTrendChart_D::OnTimer(UINT_PTR nIDEvent) { CDialog::OnTimer(nIDEvent); }

// Answers both packet messages without touching the chart; the model takes its data as the
// catalogue's handler.
LRESULT CDlgTrendChart_D::OnQuotePacket(WPARAM, LPARAM) { return 1; }

// lParam is passed on as a text pointer, so the sender must keep the text alive until the call
// returns.
LRESULT CDlgTrendChart_D::OnSpotSelectSymbol(WPARAM, LPARAM lParam) {
    return m_model.OnSpotSelectSymbol(reinterpret_cast<const char*>(lParam));
}

LRESULT CDlgTrendChart_D::OnSpotQuoteDate(WPARAM wParam, LPARAM lParam) {
    return m_model.OnSpotQuoteDate(static_cast<uintptr_t>(wParam), static_cast<intptr_t>(lParam));
}

void CDlgTrendChart_D::OnMouseMove(UINT nFlags, CPoint point) {
    m_interaction.OnMouseMove(point);
    CDialog::OnMouseMove(nFlags, point);
}

void CDlgTrendChart_D::OnLButtonDown(UINT nFlags, CPoint point) {
    m_interaction.OnLButtonDown(point);
    CDialog::OnLButtonDown(nFlags, point);
}

void CDlgTrendChart_D::OnLButtonUp(UINT nFlags, CPoint point) {
    m_interaction.OnLButtonUp(point);
    CDialog::OnLButtonUp(nFlags, point);
}

void CDlgTrendChart_D::OnLButtonDblClk(UINT nFlags, CPoint point) {
    m_interaction.OnLButtonDblClk(point);
    CDialog::OnLButtonDblClk(nFlags, point);
}

// The base class is not called, so the wheel message is not passed up to the parent window.
BOOL CDlgTrendChart_D::OnMouseWheel(UINT, short zDelta, CPoint) {
    m_interaction.OnMouseWheel(zDelta);
    return TRUE;
}

// Called on destruction, loss of capture and cancelled modes, often with no drag under way, so
// OnCaptureLost has to cope with that.
void CDlgTrendChart_D::ReleaseDrag() { m_interaction.OnCaptureLost(); }

void CDlgTrendChart_D::OnCaptureChanged(CWnd* pWnd) {
    // pWnd is the window gaining the capture, null if there is none. Only when this window takes
    // it again does the drag go on.
    if (pWnd == nullptr || pWnd->GetSafeHwnd() != GetSafeHwnd()) ReleaseDrag();
    CDialog::OnCaptureChanged(pWnd);
}

// Windows sends this when, for example, a message box opens or the window is disabled; a drag must
// not keep the cursor confined then.
void CDlgTrendChart_D::OnCancelMode() {
    ReleaseDrag();
    CDialog::OnCancelMode();
}

namespace {
// Works down the tree: a submenu is filled by a recursive call before it is appended to its
// parent. owned collects the CMenu objects of all levels, so their handles last while the menu is
// on screen.
void AppendMenuItems(CMenu& menu, const std::vector<SChartMenuItem>& items, std::vector<std::unique_ptr<CMenu>>& owned) {
    for (const SChartMenuItem& item : items) {
        if (item.IsSeparator()) {
            menu.AppendMenu(MF_SEPARATOR);
        } else if (!item.children.empty()) {
            std::unique_ptr<CMenu> sub(new CMenu);
            sub->CreatePopupMenu();
            AppendMenuItems(*sub, item.children, owned);
            menu.AppendMenu(MF_POPUP | MF_STRING, (UINT_PTR)sub->GetSafeHmenu(), item.text);
            owned.push_back(std::move(sub));
        } else {
            menu.AppendMenu(MF_STRING, item.id, item.text);
        }
    }
}
}  // namespace

void CDlgTrendChart_D::OnRButtonDown(UINT nFlags, CPoint point) {
    const DWORD pos = ::GetMessagePos();
    // The position belongs to the click being handled, not to where the cursor is now. The casts
    // keep negative coordinates on monitors left of or above the main one.
    const CPoint screen((short)LOWORD(pos), (short)HIWORD(pos));
    std::vector<SChartMenuItem> items;
    // false means there is no menu to show; the message then ends here.
    if (!m_interaction.OnRButtonDown(screen, &items)) return;
    CMenu menu;
    menu.CreatePopupMenu();
    // Destroying the outer menu destroys its submenus too, and so would each CMenu destructor. The
    // objects must therefore be detached before DestroyMenu, or the same handles would be
    // destroyed twice.
    std::vector<std::unique_ptr<CMenu>> submenus;
    AppendMenuItems(menu, items, submenus);
    // The owner receives the chosen command, so it goes to the parent if there is one and
    // otherwise to this window.
    CWnd* owner = GetParent() != nullptr ? GetParent() : this;
    ::TrackPopupMenu(menu.GetSafeHmenu(), TPM_RIGHTBUTTON, screen.x, screen.y, 0, owner->GetSafeHwnd(), nullptr);
    // The submenus go with the menu that holds them.
    for (auto& sub : submenus) sub->Detach();
    menu.DestroyMenu();
    CDialog::OnRButtonDown(nFlags, point);
}

void CDlgTrendChart_D::OnUpdateCommandRange(CCmdUI* pCmdUI) {
    // Only ever disables; for other commands the state is left as the framework has it.
    if (IsCommandReportedDisabled(pCmdUI->m_nID)) pCmdUI->Enable(FALSE);
}

void CDlgTrendChart_D::OnCommandRange(UINT id) { m_interaction.OnCommandRange(id); }

void CDlgTrendChart_D::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { CDialog::OnKeyDown(nChar, nRepCnt, nFlags); }

void CDlgTrendChart_D::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    // The first WM_SIZE can arrive before OnInitDialog has created the web pane. Later it is
    // resized even while hidden.
    if (m_webPane.GetSafeHwnd()) {
        CRect client;
        GetClientRect(&client);
        m_webPane.MoveWindow(&client);
        m_webPane.Invalidate();
    }
}

LRESULT CDlgTrendChart_D::OnNcHitTest(CPoint point) {
    CRect window;
    GetWindowRect(&window);
    // Both values are screen coordinates. With the bottom at 600, y from 592 counts as the lower
    // border and can be dragged, while 591 gets the normal answer.
    if (point.y >= window.bottom - 8) return HTBOTTOM;
    return CDialog::OnNcHitTest(point);
}

void CDlgTrendChart_D::OnNcLButtonDown(UINT nHitTest, CPoint point) {
    if (nHitTest != HTBOTTOM) {
        CDialog::OnNcLButtonDown(nHitTest, point);
        return;
    }
    // The outline drag of the sizing loop; the user's own setting comes back afterwards.
    BOOL fullDrag = FALSE;
    // The setting applies to the whole desktop, so it is read first and put back only if the read
    // worked.
    const BOOL known = ::SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    ::SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, 0, nullptr, 0);
    // Does not return until the user lets go of the border, so restoring the setting and telling
    // the parent come after the sizing.
    SendMessage(WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOM, MAKELPARAM(point.x, point.y));
    if (known) ::SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, fullDrag, nullptr, 0);
    // Sent even if the height ended up the same, so the parent must accept a call without a
    // change.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_PANE_RESIZED, 0, 0);
    Invalidate(TRUE);
}
