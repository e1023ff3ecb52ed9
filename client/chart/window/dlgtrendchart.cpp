/*
 * Runs the chart window as a shell around an analysis panel: window messages become calls on
 * m_panel, which holds the symbol and the view and draws them. A new symbol arrives as a
 * twelve-byte record in m_symbolKey, and ApplySymbol exchanges it for the engine's record; while
 * m_symbolPending is set, the 50 ms timer tries again. Actions that may switch the view end in
 * FollowView, which takes the drawing tools back when the K-line view comes to the front. Callers
 * that know only a window handle find the pane by a fresh lookup each time, so a destroyed pane is
 * simply not found.
 */
#include "dlgtrendchart.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "chart_context.h"
#include "clientcommon.h"
#include "chartpaneaccess.h"
#include "gdi_chart_canvas.h"
#include "gdipaint.h"
#include "klinebinding.h"
#include "metalchartpane.h"
#include "metalchartregistry.h"

namespace {
// Size of both the allocation and the copy in OnShowSymbol. Places that need only the code copy 11
// bytes and leave out the last one, which holds the decimals.
const int kKeyBytes = 12;
const unsigned WM_SHOW_SYMBOL_MSG = 1026, WM_QUOTE_PACKET_MSG = 1025, WM_SKIN_CHANGED_MSG = 4534,
               WM_RESET_DRAWTOOL_MSG = 4532;

// Posts instead of sending, so the calling handler finishes before the main window acts. Without a
// main window the message is dropped.
void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* main = AfxGetMainWnd();
    if (main && main->GetSafeHwnd()) ::PostMessageA(main->GetSafeHwnd(), message, wParam, lParam);
}

// A result other than 0 only says that the message was queued, not that the tool has been reset.
LRESULT PostResetDrawTool() {
    HWND client = MainClientWindow();
    return client ? ::PostMessageA(client, WM_RESET_DRAWTOOL_MSG, 0, 0) : 0;
}

// Null for a null handle, for a window with no permanent object and for one of another class, so
// callers need just this one check.
CDlgTrendChart* PaneOf(yavos::WindowHandle wnd) {
    return wnd ? dynamic_cast<CDlgTrendChart*>(CWnd::FromHandlePermanent(static_cast<HWND>(wnd))) : nullptr;
}

