/*
 * Turns delivery matches into display rows and totals, and finds the match that a pick-up starts
 * from. The builder first copies each spot symbol's decimals out of the session, then walks the
 * matches, using that map both as a filter and for price precision. Nothing is kept between calls.
 */
#include "deliveryrows.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "documentrows.h"
#include "sessionhelpers.h"
#include "tradesession.h"

namespace trade {

namespace {

// The order here is the order of the cells pushed in BuildDeliveryMatchRows; a column moved in one
// place must move in the other.
const SDeliveryColumn kColumns[DELIVERY_MATCH_COLUMNS] = {
    {"商品代码", false, 120}, {"买卖", false, 120},         {"配对ID", false, 120},     {"委托单号", false, 120},
    {"交收违约金", true, 120}, {"手续费", true, 120},        {"成交单号", false, 120},   {"对手成交单号", false, 120},
    {"交收延期手续费", true, 120}, {"卖方仓库ID", false, 120}, {"买方货款", true, 120}, {"成交价", true, 120},
    {"交收重量", true, 120},   {"交收手数", true, 120},      {"状态", false, 120},       {"配对日期", false, 200},
    {"第几工作日", false, 120},
};

const std::string& F(const COrderLst& r, int tag) { return FieldByTag(r, tag); }

std::string Sum(double v, const char* fmt) {
    char b[64];
    snprintf(b, sizeof b, fmt, v);
    return b;
}

}  // namespace

const SDeliveryColumn* DeliveryMatchColumns() { return kColumns; }

std::string DeliveryStateText(const std::string& state) {
    static const char* const kStates[] = {"已配对", "可交收", "买方提交提货意向", "买方违约", "卖方违约", "双方违约", "交收完成"};
    // "1" to "7" map to entries 0 to 6, so "7" gives the last one; an empty, longer or
    // out-of-range state comes back as it is.
    if (state.size() != 1 || state[0] < '1' || state[0] > '7') return state;
    return kStates[state[0] - '1'];
}

SDeliveryMatchRows BuildDeliveryMatchRows(const std::vector<COrderLst>& matches, const CTradeSession& s) {
    SDeliveryMatchRows out;
    // The tiny start value lifts sums that land on or a hair below a half: 0.125 prints as 0.13.
    // It is far too small to show by itself.
    double fee = 1e-8, deferral = 1e-8, weight = 1e-8, lots = 1e-8;
    std::unordered_map<std::string, int> decimals;
    {
        // The lock is held only while the decimals are copied, so the formatting below runs
        // without blocking other users of the symbol table.
        CSessionGuard g(s.spotSymbolsLock);
        s.spotSymbols.ForEach([&decimals](const std::string& code, const CBidSymbolInfoRes& r) {
            decimals.emplace(code, atoi(r.col[CBidSymbolInfoRes::COL_DECIMALS].c_str()));
        });
    }
    for (const COrderLst& m : matches) {
        auto it = decimals.find(F(m, 55));
        // Skipping here keeps the match out of the totals as well as the rows.
        if (it == decimals.end()) continue;
        out.rows.push_back({F(m, 55), F(m, 54) == "b" ? "买" : "卖", F(m, 1167), F(m, 8098), F(m, 8055),
                            FormatPriceText(atof(F(m, 8147).c_str()), 2), F(m, 8148), F(m, 1111), F(m, 1269),
                            F(m, 1270), F(m, 1271), FormatPriceText(atof(F(m, 8102).c_str()), it->second),
                            FormatPriceText(atof(F(m, 1194).c_str()), 3), FormatPriceText(atof(F(m, 14).c_str()), 2),
                            DeliveryStateText(F(m, 39)), F(m, 1272), F(m, 1177)});
        // Sums use the received values, not the formatted cells: three fees of 0.004 total 0.012
        // and print as 0.01.
        fee += atof(F(m, 8147).c_str());
        deferral += atof(F(m, 1269).c_str());
        weight += atof(F(m, 1194).c_str());
        lots += atof(F(m, 14).c_str());
    }
    out.fee = Sum(fee, "%.02f");
    out.deferralFee = Sum(deferral, "%.02f");
    out.weight = Sum(weight, "%.03f");
    out.lots = Sum(lots, "%.02f");
    return out;
}

const COrderLst* PickUpMatch(const std::vector<COrderLst>& matches, const std::string& deal,
                             const std::string& counterDeal) {
    for (const COrderLst& m : matches) {
        if (!EqualsNoCaseMb(F(m, 8148), deal) || !EqualsNoCaseMb(F(m, 1111), counterDeal)) continue;
        // The first match with both numbers decides; a later duplicate is not looked at even if
        // its state is "2". The pointer refers into the caller's vector and lasts only while that
        // is unchanged.
        return F(m, 39) == "2" ? &m : nullptr;
    }
    return nullptr;
}

}  // namespace trade
