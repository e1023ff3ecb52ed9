/*
 * Supplies the tables that say which reply tag fills which text column; FillRecordRow and ReadRows
 * walk them by position, so a table and its record's column enum must change together.
 * Market-maker order rows have their own filler here, because some of their columns depend on what
 * the message carries. The remaining helpers turn a price unit text into a count of decimals and
 * put a spot symbol back to its starting state.
 */
#include "traderecords.h"

#include <cmath>
#include <cstdlib>

namespace trade {

// Position decides the column: COL_DEAL_NO is 27, so entry 27, tag 8148, fills it. An entry
// inserted in the middle would shift all later columns away from their enum values.
const int COrderLst::kTags[51] = {
    0,    1,    8047, 8098, 55,   40,   8028, 77,   8102, 8027,  // 0-9
    8030, 8101, 8060, 54,   8029, 38,   14,   60,   39,   8055,  // 10-19
    8052, 8031, 58,   8056, 8051, 8141, 9103, 8148, 1191, 8147,  // 20-29
    8099, 8080, 8082, 8081, 8086, 8149, 8150, 8151, 8088, 8152,  // 30-39
    1220, 1115, 1245, 1167, 1111, 1269, 1270, 1271, 1194, 1272,  // 40-49
    1177,                                                        // 50
};

// Entries 45 to 49, tags 8141 to 8145, are the group FillFindOrderRow may skip, so moving them
// means changing its two bounds as well.
const int CFindOrderRes::kTags[52] = {
    0,    1,    8047, 8098, 8048, 55,   40,   8028, 8102, 8025,  // 0-9
    99,   8050, 8027, 8030, 8060, 54,   8029, 38,   14,   60,    // 10-19
    8052, 8134, 8100, 8053, 8054, 39,   8055, 8031, 58,   8118,  // 20-29
    8056, 0,    8080, 8081, 8082, 8083, 8084, 8085, 8086, 8099,  // 30-39
    8088, 8089, 8090, 9097, 8101, 8141, 8142, 8143, 8144, 8145,  // 40-49
    0,    0,                                                     // 50-51
};

void FillFindOrderRow(const FixReply& reply, size_t row, CFindOrderRes& rec) {
    const size_t kOptionalFirst = 45, kOptionalLast = 49;
    // Tested once for the whole message, not per row. Without the tag, columns 45 to 49 keep what
    // rec already held, as do the columns with tag 0.
    bool optional = reply.Has(8141);
    for (size_t k = 0; k < CFindOrderRes::kColumns; ++k) {
        if (CFindOrderRes::kTags[k] <= 0) continue;
        if (k >= kOptionalFirst && k <= kOptionalLast && !optional) continue;
        rec.col[k].assign(reply.View(CFindOrderRes::kTags[k], row));
    }
}

// The layout differs from CSymbolParam: tag 8064, the name, is column 1 here and column 4 there,
// so column numbers cannot be carried from one record to the other.
const int CBidSymbolInfoRes::kTags[42] = {
    55,   8064, 8065, 8066, 8092, 8093, 9094, 8067, 8051, 1221,  // 0-9
    8068, 1222, 1223, 1224, 1225, 8103, 8104, 8037, 1226, 1227,  // 10-19
    8069, 8070, 8071, 8072, 8073, 8074, 1228, 1229, 1230, 8079,  // 20-29
    8029, 8030, 1231, 1232, 1233, 1234, 1239, 1235, 1236, 1237,  // 30-39
    1238, 8138,                                                  // 40-41
};

void CBidSymbolInfoRes::Reset() {
    for (std::string& s : col) s.clear();
    livePrice[0] = livePrice[1] = livePrice[2] = 0;
    liveDecimals = 2;
}

const int CSymbolParam::kTags[32] = {
    0,    0,    55,   0,    8064, 8065, 8066, 8092, 8093, 9094,  // 0-9
    8067, 0,    8068, 0,    8103, 8104, 8037, 8069, 8070, 8071,  // 10-19
    8072, 8073, 8074, 8130, 8129, 8075, 8076, 8077, 8078, 8079,  // 20-29
    0,    0,                                                     // 30-31
};

int ComputePriceDecimals(const std::string& unitText) {
    double unit = atof(unitText.c_str());
    // log10 of zero, a negative or a non-number has no integer part to take.
    if (!(unit > 0) || !std::isfinite(unit)) return 0;
    // For "0.01" the logarithm is -2 and its magnitude 2, giving 2 decimals; "1" gives 0. A tiny
    // unit such as "1e-20" has magnitude 20 and is capped at 15.
    double mag = std::fabs(std::log10(unit));
    if (mag > 15) return 15;
    int d = static_cast<int>(mag);
    return d < 0 ? 0 : d;
}

const int CFundsRes::kTags[27] = {
    8032, 8035, 8036, 8037, 8038, 8039, 12,   8041, 8042, 8043,  // 0-9
    8044, 8045, 8046, 8061, 0,    0,    8063, 15,   8120, 8121,  // 10-19
    8122, 8123, 8124, 8125, 8126, 8127, 8128,                    // 20-26
};

const int CFundsLogRes::kTags[9] = {0, 1, 8047, 8057, 8058, 8059, 8031, 0, 8115};
const int CDeclareTitle::kTags[5] = {8110, 8111, 0, 8112, 8109};
const int CMoneyInOutList::kTags[7] = {8116, 8031, 9311, 8106, 8117, 150, 58};
const int COutMoneyInOutApplyRes::kTags[8] = {8105, 8106, 8031, 9311, 150, 8139, 9319, 9451};

// Column 9 has no tag in this table or in the next two.
const int COrder::kTags[11] = {48, 40, 44, 132, 9402, 150, 32, 9210, 37, 0, 9205};
const int COrderTurnOver::kTags[13] = {48, 9402, 9502, 9503, 9501, 40, 32, 31, 384, 0, 60, 1, 12};
const int CProductInfo::kTags[16] = {48, 9402, 9606, 53, 9605, 9608, 9609, 110,
                                     9610, 0, 1, 9612, 9613, 59, 432, 9616};
const int CSwingOrder::kTags[9] = {48, 9402, 9651, 9652, 9656, 132, 31, 9653, 9655};
const int CTransferFormOders::kTags[7] = {9301, 75, 9311, 9310, 9451, 9450, 9312};
const int CPreTradeData::kTags[6] = {9801, 9802, 9803, 9804, 9805, 9806};
const int SPush1022Row::kTags[7] = {48, 9402, 9403, 9405, 9407, 9404, 9406};
const int SPush1024Record::kTags[8] = {9301, 9103, 9315, 9312, 9316, 9313, 9317, 9314};

}  // namespace trade
