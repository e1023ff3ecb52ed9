/*
 * Each step reads only the result of the one before it: ComputeMmSummary parses the funds columns
 * once into an SMmSummary, and the text, colour and record functions only format that struct. They
 * keep no state of their own, so a field, its colour and the host's record agree as long as they
 * are given the same SMmSummary. The formatters take the ratio and level as they stand, so a
 * changed money value needs a new ComputeMmSummary.
 */
#include "mmsummary.h"

#include <cstdio>
#include <cstdlib>

namespace trade {

namespace {

// Finds the column by its tag, not its position. An absent tag, an empty text and a text that is
// no number all give 0.
double FundsValue(const CFundsRes& funds, int tag) {
    for (size_t i = 0; i < CFundsRes::kColumns; ++i)
        if (CFundsRes::kTags[i] == tag) return atof(funds.col[i].c_str());
    return 0;
}

std::string Field(const ITradeTexts& texts, int label, double value) {
    char buf[400];
    snprintf(buf, sizeof buf, "%s\r\n%.02f", texts.GetText(label).c_str(), value);
    return buf;
}

}  // namespace

// Mode 2 rates equity over margin, so a low percent is bad; other modes rate margin over equity,
// so a high one is. With mid 75 and t2 50, mode 0 gives 2 at 80 %, 1 at 60 % and 0 at 40 %.
int MmRiskLevel(long mode, double percent, double mid, double t2, double c, double t) {
    // Must precede the percent test: the ratio is 0 outside mode 2 when equity is gone, and would
    // pass for level 0.
    if (c > 1e-8 && t <= 1e-8) return 2;
    if (percent < 1e-8) return 0;
    if (mode == 2) return mid >= percent ? 2 : t2 >= percent ? 1 : 0;
    return percent >= mid ? 2 : percent >= t2 ? 1 : 0;
}

SMmSummary ComputeMmSummary(const CFundsRes& funds, int flag) {
    SMmSummary v;
    v.d = FundsValue(funds, 8035);
    v.c = FundsValue(funds, 8036);
    v.e = FundsValue(funds, 8037);
    v.b = FundsValue(funds, 8039);
    v.y = FundsValue(funds, 8041);
    v.x = atof(funds.col[CFundsRes::COL_MM_FLOATING].c_str());
    v.t2 = FundsValue(funds, 8121);
    v.t1 = FundsValue(funds, 8122);
    for (size_t i = 0; i < CFundsRes::kColumns; ++i)
        if (CFundsRes::kTags[i] == 8123) v.mode = atol(funds.col[i].c_str());
    v.flag = flag;
    v.s = v.e + v.d + v.c;
    v.t = v.s + v.x + v.b;
    // Each branch guards its own divisor. With T 1000 and C 500, mode 2 gives 2 (200 %), another
    // mode 0.5 (50 %).
    if (v.mode == 2)
        v.ratio = v.c > 1e-8 ? v.t / v.c : 0;
    else
        v.ratio = v.t > 1e-8 ? v.c / v.t : 0;
    v.percent = v.ratio * 100;
    v.mid = (v.t1 + v.t2) * 0.5;
    v.level = MmRiskLevel(v.mode, v.percent, v.mid, v.t2, v.c, v.t);
    return v;
}

std::string MmSummaryFieldText(int control, const SMmSummary& v, const ITradeTexts& texts) {
    switch (control) {
    case 7183: return Field(texts, 1221, v.s);
    case 7182: return Field(texts, 1047, v.d + v.x);
    case 7184: return Field(texts, 1048, v.c);
    case 7185: return Field(texts, 1049, v.e);
    case 7186: return Field(texts, 1222, v.t);
    case 7187: return Field(texts, 1223, v.x);
    case 7188: return Field(texts, 1224, v.y);
    case 7190: {
        char buf[400];
        if (v.ratio > 1e-8)
            snprintf(buf, sizeof buf, "%s\r\n%.02f%%", texts.GetText(1225).c_str(), v.percent);
        else
            snprintf(buf, sizeof buf, "%s\r\n-.-%%", texts.GetText(1225).c_str());
        return buf;
    }
    case 7189: {
        const std::string level = texts.GetText(v.level == 2 ? 1226 : v.level == 1 ? 1227 : 1228);
        return v.mode == 2 ? texts.GetText(1273) + "\r\n" + level : level;
    }
    default: return "";
    }
}

// COLORREF holds blue, green, red from the high byte down, so 0x0000FF is red and 0x006E6E a dark
// yellow.
uint32_t MmSummaryFieldColour(int control, const SMmSummary& v) {
    switch (control) {
    case 7182: return 0x006E6E;
    case 7189: return v.level == 0 ? 0x00FF00 : v.level == 1 ? 0x006E6E : 0x0000FF;
    case 7187: return v.x > 1e-7 ? 0x0000FF : 0;
    case 7188: return v.y > 1e-7 ? 0x0000FF : 0;
    default: return 0;
    }
}

SAccountRiskRecord MmSummaryRecord(const SMmSummary& v) {
    SAccountRiskRecord r = {};
    r.strip[0] = v.s;
    r.strip[1] = v.y;
    r.strip[2] = v.x;
    r.strip[3] = v.t;
    r.strip[4] = v.c;
    r.strip[5] = v.e;
    r.strip[6] = v.d + v.x;
    r.riskRatio = v.ratio;
    r.riskLevel = v.level;
    r.accountNameChanged = v.flag;
    r.reserved = 0;
    return r;
}

}  // namespace trade
