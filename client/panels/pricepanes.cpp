/*
 * Routes window messages to the chart objects behind the two quote panes. A message to an inner
 * window first goes through CommonMessage, which handles size, keys and painting; the mouse is
 * left to each window's own WindowProc. Quote packets enter from the other side: the pane receives
 * WM_USER + 1, passes the data to its object through the virtual OnPacket and redraws the inner
 * window. Each pane creates its inner window before it registers for these messages, and
 * unregisters when it closes.
 */
#include "pricepanes.h"

#include <string>

#include "panecontext.h"
#include "dockwheel.h"
#include "chartresource.h"
#include "gdi_chart_canvas.h"
#include "languagetable.h"
#include "mymemdc.h"

namespace {

// UpdateWindow sends WM_PAINT directly, so the object's new state is on screen before this
// returns.
void Redraw(CWnd& w) {
    w.Invalidate(TRUE);
    w.UpdateWindow();
}

BOOL CreateInnerWindow(CWnd& self, CWnd* pane) {
    // Without CS_DBLCLKS the window would get no double-click messages. The null brush leaves the
    // background to the object's own painting.
    const char* cls = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(nullptr, IDC_ARROW), nullptr);
    // Created with no size; AdjustLayout stretches it over the pane.
    return self.CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pane, 4);
}

template <class Draw>
void PaintThrough(CWnd& w, Draw draw) {
    // The order of these three matters: they are destroyed in reverse, so the canvas goes before
    // the DC it draws on, and the paint DC goes last.
    CPaintDC paint(&w);
    CMyMemDC dc(&paint);
    CGdiChartCanvas canvas(dc.GetSafeHdc());
    draw(&canvas);
}

// Digits and ASCII letters typed in a pane go to the main window's keyboard index.
void ForwardChar(WPARAM key, LPARAM flags) {
    const bool letter = (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
    if (!letter) return;
    // The mask keeps the scan code and key flags but clears the repeat count in the low word:
    // 0x001E0001 becomes 0x001E0000.
    if (CWnd* main = PaneCharTarget()) main->SendMessage(WM_CHAR, key, flags & 0xFFFF0000);
}

// What both inner windows do alike with their object: size, keys, painting, erasing and
// typed characters. True when the message was handled, with its result.
template <class Object>
bool CommonMessage(CWnd& w, Object& o, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_SIZE:
        o.SetRect(0, 0, LOWORD(lParam), HIWORD(lParam));
        return false;  // default processing follows
    case WM_KEYDOWN:
        w.DefWindowProc(message, wParam, lParam);
        o.OnKeyDown(static_cast<int>(wParam));
        Redraw(w);
        result = 0;
        return true;
    case WM_PAINT:
        PaintThrough(w, [&o](IChartCanvas* c) { o.Draw(c); });
        result = 0;
        return true;
    case WM_ERASEBKGND:
        // A non-zero result tells Windows the background is done, which avoids a flash before each
        // paint.
        result = 1;
        return true;
    case WM_CHAR:
        w.DefWindowProc(message, wParam, lParam);
        ForwardChar(wParam, lParam);
        result = 0;
        return true;
    default:
        return false;
    }
}

int TrackMenu(HMENU menu, CPoint p, CWnd* owner) {
    // With TPM_RETURNCMD the chosen id comes back as the result and no WM_COMMAND is sent; 0 means
    // the menu was cancelled.
    return ::TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD, p.x, p.y, 0, owner ? owner->GetSafeHwnd() : nullptr,
                            nullptr);
}

// Submenu 2 of the quote menu with the language texts, or null.
HMENU LoadQuoteMenu(HMENU& whole) {
    // The caller must destroy whole, even when the submenu is null; the submenu goes with it and
    // must not be destroyed separately.
    whole = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_CHART_MENU));
    if (!whole) return nullptr;
    HMENU sub = ::GetSubMenu(whole, 2);
    if (sub) CLanguageTable::Instance()->ApplyMenuTexts(2, sub);
    return sub;
}

}  // namespace

// The main window is looked up on each call, so this can be initialised before that window exists.
CWnd* (*PaneCharTarget)() = [] { return AfxGetMainWnd(); };
int (*CPriceListView::s_trackMenu)(HMENU, CPoint, CWnd*) = &TrackMenu;

