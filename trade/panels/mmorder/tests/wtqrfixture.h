// The order window tests' symbol, quote and texts: two decimals, quote 100.00, P-A 100.08
// (first spread 8), P-B 100.02 (second spread 2); texts by id, the named ones as the
// language file words them.
#pragma once
#include <string>

#include "mmticketterms.h"

namespace wtqrtest {

inline std::string T(int id) {
    switch (id) {
    case 1033: return "卖";
    case 1064: return "无";
    case 1066: return "挂单";
    case 1101: return "修改";
    case 1141: return "买入限价";
    case 1142: return "买入止损";
    case 1143: return "卖出限价";
    case 1144: return "卖出止损";
    case 1145: return "新订单";
    case 1146: return "修改或删除";
    default: return "T" + std::to_string(id);
    }
}

inline trade::SMmTerms Terms() {
    trade::SMmTerms t;
    t.code = "AG";
    t.decimals = 2;
    t.unit = 0.01;
    t.contract = 1000;
    t.minMarket = 0.1;
    t.minLimit = 1;
    t.maxLots = 50;
    t.step = 0.1;
    t.maxBuy = 60;
    t.maxSell = 60;
    t.marginRate = 10;
    t.spread1 = 8;
    t.spread2 = 2;
    t.stopDistance = 50;
    t.profitDistance = 60;
    t.defaultDeviation = 5;
    return t;
}

inline trade::SMmQuote Quote() {
    trade::SMmQuote q;
    q.p = 100.0f;
    q.pA = 100.08f;
    q.pB = 100.02f;
    return q;
}

}  // namespace wtqrtest