// The client core reaches the registered pane through this (quick input's indicators, the
// check that a symbol is already shown).
class CPaneAccess : public IChartPaneAccess {
public:
    // The buffer is cleared first, so a missing pane or key gives an empty string. Only 11 bytes
    // are copied, and the twelfth stays 0 as the terminator.
    void CurrentCode(yavos::WindowHandle wnd, char code[12]) override {
        std::memset(code, 0, 12);
        if (CDlgTrendChart* pane = PaneOf(wnd))
            if (pane->m_symbolKey) std::memcpy(code, pane->m_symbolKey, 11);
    }
    int Mode(yavos::WindowHandle wnd) override {
        CDlgTrendChart* pane = PaneOf(wnd);
        return pane ? pane->m_panel.m_mode : 0;
    }
    void SelectHistory(yavos::WindowHandle wnd) override {
        if (CDlgTrendChart* pane = PaneOf(wnd)) pane->ShowHistoryView();
    }
    void SetPaneIndicator(yavos::WindowHandle wnd, const char* name) override {
        if (CDlgTrendChart* pane = PaneOf(wnd)) pane->SetPaneIndicator(name);
    }
    void Repaint(yavos::WindowHandle wnd) override {
        if (CDlgTrendChart* pane = PaneOf(wnd))
            if (pane->GetSafeHwnd())
                ::RedrawWindow(pane->GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
};
// Holds no state and lives as long as the program, so the pointer given out in OnInitDialog stays
// valid after a pane is gone; PaneOf then finds nothing.
CPaneAccess g_paneAccess;

// Catches the panel's answer to an update query: m_state stays -1 unless the panel calls Enable,
// which makes it 0 or 1.
class CStateQuery : public IChartCmdUI {
public:
    explicit CStateQuery(int id) : m_id(id) {}
    int GetId() const override { return m_id; }
    void Enable(int on) override { m_state = on ? 1 : 0; }
    int m_id;
    int m_state = -1;
};
}  // namespace

// WM_CONTEXTMENU is mapped as a raw message, so its handler can unpack the coordinates itself and
// return the panel's result.
BEGIN_MESSAGE_MAP(CDlgTrendChart, CDialog)
    ON_WM_SIZE()
    ON_MESSAGE(WM_QUOTE_PACKET_MSG, &CDlgTrendChart::OnQuotePacket)
    ON_MESSAGE(WM_SHOW_SYMBOL_MSG, &CDlgTrendChart::OnShowSymbol)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(WM_CONTEXTMENU, &CDlgTrendChart::OnContextMenuMessage)
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_MESSAGE(WM_SKIN_CHANGED_MSG, &CDlgTrendChart::OnSkinChanged)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgTrendChart::CDlgTrendChart() : CDialog(IDD) {}

// The window must go while this is still a CDlgTrendChart. Left to the base destructor, OnDestroy
// of this class would no longer run, and the timers and the registration would not be undone.
CDlgTrendChart::~CDlgTrendChart() {
    if (m_hWnd) DestroyWindow();
    delete[] m_symbolKey;
    m_symbolKey = nullptr;
    ReleaseButtons();
}

// The order matters: the key is filled before ApplySymbol reads it, and the view is selected
// before the symbol is set, because SetSymbol requests data for the view in front. FollowView
// comes last to record the starting mode.
BOOL CDlgTrendChart::OnInitDialog() {
    CDialog::OnInitDialog();
    RegisterMetalsChart(GetSafeHwnd());
    m_registered = true;
    SetChartPaneAccess(&g_paneAccess);
    m_cursorTimer = SetTimer(TIMER_CURSOR, 50, nullptr);
    m_slowTimer = SetTimer(TIMER_SLOW, 500, nullptr);
    // Set before the first ApplySymbol, which clears it only on success; if the symbol table is
    // not ready yet, OnTimer carries on.
    m_symbolPending = 1;
    delete[] m_symbolKey;
    m_symbolKey = new char[kKeyBytes];
    StartupSymbolKey(m_symbolKey);
    // The pane may be made with its page, before the program's context knows its folder: the
    // indicator panes are read from there now, before the first symbol sizes its history.
    m_panel.m_kline.FollowProgramFolder();
    // Likewise the drawing tools: the K-line object bound them when it was made, perhaps before
    // the process had loaded them.
    if (!ChartGraphoro()) SetChartGraphoro(ProcessGraphoro());
    m_panel.m_kline.BindGraphoro();
    m_panel.BuildTypeTabs();
    m_panel.SelectView(0, 0);
    ApplySymbol();
    BuildButtons();
    FollowView();
    return TRUE;
}

// Runs while the handle still exists, which KillTimer and the registry need. The flags are reset
// so that nothing is undone twice.
void CDlgTrendChart::OnDestroy() {
    if (m_cursorTimer) KillTimer(m_cursorTimer);
    if (m_slowTimer) KillTimer(m_slowTimer);
    m_cursorTimer = m_slowTimer = 0;
    // Nothing may reach this window through the registry once it is gone.
    if (m_registered) UnregisterMetalsChart(GetSafeHwnd());
    m_registered = false;
    CDialog::OnDestroy();
}

// The picture number counts from 1: the command CMD_TOOL_FIRST loads DrawTool1.png, CMD_TOOL_FIRST
// + 6 loads DrawTool7.png. Each button owns its image.
void CDlgTrendChart::BuildButtons() {
    ReleaseButtons();
    m_periodButtons = BuildPeriodButtons();
    m_selectedPeriod = -1;
    m_toolButtons = BuildToolButtons();
    const CString folder = CClientCommon::Instance()->GetInterfaceFolder();
    for (SChartButton& b : m_toolButtons) {
        CString path;
        path.Format("%sDrawTool\\DrawTool%d.png", (const char*)folder, b.command - CMD_TOOL_FIRST + 1);
        // A picture that cannot be read leaves the button without one.
        b.image.reset(yavui::LoadImageFile(path));
    }
    // -1 means no button, the same value ChartButtonAt gives for a miss.
    m_pressedTool = -1;
}

void CDlgTrendChart::ReleaseButtons() {
    m_periodButtons.clear();
    m_toolButtons.clear();
}

// The analysis panel reads a whole symbol record; the key holds only its first twelve bytes,
// so the record comes from the chart engine's table. A code it does not know waits for the
// next try.
void CDlgTrendChart::ApplySymbol() {
    if (!m_symbolKey) return;
    IChartContext* ctx = ChartContext();
    char code[12] = {};
    // Leaving out the twelfth byte keeps code[11] at 0; with the decimals copied there, an
    // eleven-character code would run on past its end.
    std::memcpy(code, m_symbolKey, 11);
    SSymbolInfo* symbol = ctx ? ctx->FindSymbol(code) : nullptr;
    // Returning here leaves m_symbolPending set, and that is what triggers the next try.
    if (!symbol) return;
    m_panel.SetSymbol(symbol);
    m_symbolPending = 0;
}

// The K-line object is made current before it is bound, and the symbol is named last, once this
// pane's callbacks are in place. With no symbol in the panel that last step is left out.
void CDlgTrendChart::BindGraphoro() {
    if (!ChartGraphoro()) SetChartGraphoro(ProcessGraphoro());
    m_panel.m_kline.MakeCurrent();
    m_panel.m_kline.BindGraphoro();
    if (m_panel.m_symbol) GraphoroSetCurSymbol(CodeOf(m_panel.m_symbol->code));
}

// Graphoro keeps one set of callbacks for the process: whichever chart bound last is served.
// The K-line view coming to the front takes them back for this pane.
void CDlgTrendChart::FollowView() {
    const int mode = m_panel.m_mode;
    // Binds only on the change into the K-line view. Going from time-share to K-line binds once; a
    // second call finds m_shownMode equal to the mode and does nothing, so calling this after any
    // action is cheap.
    if (mode == CAnalisysObj::kModeHistory && m_shownMode != mode) BindGraphoro();
    m_shownMode = mode;
}

// RDW_UPDATENOW runs OnPaint before this returns, so do not call it while holding m_lock.
void CDlgTrendChart::RedrawNow() {
    if (GetSafeHwnd()) ::RedrawWindow(GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Moves by list position from the current code, 1 forward and -1 back. The pane's own key is not
// changed here.
void CDlgTrendChart::Step(int step) {
    if (step == 0 || !m_symbolKey) return;
    char code[12] = {};
    std::memcpy(code, m_symbolKey, 11);
    StepQuoteListSymbol(code, step);
}

// Sees a key before it is dispatched. Returning TRUE ends its way here; cases that break go on to
// the base class and are dispatched normally if that does not take them.
BOOL CDlgTrendChart::PreTranslateMessage(MSG* pMsg) {
    const unsigned key = static_cast<unsigned>(pMsg->wParam);
    switch (MetalChartKeyAction(pMsg->message, key)) {
    case MetalKeyAction::Swallow: return TRUE;
    // Handled here and swallowed: the key must not reach WM_KEYDOWN and step a second time.
    case MetalKeyAction::StepNext: Step(1); return TRUE;
    case MetalKeyAction::StepPrevious: Step(-1); return TRUE;
    case MetalKeyAction::PanelKey:
        if (m_panel.OnKeyDown(static_cast<int>(key))) RedrawNow();
        FollowView();
        // The key is not dispatched again (the panel has had it), but its character still
        // comes: a letter or digit typed here opens the main window's quick input.
        if (pMsg->message == WM_KEYDOWN) {
            ::TranslateMessage(pMsg);
            return TRUE;
        }
        // A panel key that came in a message other than WM_KEYDOWN still goes the normal way.
        break;
    case MetalKeyAction::ForwardChar: PostToMainWindow(WM_CHAR, key, 0x10000); break;
    case MetalKeyAction::Pass: break;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// Takes the keys that PreTranslateMessage let through. Step and panel keys it has handled as
// WM_KEYDOWN do not arrive from the message loop, so they count once.
void CDlgTrendChart::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    CDialog::OnKeyDown(key, repeat, flags);
    const int step = SymbolStepOfKey(key);
    if (step) Step(step);
    else if (m_panel.OnKeyDown(static_cast<int>(key))) RedrawNow();
    FollowView();
}

// Symbol steps are answered first and do not reach the panel. For the rest, the mode is tested
// after the panel has run the command, so a period button lights up only if the K-line view is in
// front by then.
LRESULT CDlgTrendChart::OnChartCommand(int command) {
    if (const int step = SymbolStepOfCommand(command)) {
        Step(step);
        return 1;
    }
    const LRESULT result = m_panel.OnCommand(command);
    FollowView();
    if (m_panel.m_mode == CAnalisysObj::kModeHistory && command >= CMD_PERIOD_FIRST && command <= CMD_PERIOD_LAST)
        m_selectedPeriod = command;
    // The reset returns the result of the post in place of the panel's.
    if (command == CMD_TOOL_RESET) {
        m_pressedTool = -1;
        return PostResetDrawTool();
    }
    return result;
}

int CDlgTrendChart::CommandState(int command) {
    CStateQuery query(command);
    m_panel.OnUpdateCmdUI(&query);
    return query.m_state;
}

// A waiting symbol is applied first, because the second argument of SelectView requests data and
// is 1 only if the panel has a symbol. The period is read afterwards, so the lit button matches
// what the K-line object holds.
void CDlgTrendChart::ShowHistoryView() {
    if (m_symbolPending) ApplySymbol();
    m_panel.SelectView(1, m_panel.m_symbol ? 1 : 0);
    FollowView();
    m_selectedPeriod = m_panel.m_kline.m_periodCmd;
}

void CDlgTrendChart::SetPaneIndicator(const char* name) {
    m_panel.m_kline.SetPaneIndicator(name);
}

// May arrive while the window is being created, before OnInitDialog; m_panel already exists then.
// The next timer tick repaints.
void CDlgTrendChart::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    m_panel.SetRect(0, 0, cx, cy);
}

// wParam is the packet's address, which must stay valid until this returns. The inner block frees
// the lock before RedrawNow, which paints at once and would otherwise hold it for the whole
// picture.
LRESULT CDlgTrendChart::OnQuotePacket(WPARAM wParam, LPARAM lParam) {
    int changed;
    {
        CSingleLock hold(&m_lock, TRUE);
        changed = m_panel.OnPacket(reinterpret_cast<const void*>(wParam), static_cast<int>(lParam));
    }
    if (changed) RedrawNow();
    return 1;
}

// lParam picks the view: 0 keeps the present one, 16 selects view 0, and another value such as 5
// selects view 1, the K-line. The record must have twelve readable bytes. Before OnInitDialog has
// made the key, the call returns 0 and changes nothing.
LRESULT CDlgTrendChart::OnShowSymbol(WPARAM wParam, LPARAM lParam) {
    const char* record = reinterpret_cast<const char*>(wParam);
    if (!record || !m_symbolKey) return 0;
    std::memcpy(m_symbolKey, record, kKeyBytes);
    m_symbolPending = 1;
    // The view switches without asking: SetSymbol asks for the new symbol's data in it.
    if (lParam != 0) m_panel.SelectView(lParam != 16 ? 1 : 0, 0);
    ApplySymbol();
    FollowView();
    // In the time-share view too: the K-line view shows the right button when it comes back.
    if (m_selectedPeriod != m_panel.m_kline.m_periodCmd) m_selectedPeriod = m_panel.m_kline.m_periodCmd;
    return 1;
}

void CDlgTrendChart::OnTimer(UINT_PTR id) {
    CDialog::OnTimer(id);
    if (id != TIMER_CURSOR) return;
    CPoint p;
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    // Polling also notices a cursor that has left the window, where no mouse messages arrive.
    // m_lastCursor is shared with OnMouseMove, so one position is not handled twice.
    if (p != m_lastCursor) {
        m_lastCursor = p;
        m_panel.OnMouseMove(p.x, p.y);
    }
    // Requests a repaint on each tick, moved cursor or not, so changes that did not ask for one
    // show within about 50 ms.
    Invalidate(FALSE);
    if (m_symbolPending) ApplySymbol();
}

void CDlgTrendChart::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    LayoutChartButtons(m_periodButtons, m_toolButtons, client);
    // An empty client area is raised to 1 x 1, since a bitmap section of size 0 cannot be created.
    const int w = client.Width() > 0 ? client.Width() : 1, h = client.Height() > 0 ? client.Height() : 1;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    // A negative height puts the top row first in memory.
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so the fill below covers the bitmap exactly: 800 x 600 is
    // 480000 values.
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC memory = ::CreateCompatibleDC(dc.GetSafeHdc());
    // One of the two may have succeeded, so each is freed on its own. The CPaintDC has already
    // validated the window, and the next tick tries again.
    if (!bitmap || !memory) {
        if (bitmap) ::DeleteObject(bitmap);
        if (memory) ::DeleteDC(memory);
        return;
    }
    // The old bitmap is kept to be selected back, because a bitmap cannot be deleted while a
    // device context holds it.
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    // Opaque black written straight into the bitmap: GDI+'s anti-aliased fill of the whole pane
    // costs tens of milliseconds, as much as the 50-ms repaint allows.
    std::fill_n(static_cast<uint32_t*>(bits), static_cast<size_t>(w) * static_cast<size_t>(h), 0xFF000000u);
    {
        // The canvas, like the Graphics below, has its own block, so it is gone before the device
        // context it draws on is copied from and deleted.
        CGdiChartCanvas canvas(memory);
        m_panel.Draw(&canvas);
    }
    if (m_panel.m_mode == CAnalisysObj::kModeHistory) {
        Gdiplus::Graphics g(memory);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        for (const SChartButton& b : m_periodButtons) DrawInfoBox(g, b, m_selectedPeriod);
        for (const SChartButton& b : m_toolButtons) DrawInfoBox(g, b, m_pressedTool);
    }
    ::BitBlt(dc.GetSafeHdc(), 0, 0, w, h, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}

// OnPaint covers the whole client area, so claiming the erase as done avoids a flash of background
// before each picture.
BOOL CDlgTrendChart::OnEraseBkgnd(CDC*) { return TRUE; }

void CDlgTrendChart::OnMouseMove(UINT flags, CPoint point) {
    if (point != m_lastCursor) {
        m_lastCursor = point;
        m_panel.OnMouseMove(point.x, point.y);
        RedrawNow();
    }
    CDialog::OnMouseMove(flags, point);
}

void CDlgTrendChart::OnLButtonDown(UINT flags, CPoint point) {
    SetFocus();
    CDialog::OnLButtonDown(flags, point);
    // Laid out again here because the window may have changed size since the last paint.
    LayoutChartButtons(m_periodButtons, m_toolButtons, [this] {
        CRect c;
        GetClientRect(&c);
        return c;
    }());
    const int period = ChartButtonAt(m_periodButtons, point);
    if (period != -1) {
        m_selectedPeriod = period;
        // Goes to the main window as a menu command would, instead of being carried out here; only
        // the highlight changes at once.
        PostToMainWindow(WM_COMMAND, period, 0);
        return;
    }
    const int tool = ChartButtonAt(m_toolButtons, point);
    if (tool != -1) {
        m_pressedTool = tool;
        PostToMainWindow(WM_COMMAND, tool, 0);
        return;
    }
    // When the panel answers 2 and the K-line view is in front, the day button is lit.
    if (m_panel.OnLButtonDown(point.x, point.y) == 2 && m_panel.m_mode == CAnalisysObj::kModeHistory)
        m_selectedPeriod = CMD_PERIOD_DAY;
    FollowView();
}

// A release over a button is kept from the panel, so the tool just picked stays pressed. When the
// panel reports a release as handled, the tool is let go and the client window is told.
void CDlgTrendChart::OnLButtonUp(UINT flags, CPoint point) {
    const bool onButton = ChartButtonAt(m_periodButtons, point) != -1 || ChartButtonAt(m_toolButtons, point) != -1;
    if (!onButton && m_panel.OnLButtonUp(point.x, point.y)) {
        m_pressedTool = -1;
        Invalidate(TRUE);
        PostResetDrawTool();
    }
    CDialog::OnLButtonUp(flags, point);
}

void CDlgTrendChart::OnLButtonDblClk(UINT flags, CPoint point) {
    CDialog::OnLButtonDblClk(flags, point);
    if (m_panel.HitTest(point.x, point.y)) m_panel.OnLButtonDblClk(point.x, point.y);
    FollowView();
}

// The casts to short keep the sign of screen coordinates left of or above the main monitor: a low
// word of 65336 means -200. A menu opened from the keyboard arrives as -1, -1.
LRESULT CDlgTrendChart::OnContextMenuMessage(WPARAM, LPARAM lParam) {
    const LRESULT result = m_panel.OnContextMenu(GetSafeHwnd(), (short)LOWORD(lParam), (short)HIWORD(lParam));
    FollowView();
    return result;
}

BOOL CDlgTrendChart::OnMouseWheel(UINT flags, short delta, CPoint point) {
    Step(SymbolStepOfWheel(delta));
    return CDialog::OnMouseWheel(flags, delta, point);
}

LRESULT CDlgTrendChart::OnSkinChanged(WPARAM, LPARAM) {
    Invalidate(TRUE);
    return 1;
}

// The caller owns the object, which has no window yet; its destructor destroys one that was
// created later.
std::unique_ptr<CDialog> NewMetalsChartPane() { return std::unique_ptr<CDialog>(new CDlgTrendChart); }

void BindMetalsChartGraphoro() {
    HWND wnd = MetalsChartWindow();
    if (auto* chart = wnd ? dynamic_cast<CDlgTrendChart*>(CWnd::FromHandlePermanent(wnd)) : nullptr) chart->BindGraphoro();
}

LRESULT MetalsChartCommand(CWnd* pane, int command) {
    auto* chart = dynamic_cast<CDlgTrendChart*>(pane);
    return chart ? chart->OnChartCommand(command) : 0;
}

// -1 for another kind of pane reads the same as a command the panel left unchanged.
int MetalsChartCommandState(CWnd* pane, int command) {
    auto* chart = dynamic_cast<CDlgTrendChart*>(pane);
    return chart ? chart->CommandState(command) : -1;
}
