/*
 * Builds the requests for funds, fund log, fund transfers, bulletins and account information, and
 * stores their replies and pushes in the session. Each Build function turns a field list into
 * message text from a const session, and the Query or Send function of the same subject hands that
 * text to SendRequest and returns its result. In the other direction the Parse functions and
 * OnFundSignPush read a decoded FixReply and write through the session's Update, UpdateTexts or
 * Replace calls. A single-valued text is normally cleared before it is read, so a missing tag
 * leaves it empty instead of stale, except where a Has or non-empty test keeps the old value.
 */
#include "fundmessages.h"

#include <algorithm>
#include <cstdlib>

#include "mmorders.h"
#include "mytoolkit_time.h"
#include "replyrows.h"
#include "spotrequests.h"
#include "trademsgtype.h"
#include "traderequest.h"
#include "tradesession.h"
#include "tradetexts.h"

namespace trade {

namespace {

// Start and end go out exactly as the caller wrote them, with no check of format or order.
// EncodeFields writes fields in list order, so the order of these calls is the order in the
// message.
std::vector<STagField> PeriodFields(const std::string& account, const std::string& start, const std::string& end) {
    std::vector<STagField> f;
    AddFixField("账户ID", f, 1, account);
    AddFixField("开始时间", f, 8033, start);
    AddFixField("结束时间", f, 8034, end);
    return f;
}

// Empties the text, then takes the tag's first value when the tag is there.
void SetFromTag(std::string& field, const FixReply& reply, int tag) {
    field.clear();
    if (reply.Has(tag)) field.assign(reply.View(tag, 0));
}

// Builds one title from the row-th value of each column's tag. A row beyond a tag's values yields
// empty text, because View returns an empty slice there.
CDeclareTitle TitleOfRow(const FixReply& reply, size_t row) {
    CDeclareTitle t;
    for (size_t k = 0; k < CDeclareTitle::kColumns; ++k)
        if (CDeclareTitle::kTags[k] > 0) t.col[k].assign(reply.View(CDeclareTitle::kTags[k], row));
    // atol needs a terminated string and View returns a bare slice, hence the copy. A missing 8113
    // reads as 0 and gives the time text of the start of 1970.
    std::string secs(reply.View(8113, row));
    // Runs after the loop so that the formatted time replaces whatever the loop may have put in
    // this column.
    t.col[CDeclareTitle::COL_TIME] = BulletinTimeText(atol(secs.c_str()));
    return t;
}

}  // namespace

// ParseBulletins sorts titles by this text, so a change of the format style also changes the order
// of the list.
std::string BulletinTimeText(long seconds) {
    return FormatTime(SWallTimeMs{static_cast<int64_t>(seconds), 0}, 1);
}

std::string BuildFundsQuery(const CTradeSession& s, const std::string& account) {
    return BuildRequest(s, TMT_FUNDS, AccountFields(account));
}
std::string BuildFundLogQuery(const CTradeSession& s, const std::string& account) {
    return BuildRequest(s, TMT_FUND_LOG, AccountFields(account));
}
std::string BuildFundLogPeriodQuery(const CTradeSession& s, const std::string& account, const std::string& start,
                                    const std::string& end) {
    return BuildRequest(s, TMT_FUND_LOG_PERIOD, PeriodFields(account, start, end));
}
std::string BuildMoneyListQuery(const CTradeSession& s, const std::string& account) {
    return BuildRequest(s, TMT_MONEY_LIST, AccountFields(account));
}
std::string BuildBulletinsQuery(const CTradeSession& s, const std::string& account) {
    return BuildRequest(s, TMT_BULLETINS, AccountFields(account));
}
std::string BuildBulletinContentQuery(const CTradeSession& s, const std::string& bulletinId) {
    std::vector<STagField> f;
    AddFixField("公告ID", f, 8110, bulletinId);
    return BuildRequest(s, TMT_BULLETIN_CONTENT, f);
}
std::string BuildAccountQuery(const CTradeSession& s) {
    return BuildRequest(s, TMT_ACCOUNT_INFO, AccountFields(s.AccountId()));
}

// Out is assigned only after signing succeeded; on false the caller's text is untouched.
bool BuildMoneyInOutApply(const CTradeSession& s, const COutMoneyInOutApply& r, IRequestSigner* signer,
                          std::string& out) {
    using R = COutMoneyInOutApply;
    std::vector<STagField> f;
    AddFixField("账户ID", f, 1, r.col[R::F_ACCOUNT]);
    AddFixField("操作类型", f, 9310, r.col[R::F_OPERATION]);
    AddFixField("入出金金额", f, 9311, r.col[R::F_AMOUNT]);
    AddFixField("电话", f, 8107, r.col[R::F_PHONE]);
    AddFixField("开户行", f, 9305, r.col[R::F_BANK]);
    AddFixField("开户账户", f, 9309, r.col[R::F_BANK_ACCOUNT]);
    AddFixField("身份证号", f, 8108, r.col[R::F_ID_CARD]);
    AddFixField("执行状态", f, 150, "0");
    // The applicant is the account itself, so the same column goes out under tags 1 and 8056.
    AddFixField("申请人ID", f, 8056, r.col[R::F_ACCOUNT]);
    AddFixField("资金密码", f, 9415, r.col[R::F_FUND_PASSWORD]);
    AddFixField("备注", f, 58, r.col[R::F_REMARK]);
    AddFixField("银行电话密码", f, 9416, r.col[R::F_BANK_PHONE_PASSWORD]);
    // The signed text is account, operation and amount joined without separators: "1001", "5" and
    // "200" give "10015200". The order is part of what gets signed, and the signature goes into
    // the list before the message is built from it.
    if (!AppendSignature(s, signer, r.col[R::F_ACCOUNT] + r.col[R::F_OPERATION] + r.col[R::F_AMOUNT], f))
        return false;
    out = BuildRequest(s, TMT_MONEY_APPLY, f);
    return true;
}

int QueryFunds(CTradeSession& s, const std::string& a) { return s.SendRequest(BuildFundsQuery(s, a)); }
int QueryFundLog(CTradeSession& s, const std::string& a) { return s.SendRequest(BuildFundLogQuery(s, a)); }
int QueryFundLogByPeriod(CTradeSession& s, const std::string& a, const std::string& start, const std::string& end) {
    return s.SendRequest(BuildFundLogPeriodQuery(s, a, start, end));
}
int SendMoneyInOutApply(CTradeSession& s, const COutMoneyInOutApply& req, IRequestSigner* signer) {
    std::string msg;
    // A failed signature ends here with -1, before SendRequest is reached.
    if (!BuildMoneyInOutApply(s, req, signer, msg)) return -1;
    return s.SendRequest(std::move(msg));
}
int QueryMoneyInOutList(CTradeSession& s, const std::string& a) { return s.SendRequest(BuildMoneyListQuery(s, a)); }
int QueryBulletins(CTradeSession& s, const std::string& a) { return s.SendRequest(BuildBulletinsQuery(s, a)); }
int QueryBulletinContent(CTradeSession& s, const std::string& id) {
    return s.SendRequest(BuildBulletinContentQuery(s, id));
}
int QueryAccount(CTradeSession& s) { return s.SendRequest(BuildAccountQuery(s)); }

void RefreshAccount(CTradeSession& s) {
    // Copied once, so the queries below name the same account even if the session's account
    // changes meanwhile.
    const std::string account = s.AccountId();
    if (s.GetAccessMask() & 0x1000) QueryMmSymbols(s, account);
    QueryFundLog(s, account);
    QueryMoneyInOutList(s, account);
    ClearOrderHistory(s);
    RefreshAll(s);
}

void ParseFunds(CTradeSession& s, const FixReply& reply) {
    s.funds.Update([&](CFundsRes& f) {
        for (size_t k = 0; k < CFundsRes::kColumns; ++k) {
            const int tag = CFundsRes::kTags[k];
            if (tag <= 0) continue;
            // Columns below 18 follow the reply exactly and become empty when their tag is
            // missing. Later columns keep their old value when the tag is missing or empty, since
            // View gives empty text in both cases.
            if (k < 18) {
                SetFromTag(f.col[k], reply, tag);
            } else if (!reply.View(tag, 0).empty()) {
                f.col[k].assign(reply.View(tag, 0));
            }
        }
        return 0;
    });
    std::string name(reply.View(1280, 0));
    // The changed flag describes the latest funds reply only. With "A" stored, a reply naming "B"
    // sets it to 1; the same reply again, or one without a name, sets it back to 0.
    s.UpdateTexts([&](SSessionTexts& t) {
        t.accountNameChanged = 0;
        if (!name.empty() && name != t.accountName) {
            t.accountNameChanged = 1;
            t.accountName = name;
        }
    });
}

void ParseFundLog(CTradeSession& s, const FixReply& reply) {
    s.fundLog.Replace(ReadRecords<CFundsLogRes>(reply));
}

void ParseMoneyApplyResult(CTradeSession& s, const FixReply& reply) {
    std::string signChange;
    // Tags 8105 and 8031 each announce a group. When the leading tag is present the whole group is
    // rewritten, and members missing from the reply become empty; when it is absent, the group
    // keeps its earlier values.
    s.moneyApplyResult.Update([&](COutMoneyInOutApplyRes& r) {
        if (reply.Has(9451)) SetFromTag(r.col[7], reply, 9451);
        if (reply.Has(8105)) {
            SetFromTag(r.col[0], reply, 8105);
            SetFromTag(r.col[1], reply, 8106);
        }
        if (reply.Has(8031)) {
            SetFromTag(r.col[2], reply, 8031);
            SetFromTag(r.col[3], reply, 9311);
            SetFromTag(r.col[4], reply, 150);
            SetFromTag(r.col[5], reply, 8139);
            // Only a result whose 150 is "1" changes the sign status: 8031 "5" gives "1" and "6"
            // gives "0". Other combinations leave signChange empty, and the session text stays as
            // it was.
            if (r.col[4] == "1") {
                if (r.col[2] == "5") signChange = "1";
                else if (r.col[2] == "6") signChange = "0";
            }
        }
        if (reply.Has(9319)) SetFromTag(r.col[6], reply, 9319);
        return 0;
    });
    // Done after the result update has returned, so the two session updates don't nest.
    if (!signChange.empty()) s.UpdateTexts([&](SSessionTexts& t) { t.fundSignStatus = signChange; });
}

void OnFundSignPush(CTradeSession& s, const FixReply& reply, const ITradeTexts& texts) {
    std::string status, signState;
    s.UpdateTexts([&](SSessionTexts& t) {
        SetFromTag(t.fundSignStatus, reply, 8140);
        SetFromTag(t.fundSignCode, reply, 8139);
        if (reply.Has(9305)) SetFromTag(t.fundSignBank, reply, 9305);
        // Both texts are copied out inside the update, so the host text below is chosen from one
        // consistent state and sent after the update has ended.
        status = t.fundSignStatus;
        signState = t.signStatus;
    });
    if (signState == "7" || signState == "B")
        s.SendHostText(texts.GetText(status == "1" ? TXT_BANK_SIGNED : TXT_BANK_UNSIGNED));
}

void ParseMoneyInOutList(CTradeSession& s, const FixReply& reply) {
    s.moneyInOutList.Replace(ReadRecords<CMoneyInOutList>(reply));
}

void ParseBulletins(CTradeSession& s, const FixReply& reply, bool push) {
    std::vector<CDeclareTitle> fresh;
    if (push) {
        fresh.push_back(TitleOfRow(reply, 0));
    } else {
        // A malformed count returns -1, so the loop adds nothing and the update below leaves an
        // empty list.
        long rows = GetRowCount(reply);
        for (long i = 0; i < rows; ++i) fresh.push_back(TitleOfRow(reply, static_cast<size_t>(i)));
    }
    s.bulletins.Update([&](std::vector<CDeclareTitle>& list) {
        if (!push) list.clear();
        for (CDeclareTitle& t : fresh) list.push_back(std::move(t));
        // Compares time texts, not numbers, so newest first holds only while their alphabetical
        // order is also time order. The sort is stable: titles with equal times keep their order,
        // and a pushed title lands after those already listed.
        std::stable_sort(list.begin(), list.end(), [](const CDeclareTitle& a, const CDeclareTitle& b) {
            return b.col[CDeclareTitle::COL_TIME] < a.col[CDeclareTitle::COL_TIME];
        });
        return 0;
    });
}

void ParseBulletinContent(CTradeSession& s, const FixReply& reply) {
    s.UpdateTexts([&](SSessionTexts& t) { SetFromTag(t.bulletinText, reply, 8114); });
}

void ParseAccountInfo(CTradeSession& s, const FixReply& reply) {
    s.UpdateTexts([&](SSessionTexts& t) { SetFromTag(t.accountInfoText, reply, 8133); });
}

}  // namespace trade
