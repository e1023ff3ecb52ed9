/*
 * Keeps the view number (0 time-share, 1 K-line), the mode and the selected tab in step, and hands
 * events to the view the mode names. Symbol changes, tab clicks and view keys go through
 * SelectView, which requests data when m_loaded lacks the mode. Answers come back through
 * OnPacket, where history and time-share packets are sorted by type, not by the current view. A
 * symbol must be set first: without one, packets and drawing are ignored.
 */
#include "analisysobj.h"

#include <algorithm>
#include <cstring>

#include "chart_context.h"
#include "klinebinding.h"

// Starts the history with the default m_mode, so a first SelectView(0) adds no second entry.
CAnalisysObj::CAnalisysObj() { m_history.push_back(kModeTimeShare); }

CAnalisysObj::~CAnalisysObj() {
    m_loaded.clear();
    m_history.clear();
}

bool CAnalisysObj::Loaded(unsigned mode) const {
    return std::find(m_loaded.begin(), m_loaded.end(), mode) != m_loaded.end();
}

// The bottom 16 pixels belong to the tabs and both views share the rest: a panel from 0 to 600
// gives views 0 to 584 and tabs 584 to 600. Both views are sized, whichever is current.
void CAnalisysObj::Layout(int) {
    m_tabs.SetRect(m_rect.left, m_rect.bottom - 16, m_rect.right, m_rect.bottom);
    m_timeShare.SetRect(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom - 16);
    m_kline.SetRect(m_rect.left, m_rect.top, m_rect.right, m_rect.bottom - 16);
}

void CAnalisysObj::SetSymbol(SSymbolInfo* symbol) {
    if (!symbol) return;
    // Keeps the caller's pointer rather than a copy, so the symbol must outlive its use here.
    m_symbol = symbol;
    if (symbol->decimals >= 0) {
        m_timeShare.SetSymbol(symbol);
        m_timeShare.ResetAxis();
        m_timeShare.Layout(50);
    }
    m_kline.ResetForSymbol(symbol);
    // Has to be empty before SelectView, which could otherwise find the mode loaded and request
    // nothing for the new symbol. SelectView sets no default period for a current K-line, as the
    // old mode is already kModeHistory.
    m_loaded.clear();
    SelectView(m_mode == kModeHistory ? 1 : 0, 1);
}

void CAnalisysObj::BuildTypeTabs() {
    m_tabs.RemoveAll();
    IChartContext* ctx = ChartContext();
    const bool minutes = ctx && ctx->ShowMinuteData();
    m_tabs.AddItem(ChartText(minutes ? 20001 : 20003).c_str(), true);
    m_tabs.AddItem(ChartText(20002).c_str(), false);
    m_lastTab = 0;
}

void CAnalisysObj::MoveTabTo(int view) {
    if (m_tabs.GetSel() == view) return;
    if (view < 0) {
        m_tabs.ClearSel();
        return;
    }
    m_tabs.SetItemState(m_lastTab, 0);
    m_tabs.SetItemState(view, 1);
    m_tabs.SetSel(view);
    m_lastTab = view;
}

void CAnalisysObj::SelectView(int view, int request) {
    const int old = m_view;
    m_view = view;
    if (view == 0) {
        m_mode = kModeTimeShare;
        if (!Loaded(kModeTimeShare) && request) {
            m_timeShare.RequestData();
            m_loaded.push_back(kModeTimeShare);
        }
    } else if (view == 1) {
        const int oldMode = m_mode;
        m_mode = kModeHistory;
        bool load = true;
        // With the K-line loaded, coming back from time-share on period 101 keeps the data; on
        // another period it returns to the default and asks again. Selecting the view already
        // shown does neither.
        if (Loaded(kModeHistory)) {
            // Loaded views are not asked again; leaving another period for the day reloads.
            load = view != old && m_kline.m_period != 101;
            if (load) m_kline.SetDefaultPeriod();
        } else if (view != old && oldMode != kModeHistory) {
            m_kline.SetDefaultPeriod();
        }
        if (load) {
            m_kline.ResetForSymbol(m_symbol);
            if (request) {
                m_kline.RequestHistory();
                m_loaded.push_back(kModeHistory);
            }
        }
    }
    MoveTabTo(view);
    // Consecutive repeats are not recorded. At 11 entries the push makes 12 and the oldest is
    // dropped, so the list stays at 11.
    if (m_history.empty() || m_history.back() != static_cast<unsigned>(m_mode)) {
        const bool full = m_history.size() > kHistoryLength - 1;
        m_history.push_back(static_cast<unsigned>(m_mode));
        if (full) m_history.erase(m_history.begin());
    }
}

