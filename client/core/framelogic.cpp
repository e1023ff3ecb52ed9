/*
 * Turns quote packets, link states and trade events into calls on the shared context and the
 * window host. OnTradeEvent starts the quote link once the trade login succeeds;
 * OnQuotePacketMessage then sends the quote login, checks the reply through OnQuoteLoginReply and
 * takes in the code list. Both report progress through LoginStep. The access mask read from Trade
 * decides which data is requested, and m_codeListReceived tells a first login from a later one.
 */
#include "framelogic.h"

#include <cstring>

#include "clientcommon.h"
#include "clientpublic.h"
#include "inputkey.h"
#include "loginflow.h"

namespace {

// Bits of the mask from GetAccessCtrl; the packet type 0x1000 further down is a separate number
// that happens to be equal.
const int kAccessCodeList = 0x1000;
const int kAccessSpotSymbols = 0x100;

bool InRange(int id, int first, int last) { return id >= first && id <= last; }

}  // namespace

int CommandEnableRule(int id, const SCommandState& s) {
    switch (id) {
    case 24579: return s.quoteOnline ? 1 : 0;
    case 24581:
    case 24585:
        // Off page 0 the command is disabled; on page 0 without a stock view its state is left
        // alone (-1).
        if (s.currentPage != 0) return 0;
        if (!s.hasStockView) return -1;
        return s.symbolTradable && s.tradeLoggedIn ? 1 : 0;
    case 25089:
    case 25090: return s.tradeLoggedIn ? 1 : 0;
    case 25091:
    case 25095: return s.currentPage == 0 || s.currentPage == 1 ? 1 : 0;
    case 25097:
    case 25104: {
        if (!s.tradeLoggedIn) return 0;
        char first = s.fundSign[0];
        if (first == 'G' || first == '4' || first == 'C') return 0;
        bool signedUp = s.fundSignResult != 0;
        // Exactly one of the pair is enabled: with fundSignResult 0 it is 25097 (true == true),
        // otherwise 25104 (false == false).
        return (id == 25097) == !signedUp ? 1 : 0;
    }
    case 30856: return s.quoteOnline ? 0 : 1;
    case 30996: return s.currentPage != 0 ? 1 : 0;
    case 30209:
    case 30210: return 1;
    default: break;
    }
    if (InRange(id, 26369, 30207)) return s.hasChartPane ? s.chartPaneState : -1;
    return 1;
}

void CFrameLogic::LoginStep(int code, intptr_t lParam) {
    // Without a login window the step is dropped, so callers need not test for one.
    yavos::WindowHandle login = m_context.GetLoginWindow();
    if (login) yavos::SendWindowMessage(login, WM_LOGIN_PROGRESS, static_cast<uintptr_t>(code), lParam);
}

// The payload belongs to this method, and each path that received one frees it once. Returns 1 for
// a processed packet, 0 for a link state or a refused login, -1 for a length of zero or less.
intptr_t CFrameLogic::OnQuotePacketMessage(char* payload, intptr_t length) {
    if (!payload) {
        switch (length) {
        case 1:
            m_context.SendQuoteLogin();
            m_host.SetLinkIndicator(true, LINK_QUOTE);
            break;
        case 2:
            // m_lossCount is tested first, so once state 3 has been counted the user is no longer
            // asked.
            if (m_lossCount == 0 && m_host.AskYesNo(10007)) m_host.ExitApplication(1);
            m_host.SetLinkIndicator(false, LINK_QUOTE);
            break;
        case 3:
            ++m_lossCount;
            m_host.LinkQuote();
            m_host.SetLinkIndicator(false, LINK_QUOTE);
            break;
        default: break;
        }
        return 0;
    }
    if (length <= 0) {
        m_host.FreeBuffer(payload);
        return -1;
    }
    size_t n = static_cast<size_t>(length);
    OnQuotePacket(m_context, payload, n);
    m_host.SetLinkIndicator(true, LINK_QUOTE);
    uint16_t type = 0;
    if (n >= 2) std::memcpy(&type, payload, 2);
    switch (type) {
    case 0x1000: {
        CInputKey* keys = CInputKey::Instance();
        // Each code list rebuilds the key index from empty, commands first and symbols after them.
        keys->Clear();
        keys->LoadCommands(static_cast<const char*>(m_commandFolder.IsEmpty() ? m_context.GetProgramFolder()
                                                                              : m_commandFolder));
        if (n >= 8) {
            uint32_t count;
            std::memcpy(&count, payload + 4, 4);
            // The count comes from the server: only whole records inside the payload are read.
            size_t fits = (n - 8) / sizeof(SSymbolInfo);
            if (count > fits) count = static_cast<uint32_t>(fits);
            std::vector<SSymbolInfo> records(count);
            // An empty vector may give a null data(), which memcpy must not receive even for zero
            // bytes.
            if (count) std::memcpy(records.data(), payload + 8, count * sizeof(SSymbolInfo));
            keys->AddCodeList(records.size(), records.data());
        }
        LoginStep(7);
        m_context.RequestQuoteRefresh();
        if (!m_context.m_formViewMode) m_context.SelectDefaultSymbol();
        if (!m_codeListReceived) {
            m_host.RelayoutAndRepaint();
            m_codeListReceived = 1;
        }
        break;
    }
    case 0x1A00:
        LoginStep(7);
        RequestFirstSymbolPage();
        break;
    case 0x8B00:
        if (!OnQuoteLoginReply(payload, n)) {
            // This return skips the common FreeBuffer below, so the buffer is freed here.
            m_host.FreeBuffer(payload);
            return 0;
        }
        break;
    default: break;
    }
    m_host.FreeBuffer(payload);
    return 1;
}

