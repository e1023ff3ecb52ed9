/*
 * Routes one received body through a fixed chain of tests and turns it into session changes,
 * follow-up queries and notices. DispatchReply decodes the body, deals with host pushes and
 * demands for a new login, then splits on the result code between OnFailure and OnSuccess. A
 * success is offered to OnSuccessFirst, HandleTradeResult and OnSuccessLast in that order until
 * one reports it done. The parsers write into the shared session before the matching notice is
 * posted, so that order must hold for a panel to find the new data.
 */
#include "dispatcher.h"

#include <cstdlib>

#include "fundmessages.h"
#include "mmorders.h"
#include "mmpush.h"
#include "resulttexts.h"
#include "sessionhelpers.h"
#include "spotrequests.h"
#include "trademsgtype.h"
#include "tradesession.h"

namespace trade {

CReplyDispatcher::CReplyDispatcher(CTradeSession& session, const ITradeTexts& texts, CLoginFlow& login)
    : session_(session), texts_(texts), login_(login) {}

void CReplyDispatcher::OnLinkUp() { login_.SendLogin(); }

// Just the stored status -3 counts as a refusal; after another failed login this returns false and
// the connection may still reconnect.
bool CReplyDispatcher::LoginRefused() {
    return session_.Texts().loginStatus == -3;
}

void CReplyDispatcher::DispatchReply(const char* body, size_t length) {
    FixReply reply;
    // A body that cannot be decoded ends here with the session untouched; DecodeReply has already
    // logged why, while a null body is dropped without a log line.
    if (!body || !DecodeReply(body, length, reply)) return;
    std::string code, text, type;
    GetField(reply, FIX_TAG_RESULT, code);
    GetField(reply, FIX_TAG_RESULT_TEXT, text);
    GetField(reply, FIX_TAG_MSG_TYPE, type);
    // The server's own text wins; the table is asked only when none came. Code "-1101" without
    // text looks up -1101, and a missing code looks up 0 because atol reads an empty string as 0.
    if (text.empty()) text = texts_.GetText(static_cast<int>(atol(code.c_str())));

    // Tested before the result code, so this push reaches the host whatever code it carries.
    if (type == "3027") {
        session_.PostTradeEvent(TE_HOST_PUSH, 0);
        return;
    }
    // Code "1" asks for a new login whatever the type, even on a login reply. The request that was
    // answered this way is not repeated here.
    if (type == "3029" || code == "1") {
        login_.SendLogin();
        return;
    }
    // The comparison is on text: a reply without the result tag leaves code empty and is therefore
    // treated as a failure.
    if (code != "0") {
        OnFailure(type, reply, code, text);
        return;
    }
    OnSuccess(type, reply);
}

void CReplyDispatcher::OnFailure(const std::string& type, const FixReply& reply, const std::string& code,
                                 const std::string& text) {
    // This test stands before the one for -1101, so a refused login with that code is reported
    // instead of being sent again. ParseLoginReply must run first, since the refusal text is taken
    // from the session texts right after it. The event carries a pointer here and 0 on success,
    // which is how the host tells them apart.
    if (type == "1002") {
        login_.ParseLoginReply(reply);
        session_.SetRefusalText(session_.Texts().loginStatusText);
        session_.PostTradeEvent(TE_LOGIN, reinterpret_cast<intptr_t>(session_.RefusalText()));
        return;
    }
    // Answered with a fresh login alone: the last error stays as it was and the host gets no text.
    if (code == "-1101") {
        login_.SendLogin();
        return;
    }
    std::string lastError = BuildLastErrorText(texts_, code, text);
    session_.SetLastError(lastError);
    if (type == "1012") session_.PostTradeNotify(PANEL_MM, WM_PAGE_FAILURE);
    // A refused change must drop its waiting digest, or the next successful password reply, even
    // of another kind, would move it into loginHash.
    if (type == "1004") session_.UpdateTexts([](SSessionTexts& t) { t.pendingHash.clear(); });
    if (type == "2018" || type == "1004") session_.SendHostText(lastError);
    HandleTradeResult(session_, type, reply, code);
}

// Tells the host of the login before the first queries go out. Without an account id there is
// nothing to query for, so the host gets only a text and no login event. The market symbols are
// asked for only when bit 0x1000 of the access mask is set: 0x3000 passes, 0x0fff does not.
void CReplyDispatcher::OnLoginAccepted() {
    const std::string account = session_.AccountId();
    if (account.empty()) {
        session_.SendHostText(texts_.GetText(TXT_NO_ACCOUNT));
        return;
    }
    session_.PostTradeEvent(TE_LOGIN, 0);
    if (session_.GetAccessMask() & 0x1000) QueryMmSymbols(session_, account);
    RefreshAll(session_);
}

void CReplyDispatcher::OnSuccess(const std::string& typeText, const FixReply& reply) {
    const int type = ParseMsgType(typeText);
    if (type == 0) return;  // not a four-digit type: nothing of ours
    if (OnSuccessFirst(type, reply)) return;
    if (HandleTradeResult(session_, typeText, reply, "0")) return;
    OnSuccessLast(type, reply);
}

// False does not mean that nothing happened. Several pushes update the session and notify the
// panel here, then return false so that HandleTradeResult sees the same message too.
bool CReplyDispatcher::OnSuccessFirst(int type, const FixReply& reply) {
    CTradeSession& s = session_;
    std::string v;
    switch (type) {
        case TMT_LOGIN_REPLY:
            login_.ParseLoginReply(reply);
            OnLoginAccepted();
            return true;
        case TMT_MM_SYMBOLS_REPLY:
            ParseMmSymbols(s, reply);
            // The symbols are stored in either case; with no window registered, the notice and the
            // two queries are left out.
            if (s.RegisteredWindowCount() > 0) {
                s.PostTradeNotify(PANEL_MM, WM_SYMBOLS_CHANGED);
                QueryFunds(s, s.AccountId());
                QueryMmOrders(s, s.AccountId());
            }
            return true;
        case TMT_PUSH_PRODUCT_INFO:
            ParseProductInfoPush(s, reply);
            s.PostTradeNotify(PANEL_MM, NC_PRODUCT_INFO);
            return true;
        case TMT_PUSH_1022:
            ParsePush1022(s, reply);
            s.PostTradeNotify(PANEL_MM, NC_PUSH_1022);
            return true;
        case TMT_PUSH_1024:
            ParsePush1024(s, reply);
            s.PostTradeNotify(PANEL_MM, NC_PUSH_1024);
            return true;
        case TMT_PUSH_1016: {
            std::string status, order;
            // GetField empties its output when a tag is missing, so the host text still goes out,
            // with that part blank.
            GetField(reply, 150, status);
            GetField(reply, 37, order);
            s.SendHostText(texts_.GetText(TXT_ORDER_STATUS) + GetOrderStatusTextFromCode(status) + "," +
                           texts_.GetText(TXT_ORDER_NUMBER) + order);
            QueryOrderStatus(s);
            return true;
        }
        case TMT_CHANGE_PASSWORD_REPLY:
            // Only a login password change (kind 0) leaves a digest waiting; any other kind
            // must not empty the login digest the next re-login needs.
            s.UpdateTexts([](SSessionTexts& t) {
                if (!t.pendingHash.empty()) t.loginHash = t.pendingHash;
                t.pendingHash.clear();
            });
            s.SendHostText(texts_.GetText(TXT_PASSWORD_CHANGED));
            return true;
        case TMT_ORDER_STATUS_REPLY:
            ParseOrderPush(s, reply);
            s.PostTradeNotify(PANEL_MM, NC_ORDER_PUSH);
            return true;
        case TMT_PUSH_ORDER:
            // Shares its parser with the order status reply but posts another code and returns
            // false, so the trade handlers also get the push.
            ParseOrderPush(s, reply);
            s.PostTradeNotify(PANEL_MM, NC_ORDER_PUSH_1036);
            return false;
        case TMT_PUSH_TURNOVER:
        case TMT_PUSH_TURNOVER_2:
            ParseTurnOverPush(s, reply);
            s.PostTradeNotify(PANEL_MM, NC_TURNOVER_PUSH);
            return false;
        case TMT_PUSH_SWING:
        case TMT_PUSH_SWING_2:
            ParseSwingOrderPush(s, reply);
            s.PostTradeNotify(PANEL_MM, NC_SWING_PUSH);
            return false;
        case TMT_PUSH_1014:
            GetField(reply, 37, v);
            s.SendHostText(texts_.GetText(TXT_ORDER_NOTICE) + v);
            return false;
        case TMT_PUSH_TRANSFER_FORM:
            ParseTransferFormPush(s, reply);
            s.PostTradeNotify(PANEL_MM, NC_TRANSFER_FORM_PUSH);
            return false;
        case TMT_PUSH_PRE_TRADE:
            ParsePreTradeData(s, reply);
            s.PostTradeNotify(PANEL_MM, NC_PRE_TRADE_PUSH);
            return false;
        case TMT_MM_ORDER_REPLY:
            ParseMmOrderReply(s, reply);
            s.PostTradeNotify(PANEL_MM, WM_PAGE_SUCCESS);
            return true;
        default:
            return false;
    }
}

void CReplyDispatcher::OnSuccessLast(int type, const FixReply& reply) {
    CTradeSession& s = session_;
    const std::string account = s.AccountId();
    switch (type) {
        case TMT_FUNDS_REPLY:
            ParseFunds(s, reply);
            s.PostTradeNotify(PANEL_MM, WM_FUNDS_CHANGED);
            s.PostTradeNotify(PANEL_MM, WM_SYMBOLS_CHANGED);
            break;
        case TMT_MM_ORDERS_REPLY:
            ParseMmOrders(s, reply);
            s.PostTradeNotify(PANEL_MM, WM_MM_ORDERS_CHANGED);
            break;
        case TMT_FUND_LOG_REPLY:
        case TMT_FUND_LOG_PERIOD_REPLY:
            ParseFundLog(s, reply);
            s.PostTradeNotify(s.MmOrFundsPanel(), WM_FUND_LOG_CHANGED);
            break;
        case TMT_ORDER_HISTORY_REPLY:
            ParseOrderHistory(s, reply);
            s.PostTradeNotify(PANEL_MM, WM_ORDER_HISTORY_CHANGED);
            break;
        case TMT_MONEY_APPLY_REPLY:
            ParseMoneyApplyResult(s, reply);
            s.PostTradeNotify(PANEL_MM, WM_MONEY_APPLY_RESULT);
            break;
        case TMT_BULLETINS_REPLY:
            // The flag separates a requested list (false) from a bulletin the server pushed (true,
            // type 3028); both go through the same parser.
            ParseBulletins(s, reply, false);
            s.PostTradeNotify(s.MmOrFundsPanel(), WM_BULLETINS_CHANGED);
            break;
        case 3028:
            ParseBulletins(s, reply, true);
            s.PostTradeNotify(s.MmOrFundsPanel(), WM_BULLETIN_PUSHED);
            break;
        case TMT_BULLETIN_CONTENT_REPLY:
            ParseBulletinContent(s, reply);
            // The notice carries a heap copy, because the session's own text can be replaced by a
            // later reply before the panel reads it.
            s.PostTradeNotify(PANEL_MM, WM_BULLETIN_CONTENT, CopyHeapText(s.Texts().bulletinText));
            break;
        // Types 3021 to 3024 are signals only: nothing is read from their bodies, and the new data
        // comes with the replies to the queries sent here.
        case 3021:
            QueryMmSymbols(s, account);
            break;
        case 3022:
            QueryFunds(s, account);
            QueryFundLog(s, account);
            break;
        case 3023:
            QueryFunds(s, account);
            QueryMmOrders(s, account);
            QueryFundLog(s, account);
            break;
        case 3024:
            QueryFunds(s, account);
            QueryMmOrders(s, account);
            QueryFundLog(s, account);
            QueryMmSymbols(s, account);
            break;
        // Unlike 3021 to 3024, this one also has content of its own, which is parsed and announced
        // after the queries are sent.
        case 3026:
            QueryFunds(s, account);
            QueryFundLog(s, account);
            QueryMoneyInOutList(s, account);
            ParseMoneyApplyResult(s, reply);
            s.PostTradeNotify(PANEL_MM, WM_MONEY_APPLY_PUSHED);
            break;
        case TMT_MONEY_LIST_REPLY:
            ParseMoneyInOutList(s, reply);
            s.PostTradeNotify(s.MmOrFundsPanel(), WM_MONEY_LIST_CHANGED);
            break;
        case TMT_ACCOUNT_INFO_REPLY:
            ParseAccountInfo(s, reply);
            s.PostTradeNotify(PANEL_MM, WM_ACCOUNT_INFO);
            break;
        case 3025:
            OnFundSignPush(s, reply, texts_);
            break;
        default:  // 2056 and everything unknown
            break;
    }
}

}  // namespace trade