int CAnalisysObj::OnPacket(const void* packet, int length) {
    if (!m_symbol || !packet) return 0;
    switch (PacketType(packet, length)) {
        case kPacketHistory:
        case kPacketHistoryMore: return m_kline.OnPacket(packet, length);
        case kPacketTimeShare:
        case kPacketTimeShareMinute: return m_timeShare.OnPacket(packet, length);
        case kPacketQuotePush: {
            std::vector<SQuotePushItem> items;
            if (!ReadItems(packet, length, items)) {
                ReportShortPacket(kPacketQuotePush, length);
                return 0;
            }
            const std::string code = CodeOf(m_symbol->code);
            // Rebuilds a one-item packet from the first item for this symbol: type at byte 0,
            // count 1 at byte 4, item at byte 8. The view thus sees no other symbol's quote, and
            // later items with the same code are passed over.
            for (const SQuotePushItem& it : items) {
                if (CodeOf(it.code) != code) continue;
                unsigned char one[8 + sizeof(SQuotePushItem)] = {};
                const uint16_t type = kPacketQuotePush;
                const uint32_t count = 1;
                std::memcpy(one, &type, 2);
                std::memcpy(one + 4, &count, 4);
                std::memcpy(one + 8, &it, sizeof it);
                if (m_mode == kModeTimeShare) m_timeShare.OnPacket(one, sizeof one);
                else m_kline.OnPacket(one, sizeof one);
                return 1;
            }
            return 0;
        }
        default: return 0;
    }
}

int CAnalisysObj::Draw(IChartCanvas* dc) {
    if (!m_symbol) return 0;
    if (m_mode == kModeTimeShare) m_timeShare.Draw(dc);
    else if (m_mode == kModeHistory) m_kline.Draw(dc);
    m_tabs.Draw(dc);
    return 1;
}

int CAnalisysObj::OnKeyDown(int key) {
    int target;
    if (key == kKeyTab) {
        m_mode = kModeTimeShare;
        MoveTabTo(0);
        target = 0;
    } else if (key == 0x70) {
        target = 2;
    } else if (key == 0x71) {
        target = 3;
    } else {
        if (m_mode == kModeTimeShare) return m_timeShare.OnKeyDown(key);
        if (m_mode == kModeHistory) return m_kline.OnKeyDown(key);
        return 0;
    }
    if (target != m_view) {
        SelectView(target, 1);
        MoveTabTo(target);
    }
    return 1;
}

int CAnalisysObj::OnCommand(int id) {
    if (m_mode == kModeTimeShare) return 1;
    if (m_mode == kModeHistory) return m_kline.OnChartCommand(id);
    return 0;
}

int CAnalisysObj::OnUpdateCmdUI(IChartCmdUI* cmdUI) {
    if (!cmdUI) return 0;
    const int id = cmdUI->GetId();
    if (m_mode == kModeTimeShare) {
        if ((id >= kCmdPeriodFirst && id <= kCmdPeriodLast) || id == 26448 || id == kCmdInterval) {
            cmdUI->Enable(0);
            return 1;
        }
        return m_timeShare.OnUpdateCmdUI(cmdUI);
    }
    if (m_mode == kModeHistory) {
        if (id >= kCmdZoomIn && id <= kCmdInterval) {
            // Enabled first so that the K-line view can still change the state; its answer is
            // ignored and 1 is returned.
            cmdUI->Enable(1);
            m_kline.OnUpdateCmdUI(cmdUI);
            return 1;
        }
        return m_kline.OnUpdateCmdUI(cmdUI);
    }
    return 0;
}

int CAnalisysObj::OnLButtonDown(int x, int y) {
    if (m_tabs.OnClick(x, y)) {
        SelectView(m_tabs.GetSel(), 1);
        return 2;
    }
    if (m_mode == kModeTimeShare) return m_timeShare.OnLButtonDown(x, y);
    if (m_mode == kModeHistory) return m_kline.OnLButtonDown(x, y);
    return 0;
}

int CAnalisysObj::OnMouseMove(int x, int y) {
    if (m_mode == kModeTimeShare) return m_timeShare.OnMouseMove(x, y);
    if (m_mode == kModeHistory) return m_kline.OnMouseMove(x, y);
    return 0;
}

int CAnalisysObj::OnLButtonUp(int x, int y) {
    if (m_mode == kModeTimeShare) return m_timeShare.OnLButtonUp(x, y);
    if (m_mode == kModeHistory) return m_kline.OnLButtonUp(x, y);
    return 0;
}

int CAnalisysObj::OnLButtonDblClk(int x, int y) {
    if (m_mode == kModeTimeShare) {
        if (!m_timeShare.HitTest(x, y)) return 0;
        // A double click inside the time-share acts as the Enter key, and 1 is returned whatever
        // the key handler answers.
        m_timeShare.OnKeyDown(kKeyEnter);
        return 1;
    }
    if (m_mode == kModeHistory && m_kline.HitTest(x, y)) return m_kline.OnLButtonDblClk(x, y);
    return 0;
}

int CAnalisysObj::OnContextMenu(HWND host, int x, int y) {
    POINT screen = {x, y};
    if (m_mode == kModeTimeShare) {
        // The copy is converted for the hit test alone; the menu is given the untouched screen
        // point.
        POINT client = screen;
        const SKLineWindowOps& ops = KLineWindowOps();
        if (ops.screenToClient) ops.screenToClient(host, &client);
        if (m_timeShare.m_pic.HitTest(client.x, client.y)) m_timeShare.ShowTimeShareMenu(host, &screen);
    } else if (m_mode == kModeHistory) {
        m_kline.OnContextMenu(host, screen);
    }
    return 1;
}
