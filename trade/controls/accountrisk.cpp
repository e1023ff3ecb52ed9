/*
 * Turns a funds record, whose values are text columns found by tag, into the numeric summary sent
 * to the host. CalcRiskRatio copies the funds under the host's lock, has ComputeAccountRisk do the
 * arithmetic, and sends the result after the lock is gone.
 */
#include "accountrisk.h"

#include <cstdlib>

#include "tradesession.h"

namespace trade {

namespace {

const std::string& FundsField(const CFundsRes& funds, int tag) {
    // Static, so the returned reference stays valid when no column has the tag; F then reads the
    // empty text as 0.
    static const std::string empty;
    for (size_t i = 0; i < CFundsRes::kColumns; ++i)
        if (CFundsRes::kTags[i] == tag) return funds.col[i];
    return empty;
}

double F(const CFundsRes& funds, int tag) { return atof(FundsField(funds, tag).c_str()); }

}  // namespace

SAccountRiskRecord ComputeAccountRisk(const CFundsRes& funds, int accountNameChanged) {
    const double f8035 = F(funds, 8035), margin = F(funds, 8036), f8037 = F(funds, 8037);
    const double a = f8035 + margin + f8037;
    const double s = atof(funds.col[CFundsRes::COL_MM_FLOATING].c_str()) +
                     atof(funds.col[CFundsRes::COL_SPOT_FLOATING].c_str());
    const double total = a + s + F(funds, 8039);
    const long mode = atol(FundsField(funds, 8123).c_str());

    // Mode 2 turns the ratio upside down: margin 500 and total 1000 give 200 percent there and 50
    // otherwise. A divisor near zero gives 0.
    double ratio = 0;
    if (mode == 2)
        ratio = margin <= 1e-8 ? 0 : total / margin;
    else
        ratio = total <= 1e-8 ? 0 : margin / total;
    const double percent = ratio * 100;
    const double line1 = F(funds, 8121), middle = (line1 + F(funds, 8122)) * 0.5;

    // Mode 2 warns as the percentage falls, the others as it rises. With 8121 at 80 and 8122 at
    // 120 the middle is 100, so outside mode 2, 90 percent is level 1 and 100 is level 2.
    int level = 0;
    if (margin > 1e-8 && total <= 1e-8)
        level = 2;  // margin in use and nothing left to hold it: the account is blown
    else if (percent < 1e-8)
        level = 0;
    else if (mode == 2)
        level = percent <= middle ? 2 : percent <= line1 ? 1 : 0;
    else
        level = percent >= middle ? 2 : percent >= line1 ? 1 : 0;

    SAccountRiskRecord r = {};
    r.strip[0] = a;
    r.strip[1] = F(funds, 8041);
    r.strip[2] = s;
    r.strip[3] = total;
    r.strip[4] = margin;
    r.strip[5] = f8037;
    r.strip[6] = f8035 + s;
    r.riskRatio = ratio;
    r.riskLevel = level;
    r.accountNameChanged = accountNameChanged;
    r.reserved = 0;
    return r;
}

void CalcRiskRatio(CHostAttributes& host) {
    CTradeSession* session = CTradeSession::Instance();
    SAccountRiskRecord record;
    {
        CSessionGuard g(host.Lock());
        record = ComputeAccountRisk(session->CopyFunds(), session->Texts().accountNameChanged);
    }
    session->SendAccountRecord(record);
}

}  // namespace trade