bool CFrameLogic::OnQuoteLoginReply(const char* payload, size_t length) {
    // A reply too short to hold its verdict is a refusal.
    if (length < 9 || payload[8] != '1') {
        LoginStep(5);
        CString text;
        // The text may lack a NUL, so strnlen stops at the payload's end: a length of 20 leaves at
        // most 7 bytes.
        if (length > 13) text = CString(payload + 13, static_cast<int>(strnlen(payload + 13, length - 13)));
        m_host.InfoBox(text);
        m_host.UnlinkQuote();
        return false;
    }
    if (m_context.GetLoginWindow()) {
        if (m_codeListReceived) {
            LoginStep(7);
        } else {
            LoginStep(4);
            m_host.ShowMainWindow();
            m_host.RefreshFundButtons();
        }
    }
    // Until a code list has arrived, a repeated login asks for the lists again.
    RequestByAccess(!m_codeListReceived);
    m_host.ShowLoginStatus();
    return true;
}

void CFrameLogic::RequestByAccess(bool first) {
    int mask = m_context.m_trade.GetAccessCtrl();
    m_context.m_accessMask = mask;
    if (first) {
        if (mask & kAccessCodeList) m_context.RequestCodeList();
        if (mask & kAccessSpotSymbols) RequestCodeTable(m_context);
    }
    if (mask & kAccessCodeList) {
        m_context.SelectDefaultSymbol();
        m_context.RequestQuoteRefresh();
    }
    if (mask & kAccessSpotSymbols) RequestFirstSymbolPage();
}

intptr_t CFrameLogic::OnTradeEvent(uintptr_t code, intptr_t detail) {
    switch (code) {
    case 0:
        if (detail == 1) {
            LoginStep(8);
            m_host.SetLinkIndicator(true, LINK_TRADE);
        } else if (detail == 2) {
            // With the default threshold of 1, one counted quote loss is enough to drop both links
            // and run the login again.
            if (m_lossCount < m_giveUpThreshold) break;
            m_host.SetLinkIndicator(false, LINK_TRADE);
            m_context.m_trade.UnLink();
            m_host.UnlinkQuote();
            if (!m_host.RunLogin()) m_host.ExitApplication(1);
        } else if (detail == 3) {
            m_host.SetLinkIndicator(false, LINK_TRADE);
        }
        break;
    case 1:
        if (detail == 0) {
            LoginStep(11);
            m_host.LinkQuote();
            m_host.RefreshFundButtons();
        } else {
            LoginStep(12, detail);
        }
        break;
    case 3:
        m_host.RunCommand(24579);
        m_host.RunCommand(30856);
        break;
    case 4: m_host.ExitApplication(0); break;
    default: break;
    }
    return 0;
}

void CFrameLogic::Refresh() {
    if (!m_refreshAllowed) return;
    m_context.m_trade.Refresh();
    int mask = m_context.m_trade.GetAccessCtrl();
    m_context.m_accessMask = mask;
    if (mask & kAccessCodeList) {
        m_context.SelectDefaultSymbol();
        m_context.RequestQuoteRefresh();
    }
    if (mask & kAccessSpotSymbols) RequestFirstSymbolPage();
    // Closed before the timer is armed; OnRefreshTimer opens it again.
    m_refreshAllowed = 0;
    m_host.ArmRefreshTimer();
}

bool CFrameLogic::OnNetworkState(bool connected) {
    if (connected) {
        m_networkUp = 1;
        return false;
    }
    // Reports the change only: for the states up, down, down, up it returns false, true, false,
    // false.
    if (!m_networkUp) return false;
    m_host.SetLinkIndicator(false, LINK_QUOTE);
    m_host.SetLinkIndicator(false, LINK_TRADE);
    m_networkUp = 0;
    return true;
}