BOOL CPriceListWnd::CreateIn(CWnd* pane) {
    if (!CreateInnerWindow(*this, pane)) return FALSE;
    m_board.InitColumns();
    return TRUE;
}

LRESULT CPriceListWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (CommonMessage(*this, m_board, message, wParam, lParam, result)) return result;
    // The casts keep the sign: with the mouse captured, a point left of the window arrives as
    // 0xFFFB and must read as -5, not 65531.
    const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        CWnd::WindowProc(message, wParam, lParam);
        // -1 means the point is not on the header, so a header click leaves the selection alone.
        if (m_board.HitHeaderColumn(x, y) == -1) {
            const int row = m_board.RowFromPoint(x, y);
            if (row >= 0) m_board.SetCurSel(row);
        }
        Redraw(*this);
        return 0;
    case WM_LBUTTONDBLCLK:
        CWnd::WindowProc(message, wParam, lParam);
        m_board.OnLButtonDblClk(x, y);
        Redraw(*this);
        return 0;
    case WM_MOUSEWHEEL: {
        // WheelStep works on a copy of the board's scroll state. It can change just what is
        // written back below: the first row and the scroll position.
        SBoardScroll s = {m_board.m_firstRow, m_board.m_rowsPerPage, m_board.GetRowCount(), m_board.m_scrollPos,
                          m_board.m_scrollRange, m_board.m_style};
        // The wheel delta is signed: one notch is 120 or -120.
        WheelStep(s, (short)HIWORD(wParam));
        m_board.m_firstRow = s.firstRow;
        m_board.m_scrollPos = s.pos;
        Redraw(*this);
        break;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CPriceInfoWnd::CreateIn(CWnd* pane) { return CreateInnerWindow(*this, pane); }

LRESULT CPriceInfoWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (CommonMessage(*this, m_cards, message, wParam, lParam, result)) return result;
    const int x = (short)LOWORD(lParam), y = (short)HIWORD(lParam);
    const int flags = static_cast<int>(wParam);
    switch (message) {
    case WM_LBUTTONDOWN:
    // A right press goes to the same object call as a left one. CPriceInfoView::ContextMenu does
    // no hit test of its own and works on the card selected at that time.
    case WM_RBUTTONDOWN:
        if (message == WM_LBUTTONDOWN) CWnd::WindowProc(message, wParam, lParam);
        m_cards.OnLButtonDown(flags, x, y);
        Redraw(*this);
        return 0;
    case WM_LBUTTONDBLCLK:
        CWnd::WindowProc(message, wParam, lParam);
        m_cards.OnLButtonDblClk(flags, x, y);
        Redraw(*this);
        return 0;
    case WM_MOUSEWHEEL:
        // The cards do not scroll themselves; the wheel is passed to the pane.
        if (CWnd* pane = GetParent()) pane->PostMessage(WM_MOUSEWHEEL, wParam, lParam);
        return 1;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CQuotePane::AdjustLayout() {
    // Sizing can happen while the pane is still being created, before there is an inner window.
    if (!GetSafeHwnd() || !Inner().GetSafeHwnd()) return;
    CRect c;
    GetClientRect(&c);
    Inner().SetWindowPos(nullptr, 0, 0, c.Width(), c.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // Keys are handled by the inner window, so each layout gives it the focus.
    Inner().SetFocus();
}

LRESULT CQuotePane::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        // Returning -1 from WM_CREATE makes the window's creation fail, here also when the inner
        // window can't be made.
        if (CDockablePane::WindowProc(message, wParam, lParam) == -1) return -1;
        if (!CreateInner()) return -1;
        AdjustLayout();
        panecontext::Register(GetSafeHwnd(), m_kind);
        return 0;
    }
    case WM_SIZE:
        CDockablePane::WindowProc(message, wParam, lParam);
        AdjustLayout();
        return 0;
    case WM_SETFOCUS:
        CDockablePane::WindowProc(message, wParam, lParam);
        if (Inner().GetSafeHwnd()) Inner().SetFocus();
        return 0;
    // wParam is the packet's address and lParam its length in bytes. A null or empty packet is not
    // passed on, but the pane still redraws.
    case WM_USER + 1:  // a quote packet of the group-1 broadcast
        // The pane's object takes the packet, then shows it at once.
        if (wParam && lParam > 0) OnPacket(reinterpret_cast<const void*>(wParam), static_cast<int>(lParam));
        Redraw(Inner());
        return 1;
    case WM_USER + 9:
        OnRebuild();
        Redraw(Inner());
        return 1;
    case WM_CLOSE:
    case WM_DESTROY:
        // Closing normally leads to destruction as well, so this can run twice for one pane.
        panecontext::Unregister(GetSafeHwnd(), m_kind);
        break;
    case WM_CONTEXTMENU:
        ContextMenu(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;
    default:
        break;
    }
    return CDockablePane::WindowProc(message, wParam, lParam);
}

void CPriceListView::OnPacket(const void* packet, int length) { m_list.m_board.OnPacket(packet, length); }

void CPriceListView::OnRebuild() { m_list.m_board.RebuildDisplayRows(); }

void CPriceListView::ContextMenu(CPoint screen) {
    CReportTable& board = m_list.m_board;
    CPoint p = screen;
    m_list.ScreenToClient(&p);
    // The row under the pointer is selected first, so the chosen command applies to the row that
    // was clicked. A click on the header or below the rows keeps the earlier selection.
    if (board.HitHeaderColumn(p.x, p.y) == -1) {
        const int row = board.RowFromPoint(p.x, p.y);
        if (row >= 0) board.SetCurSel(row);
    }
    // Tracking blocks until the menu closes, so the new selection has to be drawn before it.
    Redraw(m_list);
    HMENU whole = nullptr;
    HMENU menu = LoadQuoteMenu(whole);
    int command = 0;
    if (menu) {
        ::CheckMenuItem(menu, 30214, MF_BYCOMMAND | (m_showHighLow ? MF_CHECKED : MF_UNCHECKED));
        ::CheckMenuItem(menu, 30213, MF_BYCOMMAND | (m_showTime ? MF_CHECKED : MF_UNCHECKED));
        ::CheckMenuItem(menu, 30211, MF_BYCOMMAND | (m_showRelated ? MF_CHECKED : MF_UNCHECKED));
        command = s_trackMenu(menu, screen, AfxGetMainWnd());
    }
    // The command id is already known, so the menu can go before the command runs.
    if (whole) ::DestroyMenu(whole);
    switch (command) {
    // The assignment flips the member and passes on the new value, so the next menu's check mark
    // agrees with the board.
    case 30213: board.SetShowTime(m_showTime = !m_showTime); break;
    case 30214: board.SetShowHighLow(m_showHighLow = !m_showHighLow); break;
    case 30211: board.SetShowRelated(m_showRelated = !m_showRelated); break;
    default: {
        const SSymbolKey* key = board.GetSelectedSymbolKey();
        // A cancelled menu arrives here as command 0, and the code is null when no row is
        // selected.
        panecontext::QuoteListCommand(command, key ? key->code : nullptr);
        break;
    }
    }
    Redraw(m_list);
}

void CPriceInfoView::OnPacket(const void* packet, int length) { m_cardsWnd.m_cards.OnPacket(packet, length); }

void CPriceInfoView::ContextMenu(CPoint screen) {
    HMENU whole = nullptr;
    HMENU menu = LoadQuoteMenu(whole);
    // Uses the same replaceable hook as the list pane.
    const int command = menu ? CPriceListView::s_trackMenu(menu, screen, AfxGetMainWnd()) : 0;
    if (whole) ::DestroyMenu(whole);
    const CPriceInfoObj& cards = m_cardsWnd.m_cards;
    const int index = cards.m_selected;
    // The menu has been shown by now; without a valid selected card its command is dropped.
    if (index < 0 || index >= static_cast<int>(cards.m_cards.size())) return;  // no card
    const SSymbolKey& key = cards.m_cards[index]->m_key;
    const std::string code = cards.m_cards[index]->Code();
    // A quick order needs just the code, while the charts receive the card's whole key. Any other
    // id, including 0 for a cancelled menu, does nothing.
    if (command == 24581) panecontext::QuickOrder(code.c_str());
    else if (command == 30209) panecontext::ShowSymbolChart(reinterpret_cast<const char*>(&key), 32);
    else if (command == 30210) panecontext::ShowSymbolChart(reinterpret_cast<const char*>(&key), 16);
}
