// The market-maker panel's dispatch without its windows: where each trade notification goes,
// the fund application results and pushes with their texts, the pages' tab positions and data
// requests, and the host's menu commands.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tradetexts.h"
#include "yav_msg.h"

namespace trade {

class CTradeSession;

// The panel's pages by page number (0 to 8, the number each tab carries), then the docked
// order ticket.
enum MM_PAGE {
    MMP_POSITIONS, MMP_PENDING, MMP_TRADE_HISTORY, MMP_FUND_HISTORY, MMP_SYMBOLS, MMP_BULLETINS, MMP_MONEY_APPLIES,
    MMP_DELIVERIES, MMP_ALERTS, MMP_TICKET, MMP_PAGE_COUNT
};

constexpr unsigned WM_RESTORE_MM_TABS = 1172;
constexpr unsigned WM_REFRESH_ACCOUNT_SUMMARY = 1147;

// What the hub does with the panel, its pages and the user.
class IMmHubTarget {
public:
    virtual ~IMmHubTarget() = default;
    // False when the page has no window; nothing is posted then.
    virtual bool PostToPage(MM_PAGE page, unsigned msg, uintptr_t wParam) = 0;
    virtual int CurrentTab() const = 0;
    virtual void RefreshSummary() = 0;
    virtual bool PanelVisible() const = 0;
    // The window is still a window and waits for the reply to its own request.
    virtual bool TicketAwaits(yavos::WindowHandle ticket) = 0;
    virtual void PostToWindow(yavos::WindowHandle w, unsigned msg) = 0;
    // Boxes: the caption is given; AskYesNo is true for yes.
    virtual void ShowBox(const std::string& text, const std::string& caption) = 0;
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
    // A bank page (OpenInBrowser).
    virtual void OpenAddress(const std::string& address) = 0;
    virtual void ShowBulletin(const std::string& text) = 0;
    // The fund in/out dialog (mode 0 with the account's amount text, mode 1 empty), the bank
    // sign dialog (mode 1 sign-up, 0 sign-off).
    virtual void OpenMoneyInOut(int mode, const std::string& amount) = 0;
    virtual void OpenSign(int mode) = 0;
    // The page numbers of the tabs from position 0, and a tab inserted at a position.
    virtual std::vector<int> TabPages() const = 0;
    virtual void InsertTab(int position, int textId, int page) = 0;
    virtual void SelectPage(int page) = 0;
};

// Handles one WM_TRADE_RESPONSE; the heap text that came with it (or null) is freed here.
void DispatchMmResponse(IMmHubTarget& target, CTradeSession& s, const ITradeTexts& texts, unsigned code,
                        char* text);
// The fund application result (1142) and push (1149).
void ShowMoneyApplyResult(IMmHubTarget& target, CTradeSession& s, const ITradeTexts& texts);
void ShowMoneyApplyPush(IMmHubTarget& target, CTradeSession& s, const ITradeTexts& texts);
// After UnLink: the summary again and the pages told their lists changed.
void NotifyMmUnlinked(IMmHubTarget& target);
// The host's menu commands 25089 to 25104.
void RunMmMenuCommand(IMmHubTarget& target, CTradeSession& s, const ITradeTexts& texts, int command);

// The first tab position carrying the page, else 0.
int FindTabByPage(const std::vector<int>& pages, int page);

// What showing a page asks of the server: 0 nothing, else the request type (2007 fund log,
// 2051 bulletins, 2019 fund applications). Bulletins are asked once per panel.
struct SMmPageFlags {
    bool fundLogAsked = false, bulletinsAsked = false, moneyListAsked = false;
};
int PageDataRequest(int page, bool linkUp, SMmPageFlags& flags);

// The tabs inserted at start: pages 3, 5 and 6 only when hideExtra is 0.
struct SMmTab {
    int textId, page;
};
std::vector<SMmTab> InitialMmTabs(bool hideExtra);

// "%.02f" of the account information amount; below 1e-9 shows 0.00.
std::string AccountAmountText(double amount);

}  // namespace trade
