/*
 * Decides what the market-maker panel does for each trade notification and menu command, and acts
 * only through IMmHubTarget and the session. DispatchMmResponse turns a code into page posts,
 * summary refreshes and boxes; the data behind a code is read from the session, so it must be
 * stored there before the code is dispatched. Fund application results and pushes have their own
 * functions, which choose text or bank page from the sign status, the operation and the state.
 * RunMmMenuCommand works in the other direction, starting requests or opening dialogs according to
 * whether the account is signed.
 */
#include "mmhub.h"

#include <cstdio>
#include <cstdlib>

#include "fundmessages.h"
#include "safebrowser.h"
#include "sessionhelpers.h"
#include "tradenotify.h"
#include "tradesession.h"

namespace trade {

namespace {

enum { C1 = 1176, C2 = 2038 };

// The format's "%s" filled in turn, with no buffer to cut a long server text short.
std::string Format(const char* fmt, std::initializer_list<std::string> args) {
    // Inserted text is not scanned again, so a "%s" inside a server message is shown as it is. A
    // placeholder without an argument yields nothing: "%s:%s" with only "a" gives "a:".
    std::string out;
    auto it = args.begin();
    for (const char* p = fmt; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            if (it != args.end()) out += *it++;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

bool IsSignStatus(const std::string& status, const char* a, const char* b = nullptr) {
    return status == a || (b && status == b);
}

// Returns a copy, so the column references its callers hold stay valid even if a further reply
// replaces the session's record while a box is open.
COutMoneyInOutApplyRes ApplyResult(CTradeSession& s) { return s.moneyApplyResult.Get(); }

// Column positions in the application result, counted from 0; the order here must follow the
// record.
enum { R_SERIAL, R_SECOND, R_OPERATION, R_AMOUNT, R_STATE, R_CUSTOMER, R_CHECK, R_REASON };

}  // namespace

// Needed because hidden tabs shift positions: with pages 0, 1, 2, 4, 7, 8, page 4 sits at position
// 3. The result 0 also stands for a page that has no tab, such as page 3 in that list.
int FindTabByPage(const std::vector<int>& pages, int page) {
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i] == page) return static_cast<int>(i);
    return 0;
}

int PageDataRequest(int page, bool linkUp, SMmPageFlags& flags) {
    // Returns before any flag is set, so bulletins shown while the link is down can still be asked
    // for later.
    if (!linkUp) return 0;
    switch (page) {
    case MMP_FUND_HISTORY: flags.fundLogAsked = true; return 2007;
    case MMP_BULLETINS:
        // Only bulletins are held back by their flag; the fund log and the applications are
        // requested again each time their page is shown.
        if (flags.bulletinsAsked) return 0;
        flags.bulletinsAsked = true;
        return 2051;
    case MMP_MONEY_APPLIES: flags.moneyListAsked = true; return 2019;
    default: return 0;
    }
}

// With hideExtra the pages left are 0, 1, 2, 4, 7 and 8, in that order. WM_RESTORE_MM_TABS in
// DispatchMmResponse relies on this order when it puts the others back.
std::vector<SMmTab> InitialMmTabs(bool hideExtra) {
    const SMmTab all[] = {{1040, 0}, {1042, 1}, {1044, 2}, {1212, 3}, {1213, 4},
                          {1214, 5}, {1215, 6}, {1254, 7}, {1045, 8}};
    std::vector<SMmTab> out;
    for (const SMmTab& t : all)
        if (!hideExtra || (t.page != 3 && t.page != 5 && t.page != 6)) out.push_back(t);
    return out;
}

// Negative amounts also come out as "0.00", while 1234.5 gives "1234.50".
std::string AccountAmountText(double amount) {
    char buf[64];
    snprintf(buf, sizeof buf, "%.02f", amount < 1e-9 ? 0.0 : amount);
    return buf;
}

void DispatchMmResponse(IMmHubTarget& t, CTradeSession& s, const ITradeTexts& texts, unsigned code, char* text) {
    // Whatever text came with the code is ours to free, whether or not the code uses it.
    FreeHeapText(text);
    switch (code) {
    case WM_PAGE_SUCCESS:
        t.RefreshSummary();
        // These two pages also receive the tab now showing; the other posts carry 0.
        t.PostToPage(MMP_POSITIONS, WM_PAGE_SUCCESS, static_cast<uintptr_t>(t.CurrentTab()));
        t.PostToPage(MMP_PENDING, WM_PAGE_SUCCESS, static_cast<uintptr_t>(t.CurrentTab()));
        t.PostToPage(MMP_TRADE_HISTORY, WM_ORDER_HISTORY_CHANGED, 0);
        t.PostToPage(MMP_DELIVERIES, WM_PAGE_SUCCESS, 0);
        break;
    case WM_FUNDS_CHANGED: t.RefreshSummary(); break;
    case WM_MM_ORDERS_CHANGED:
        t.PostToPage(MMP_POSITIONS, WM_MM_ORDERS_CHANGED, 0);
        t.PostToPage(MMP_PENDING, WM_MM_ORDERS_CHANGED, 0);
        t.PostToPage(MMP_TRADE_HISTORY, WM_ORDER_HISTORY_CHANGED, 0);
        t.PostToPage(MMP_DELIVERIES, WM_MM_ORDERS_CHANGED, 0);
        break;
    case WM_FUND_LOG_CHANGED: t.PostToPage(MMP_FUND_HISTORY, WM_FUND_LOG_CHANGED, 0); break;
    case WM_ORDER_HISTORY_CHANGED: t.PostToPage(MMP_TRADE_HISTORY, WM_ORDER_HISTORY_CHANGED, 0); break;
    case WM_SYMBOLS_CHANGED:
        t.RefreshSummary();
        t.PostToPage(MMP_SYMBOLS, WM_SYMBOLS_CHANGED, 0);
        break;
    case WM_PAGE_FAILURE: {
        // Shown once: by the ticket that waits for this reply, else by the panel. A registered
        // ticket that awaits nothing (the hidden docked one) does not swallow the failure.
        const yavos::WindowHandle ticket = s.OrderTicketWnd();
        if (ticket && t.TicketAwaits(ticket)) {
            t.PostToWindow(ticket, WM_PAGE_FAILURE);
        } else if (t.PanelVisible()) {
            t.ShowBox(s.LastError(), texts.GetText(C1));
            // Cleared only after being shown; while the panel is hidden the text stays in the
            // session.
            s.SetLastError("");
        }
        break;
    }
    case WM_MONEY_APPLY_RESULT: ShowMoneyApplyResult(t, s, texts); break;
    case WM_BULLETINS_CHANGED:
    case WM_BULLETIN_PUSHED: t.PostToPage(MMP_BULLETINS, WM_BULLETINS_CHANGED, 0); break;
    case WM_BULLETIN_CONTENT: t.ShowBulletin(s.Texts().bulletinText); break;
    case WM_MONEY_LIST_CHANGED: t.PostToPage(MMP_MONEY_APPLIES, WM_MONEY_LIST_CHANGED, 0); break;
    case WM_ACCOUNT_INFO:
        t.OpenMoneyInOut(0, AccountAmountText(atof(s.Texts().accountInfoText.c_str())));
        break;
    case WM_MONEY_APPLY_PUSHED: ShowMoneyApplyPush(t, s, texts); break;
    case WM_CLEAR_LISTS: {
        // Includes the docked ticket, which is not a tab. PostToPage skips a page without a
        // window, so the list can be sent whole.
        const MM_PAGE order[] = {MMP_POSITIONS, MMP_PENDING,  MMP_TRADE_HISTORY, MMP_ALERTS,      MMP_SYMBOLS,
                                 MMP_BULLETINS, MMP_FUND_HISTORY, MMP_MONEY_APPLIES, MMP_DELIVERIES, MMP_TICKET};
        for (MM_PAGE p : order) t.PostToPage(p, WM_CLEAR_LISTS, 0);
        break;
    }
    case WM_RESTORE_MM_TABS: {
        // Compared as a whole value: a mask with further bits set does not bring the tabs back.
        if (s.GetAccessMask() != 0x1000) break;
        const std::vector<int> pages = t.TabPages();
        // Page 3 already at position 3 means the tabs are there, so a repeated notification does
        // not insert them twice.
        if (pages.size() > 3 && pages[3] == 3) break;
        // The insertions must run in ascending order, as each position counts the tabs added
        // before it. From 0, 1, 2, 4, 7, 8 the first gives 0, 1, 2, 3, 4, 7, 8; page 5 then fits
        // at position 5 and page 6 at position 6.
        t.InsertTab(3, 1212, 3);
        t.InsertTab(5, 1214, 5);
        t.InsertTab(6, 1215, 6);
        break;
    }
    default: break;
    }
}

void ShowMoneyApplyResult(IMmHubTarget& t, CTradeSession& s, const ITradeTexts& texts) {
    const COutMoneyInOutApplyRes r = ApplyResult(s);
    const std::string& serial = r.col[R_SERIAL];
    const std::string& second = r.col[R_SECOND];
    const std::string& op = r.col[R_OPERATION];
    const std::string& state = r.col[R_STATE];
    auto T = [&](int id) { return texts.GetText(id); };
    // With sign status 1 the serial number alone decides: 1 or more means accepted, while an empty
    // or non-numeric one converts to 0 and shows the server's reason. For other statuses the
    // operation and state decide.
    if (s.Texts().signStatus == "1") {
        if (atol(serial.c_str()) >= 1) {
            const std::string text = Format("%s（%s:%s %s:%s）,%s！", {T(1218), T(1016), serial, T(1001), second, T(1219)});
            QueryMoneyInOutList(s, s.AccountId());
            t.ShowBox(text, T(C1));
        } else {
            t.ShowBox(Format("出入金申请错误:%s", {r.col[R_REASON]}), T(C1));
        }
        return;
    }
    // Guards the op[0] tests below; a result without an operation shows nothing here, whereas
    // ShowMoneyApplyPush reports it as an error.
    if (op.empty()) return;
    if (op[0] == '1' || op[0] == '2') {
        if (state == "2") {
            t.ShowBox(Format("你提交的申请被拒绝:%s", {r.col[R_REASON]}), T(C1));
        } else if (state == "0") {
            const std::string text =
                Format("%s（%s:%s %s:%s）,%s！\r\n%s", {T(1218), T(1016), serial, T(1001), second, T(1219), T(1262)});
            QueryMoneyInOutList(s, s.AccountId());
            t.ShowBox(text, T(C1));
        } else if (state == "1" || state == "3") {
            t.ShowBox(Format("%s（%s:%s %s:%s)", {T(1234), T(1016), serial, T(1001), second}), T(C2));
        }
    } else if (op[0] == '5' || op[0] == '6') {
        const std::string word = state == "1" ? "操作成功" : state == "2" ? "操作失败" : state == "3" ? T(1234) : "";
        t.ShowBox(Format("%s（%s:%s %s:%s)", {word, T(1016), serial, T(1001), second}), T(C2));
    }
}

void ShowMoneyApplyPush(IMmHubTarget& t, CTradeSession& s, const ITradeTexts& texts) {
    const COutMoneyInOutApplyRes r = ApplyResult(s);
    // One snapshot, so the sign status tested and the values put into the bank address belong
    // together.
    const SSessionTexts st = s.Texts();
    const std::string& serial = r.col[R_SERIAL];
    const std::string& second = r.col[R_SECOND];
    const std::string& op = r.col[R_OPERATION];
    const std::string& state = r.col[R_STATE];
    auto T = [&](int id) { return texts.GetText(id); };
    if (op.empty()) {
        t.ShowBox(Format("出入金审核通知错误:%s", {r.col[R_REASON]}), T(C1));
        return;
    }
    // The bank pages: the server's address with our values encoded into its query.
    if (st.signStatus == "6" && op[0] == '2' && state == "3") {
        const std::string text = Format("%s（%s:%s %s:%s %s:%s,%s！",
                                        {T(1218), T(1016), serial, T(1001), second, T(1189), r.col[R_AMOUNT], T(1233)});
        if (t.AskYesNo(text, T(C2))) {
            t.OpenAddress(st.signBankText +
                          BuildQuery("OrderApplyReq.aspx?", {{"OrderType", "B"}, {"CustName", st.accountName},
                                                             {"Customer", r.col[R_CUSTOMER]}, {"Accountalias", st.userId},
                                                             {"ExchserialNumber", serial}, {"AccountType", st.accountType}}));
            return;
        }
    }
    // For these two statuses only operation 1 is handled. State 3 opens the bank page at once
    // without asking, while states 1 and 2 fall through to the box at the end, which serves every
    // sign status.
    if (IsSignStatus(st.signStatus, "7", "B")) {
        if (op[0] != '1') return;
        if (state == "3") {
            t.OpenAddress(st.signBankText +
                          BuildQuery("", {{"accountalias", st.fundSignCode}, {"accounttype", st.accountType}, {"paytype", "1"},
                                          {"paybank", st.fundSignBank}, {"exchserialnumber", serial},
                                          {"checkcode", r.col[R_CHECK]}}));
            return;
        }
    }
    if (op[0] == '1' && (state == "1" || state == "2")) {
        const std::string first = state == "1" ? "资金申请已处理" : Format("资金申请已被拒绝:%s", {r.col[R_REASON]});
        t.ShowBox(Format("%s（%s:%s %s:%s %s:%s！", {first, T(1016), serial, T(1001), second, "入金金额", r.col[R_AMOUNT]}),
                  T(C2));
    }
}

// Sends the same change codes as live updates do, so the pages handle a lost link through their
// usual messages.
void NotifyMmUnlinked(IMmHubTarget& t) {
    t.RefreshSummary();
    t.PostToPage(MMP_POSITIONS, WM_MM_ORDERS_CHANGED, 0);
    t.PostToPage(MMP_PENDING, WM_MM_ORDERS_CHANGED, 0);
    t.PostToPage(MMP_TRADE_HISTORY, WM_ORDER_HISTORY_CHANGED, 0);
    t.PostToPage(MMP_BULLETINS, WM_BULLETINS_CHANGED, 0);
    t.PostToPage(MMP_FUND_HISTORY, WM_FUND_LOG_CHANGED, 0);
    t.PostToPage(MMP_DELIVERIES, WM_MM_ORDERS_CHANGED, 0);
}

void RunMmMenuCommand(IMmHubTarget& t, CTradeSession& s, const ITradeTexts& texts, int command) {
    const SSessionTexts st = s.Texts();
    const bool fundSigned = st.fundSignStatus == "1";
    const bool bankFlow = IsSignStatus(st.signStatus, "7", "B");
    // Only sign statuses 7 and B require a completed fund sign-up before money can be moved. With
    // status 7 and fundSignStatus "0" the in/out commands show text 1244; with status 6 and the
    // same "0" they go ahead.
    const bool isSigned = fundSigned || !bankFlow;
    auto box = [&](int id) { t.ShowBox(texts.GetText(id), texts.GetText(C1)); };
    // Fills in just the account and the operation; a sign request carries no amount.
    auto apply = [&](const char* operation) {
        COutMoneyInOutApply req;
        req.col[COutMoneyInOutApply::F_ACCOUNT] = s.AccountId();
        req.col[COutMoneyInOutApply::F_OPERATION] = operation;
        SendMoneyInOutApply(s, req, nullptr);
    };
    switch (command) {
    case 25089:
        // Opens no dialog itself: DispatchMmResponse does that in mode 0 on WM_ACCOUNT_INFO, when
        // the amount text is available. Command 25090 needs no amount and opens it directly.
        if (isSigned) QueryAccount(s);
        else box(1244);
        break;
    case 25090:
        if (isSigned) t.OpenMoneyInOut(1, "");
        else box(1244);
        break;
    case 25091: t.SelectPage(MMP_POSITIONS); break;
    case 25093: t.SelectPage(MMP_PENDING); break;
    case 25095: t.SelectPage(MMP_SYMBOLS); break;
    case 25097:
        // The sign commands test fundSigned, not isSigned, because isSigned is also true for
        // accounts that never signed up under other statuses. An unsigned account with status 6
        // sends operation 5, while one with status 7 gets the sign dialog instead.
        if (fundSigned) box(1243);
        else if (!bankFlow) apply("5");
        else t.OpenSign(1);
        break;
    case 25104:
        // Mirrors the command above: signing off needs an existing sign-up, then uses operation 6
        // or the dialog in mode 0.
        if (!fundSigned) box(1244);
        else if (!bankFlow) apply("6");
        else t.OpenSign(0);
        break;
    default: break;
    }
}

}  // namespace trade
