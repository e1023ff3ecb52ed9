/*
 * Turns delivery orders into rows of ready-made text and sums two of their columns.
 * BuildMmDeliveryRows checks only that an order's symbol is in the session's map, so the caller
 * must pass the right kind of orders. Cells are placed by position, and kColumns describes the
 * same positions.
 */
#include "mmdeliveryrows.h"

#include <cstdio>
#include <cstdlib>

#include "documentrows.h"
#include "tradesession.h"
#include "tradetexts.h"

namespace trade {

namespace {

const SMmDeliveryColumn kColumns[MM_DELIVERY_COLUMNS] = {
    {1255, "", 120, false}, {1005, "", 120, false}, {0, "商品名称", 120, false}, {1004, "", 100, false},
    {1256, "", 120, false}, {1257, "", 100, true},  {1251, "", 100, true},      {1252, "", 100, true},
    {1259, "", 200, false}, {1260, "", 200, false}, {1261, "", 120, false},     {1013, "", 180, false},
};

std::string Two(double v) {
    char b[64];
    snprintf(b, sizeof b, "%.02f", v);
    return b;
}

}  // namespace

const SMmDeliveryColumn* MmDeliveryColumns() { return kColumns; }

SMmDeliveryRows BuildMmDeliveryRows(const std::vector<CFindOrderRes>& orders, const CTradeSession& s,
                                    const ITradeTexts& texts) {
    SMmDeliveryRows out;
    // The small start value does not show at two decimals: an empty list gives "0.00".
    double t6 = 1e-8, t7 = 1e-8;
    const std::string t1263 = texts.GetText(1263), t1264 = texts.GetText(1264), t1265 = texts.GetText(1265),
                      t1266 = texts.GetText(1266);
    for (const CFindOrderRes& o : orders) {
        auto f = [&o](int tag) -> const std::string& { return FieldByTag(o, tag); };
        bool known;
        {
            // The lock covers the lookup only. The found pointer is just compared with null and
            // not used after the lock is released.
            CSessionGuard g(s.mmSymbolsLock);
            known = s.mmSymbols.Lookup(f(55)) != nullptr;
        }
        if (!known) continue;
        // The order must match kColumns. Text that is no number shows as "0.00", and a flag other
        // than "1" takes the second text.
        out.rows.push_back({f(8080), f(55), s.GetSymbolName(f(55)), Two(atof(f(38).c_str())),
                            f(8141) == "1" ? t1263 : t1264, Two(atof(f(8052).c_str())), Two(atof(f(8143).c_str())),
                            Two(atof(f(8144).c_str())), f(8086), f(8145), f(8142) == "1" ? t1265 : t1266, f(58)});
        // Sums the raw values of shown rows, not the rounded cells: two values of 0.004 show as
        // "0.00" each but total "0.01".
        t6 += atof(f(8143).c_str());
        t7 += atof(f(8144).c_str());
    }
    out.total6 = Two(t6);
    out.total7 = Two(t7);
    return out;
}

}  // namespace trade
