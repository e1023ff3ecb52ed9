// Account funds, fund log, fund transfer applications, bank sign-up pushes, bulletins and the
// account information text: their requests and the parsers of their replies and pushes.
#pragma once
#include <string>
#include <vector>

#include "fixcodec.h"
#include "traderecords.h"

namespace trade {

class CTradeSession;
class IRequestSigner;
class ITradeTexts;

// A fund in/out application (12 texts; 7 and 8 are not sent).
class COutMoneyInOutApply : public CTextColumns<12> {
public:
    enum { F_ACCOUNT = 0, F_OPERATION = 1, F_AMOUNT = 2, F_PHONE = 3, F_BANK = 4, F_BANK_ACCOUNT = 5,
           F_ID_CARD = 6, F_FUND_PASSWORD = 9, F_REMARK = 10, F_BANK_PHONE_PASSWORD = 11 };
};

std::string BuildFundsQuery(const CTradeSession& s, const std::string& account);        // 2003
std::string BuildFundLogQuery(const CTradeSession& s, const std::string& account);      // 2007
std::string BuildFundLogPeriodQuery(const CTradeSession& s, const std::string& account, const std::string& start,
                                    const std::string& end);                            // 2011
// False when signing is on and failed: nothing may be sent.
bool BuildMoneyInOutApply(const CTradeSession& s, const COutMoneyInOutApply& req, IRequestSigner* signer,
                          std::string& out);                                            // 2017
std::string BuildMoneyListQuery(const CTradeSession& s, const std::string& account);    // 2019
std::string BuildBulletinsQuery(const CTradeSession& s, const std::string& account);    // 2051
std::string BuildBulletinContentQuery(const CTradeSession& s, const std::string& bulletinId);  // 2053
std::string BuildAccountQuery(const CTradeSession& s);                                  // 2057

int QueryFunds(CTradeSession& s, const std::string& account);
int QueryFundLog(CTradeSession& s, const std::string& account);
int QueryFundLogByPeriod(CTradeSession& s, const std::string& account, const std::string& start,
                         const std::string& end);
int SendMoneyInOutApply(CTradeSession& s, const COutMoneyInOutApply& req, IRequestSigner* signer);
int QueryMoneyInOutList(CTradeSession& s, const std::string& account);
int QueryBulletins(CTradeSession& s, const std::string& account);
int QueryBulletinContent(CTradeSession& s, const std::string& bulletinId);
int QueryAccount(CTradeSession& s);
// The exported Refresh: market-maker symbols when the account has them, fund log and fund
// applications, the order history emptied, then RefreshAll.
void RefreshAccount(CTradeSession& s);

// The funds part of 2004 and of the order results: fields 0-13, 16, 17 replaced, 18-26 only by
// a non-empty value; tag 1280 renames the account.
void ParseFunds(CTradeSession& s, const FixReply& reply);
void ParseFundLog(CTradeSession& s, const FixReply& reply);            // 2008, 2012
void ParseMoneyApplyResult(CTradeSession& s, const FixReply& reply);   // 2018, 3026
// 3025: the fund sign texts; for an account in sign states "7" and "B" the host shows text
// 1243 (signed) or 1244.
void OnFundSignPush(CTradeSession& s, const FixReply& reply, const ITradeTexts& texts);
void ParseMoneyInOutList(CTradeSession& s, const FixReply& reply);     // 2020
// 2052 replaces the titles; the push 3028 adds one. Newest first.
void ParseBulletins(CTradeSession& s, const FixReply& reply, bool push);
void ParseBulletinContent(CTradeSession& s, const FixReply& reply);    // 2054
void ParseAccountInfo(CTradeSession& s, const FixReply& reply);        // 2058

// The bulletin time text of seconds since 1970, in local time.
std::string BulletinTimeText(long seconds);

}  // namespace trade
