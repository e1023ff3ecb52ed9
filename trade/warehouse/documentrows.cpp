/*
 * Turns the session's warehouse records into rows of cell texts and supplies the columns that go
 * with them. BuildWarehouseRows copies the list of one kind and hands it, with a
 * CWarehouseLookups, to that kind's builder. The builders read fields by tag, replace warehouse
 * and group ids by names and turn weights and status codes into display texts. Cells and columns
 * are matched by position alone, so a column table and its builder must be changed together. Some
 * builders leave records out, so a row's index need not be the record's index.
 */
#include "documentrows.h"

#include <cstdlib>

#include "sessionhelpers.h"
#include "tradesession.h"
#include "warehousestatus.h"

namespace trade {

// Fills the last cell of each row built here, under the CELL_LINK column 查看详情.
const char kDetailLinkText[] = "查看详情->>";

namespace {

// Each entry holds the title, the right flag and the cell style. BuildEntryBinRows pushes 17 texts
// for these 17 columns; 剩余重量 at index 14, for example, is its WeightDifference cell.
const SWarehouseColumn kEntryBins[] = {
    {"入库单号", false, CELL_DEFAULT},   {"申请单号", false, CELL_DEFAULT},   {"客户经办人", false, CELL_DEFAULT},
    {"仓库名称", false, CELL_DEFAULT},   {"批号", false, CELL_DEFAULT},       {"品种名称", false, CELL_ACCENT},
    {"商品代码", false, CELL_DEFAULT},   {"申请重量", true, CELL_DEFAULT},    {"入库重量", true, CELL_DEFAULT},
    {"出库重量", true, CELL_DEFAULT},    {"转仓单重量", true, CELL_DEFAULT},  {"每件重量", true, CELL_DEFAULT},
    {"冻结出库重量", true, CELL_DEFAULT}, {"冻结转仓单重量", true, CELL_DEFAULT}, {"剩余重量", true, CELL_DEFAULT},
    {"状态", false, CELL_DEFAULT},       {"查看详情", false, CELL_LINK},
};
// Serves applications and notices alike; WarehouseColumns adapts a copy for the notices.
const SWarehouseColumn kEntryApplies[] = {
    {"客户名称", false, CELL_DEFAULT}, {"申请单号", false, CELL_DEFAULT},   {"仓库名称", false, CELL_DEFAULT},
    {"生产厂商", false, CELL_DEFAULT}, {"申请时间", false, CELL_DEFAULT},   {"拟入库时间", false, CELL_DEFAULT},
    {"品种名称", false, CELL_ACCENT},  {"商品代码", false, CELL_ACCENT},    {"申请重量", true, CELL_DEFAULT},
    {"批号", false, CELL_DEFAULT},     {"入库申请状态", false, CELL_DEFAULT}, {"查看详情", false, CELL_LINK},
};
const SWarehouseColumn kOutBins[] = {
    {"出库单号", false, CELL_DEFAULT}, {"出库时间", false, CELL_DEFAULT}, {"入库单号", false, CELL_DEFAULT},
    {"客户名称", false, CELL_DEFAULT}, {"提货人", false, CELL_DEFAULT},   {"提货码", false, CELL_DEFAULT},
    {"仓库名称", false, CELL_DEFAULT}, {"批号", true, CELL_DEFAULT},      {"品种名称", false, CELL_ACCENT},
    {"商品代码", false, CELL_ACCENT},  {"出库重量", false, CELL_DEFAULT}, {"状态", false, CELL_DEFAULT},
    {"查看详情", false, CELL_LINK},
};
const SWarehouseColumn kReceipts[] = {
    {"仓单ID", false, CELL_DEFAULT},       {"仓单类型", false, CELL_DEFAULT},     {"入库单ID", false, CELL_DEFAULT},
    {"品种名称", false, CELL_DEFAULT},     {"商品代码", false, CELL_ACCENT},      {"仓库名称", false, CELL_DEFAULT},
    {"仓单重量", true, CELL_DEFAULT},      {"待交收重量", true, CELL_DEFAULT},    {"完成交收重量", true, CELL_DEFAULT},
    {"已转入库重量", true, CELL_DEFAULT},  {"每件重量", true, CELL_DEFAULT},      {"冻结转入库重量", true, CELL_DEFAULT},
    {"冻结交收重量", true, CELL_DEFAULT},  {"可用重量", true, CELL_DEFAULT},      {"批号", false, CELL_DEFAULT},
    {"仓单时间", false, CELL_DEFAULT},     {"状态", false, CELL_DEFAULT},         {"查看详情", false, CELL_LINK},
};
const SWarehouseColumn kPickOrders[] = {
    {"提货单ID", false, CELL_DEFAULT}, {"机构ID", false, CELL_DEFAULT},   {"仓库名称", false, CELL_DEFAULT},
    {"品种名称", false, CELL_ACCENT},  {"商品代码", false, CELL_ACCENT},  {"成交单号", false, CELL_DEFAULT},
    {"提货重量", true, CELL_DEFAULT},  {"交收时间", false, CELL_DEFAULT}, {"交收价格", true, CELL_DEFAULT},
    {"提货人", false, CELL_DEFAULT},   {"身份证", false, CELL_DEFAULT},   {"税务登记号", false, CELL_DEFAULT},
    {"提货号", false, CELL_DEFAULT},   {"状态", false, CELL_DEFAULT},     {"查看详情", false, CELL_LINK},
};
const SWarehouseColumn kDeliveries[] = {
    {"模块名", false, CELL_DEFAULT},         {"商品代码", false, CELL_DEFAULT},       {"商品重量", false, CELL_DEFAULT},
    {"买方交易商代码", false, CELL_DEFAULT}, {"卖方交易商代码", false, CELL_DEFAULT}, {"创建时间", false, CELL_DEFAULT},
    {"执行结果", false, CELL_DEFAULT},       {"状态", false, CELL_DEFAULT},           {"查看详情", false, CELL_LINK},
};
const SWarehouseColumn kReceiptToEntry[] = {
    {"仓单转入库单ID", false, CELL_DEFAULT}, {"仓单ID", false, CELL_DEFAULT},     {"入库单ID", false, CELL_DEFAULT},
    {"品种名称", false, CELL_ACCENT},        {"商品代码", false, CELL_ACCENT},    {"仓库名称", false, CELL_DEFAULT},
    {"申请时间", false, CELL_DEFAULT},       {"申请重量", true, CELL_DEFAULT},    {"件数", true, CELL_DEFAULT},
    {"批号", false, CELL_DEFAULT},           {"货号", false, CELL_DEFAULT},       {"仓库负责人", false, CELL_DEFAULT},
    {"客户经办人", false, CELL_DEFAULT},     {"状态", false, CELL_DEFAULT},       {"查看详情", false, CELL_LINK},
};

// Copies a table into a vector, so a caller can alter its columns without touching the shared
// constants.
template <size_t N>
std::vector<SWarehouseColumn> V(const SWarehouseColumn (&c)[N]) { return std::vector<SWarehouseColumn>(c, c + N); }

}  // namespace

std::vector<SWarehouseColumn> WarehouseColumns(int kind) {
    switch (kind) {
    case KIND_ENTRY_BINS: return V(kEntryBins);
    case KIND_ENTRY_APPLIES: return V(kEntryApplies);
    case KIND_ENTRY_NOTICES: {
        // The indexes are positions in kEntryApplies: 8 is 申请重量, which loses its right flag, and
        // 10 is 入库申请状态, which gets another title. A column inserted before them there would shift
        // both changes onto the wrong column.
        std::vector<SWarehouseColumn> c = V(kEntryApplies);
        c[8].right = false;
        c[10].title = "入库状态";
        return c;
    }
    case KIND_OUT_BINS: return V(kOutBins);
    case KIND_RECEIPTS: return V(kReceipts);
    case KIND_PICK_ORDERS: return V(kPickOrders);
    case KIND_DELIVERIES: return V(kDeliveries);
    case KIND_RECEIPT_TO_ENTRY: return V(kReceiptToEntry);
    default: return {};
    }
}

// Takes its own copies of the warehouses, the groups and the customer name, so the name lookups
// work without going back to the session. The spot symbols are read under their lock, and only the
// decimals of each code are kept.
CWarehouseLookups::CWarehouseLookups(const CTradeSession& s) {
    s.warehouse.warehouses.CopyTo(warehouses_);
    s.warehouse.symbolGroups.CopyTo(groups_);
    customer_ = s.Texts().customerName;
    CSessionGuard g(s.spotSymbolsLock);
    s.spotSymbols.ForEach([this](const std::string& code, const CBidSymbolInfoRes& r) {
        // A decimals text that is empty or not a number counts as 0. If a code came twice, emplace
        // would keep the first.
        spot_.emplace(code, atoi(r.col[CBidSymbolInfoRes::COL_DECIMALS].c_str()));
    });
}

// Scans the copied warehouses once for an id and then answers from warehouseNames_. The scan
// ignores case but the cache does not, so an id spelt in two ways takes two entries with the same
// name.
const std::string& CWarehouseLookups::Warehouse(const std::string& id) {
    auto it = warehouseNames_.find(id);
    if (it != warehouseNames_.end()) return it->second;
    // The fallback when nothing matches: id 12 without a warehouse shows as 12(ID). It is cached
    // like a real name, so an unknown id is not scanned for again either.
    std::string name = id + "(ID)";
    for (const CResBinInfo& w : warehouses_)
        if (EqualsNoCaseMb(w.col[CResBinInfo::COL_ID], id)) {
            name = w.col[CResBinInfo::COL_NAME];
            break;
        }
    return warehouseNames_.emplace(id, std::move(name)).first->second;
}

// Works as Warehouse does, with a cache of its own, because the same id may stand for both a
// warehouse and a group.
const std::string& CWarehouseLookups::Group(const std::string& id) {
    auto it = groupNames_.find(id);
    if (it != groupNames_.end()) return it->second;
    std::string name = id + "(ID)";
    for (const CResSymbolGroup& g : groups_)
        if (EqualsNoCaseMb(g.col[CResSymbolGroup::COL_ID], id)) {
            name = g.col[CResSymbolGroup::COL_NAME];
            break;
        }
    return groupNames_.emplace(id, std::move(name)).first->second;
}

// Looks for the exact code. On false, decimals keeps its earlier value, so callers must test the
// result before using it.
bool CWarehouseLookups::SpotDecimals(const std::string& code, int& decimals) const {
    auto it = spot_.find(code);
    if (it == spot_.end()) return false;
    decimals = it->second;
    return true;
}

std::vector<WarehouseRow> BuildEntryBinRows(const std::vector<CResEntranceBinInfo>& recs, CWarehouseLookups& l) {
    std::vector<WarehouseRow> rows;
    rows.reserve(recs.size());
    int decimals = 0;
    for (const CResEntranceBinInfo& r : recs) {
        auto f = [&r](int tag) -> const std::string& { return FieldByTag(r, tag); };
        // Here the lookup only filters: a record whose code is not among the spot symbols gets no
        // row, and decimals is not used further.
        if (!l.SpotDecimals(f(55), decimals)) continue;
        // The amounts set against the entry weight 1150 for the 剩余重量 cell: 出库重量 1152, 转仓单重量 1153
        // and the two frozen weights 8160 and 8161. The 4 passed below must stay the size of this
        // array.
        const std::string taken[] = {f(1152), f(1153), f(8160), f(8161)};
        rows.push_back({f(1148), f(1142), f(1155), l.Warehouse(f(1114)), f(1119), l.Group(f(1115)), f(55),
                        WeightText(f(1141)), WeightText(f(1150)), WeightText(f(1152)), WeightText(f(1153)),
                        WeightText(f(1116)), WeightText(f(8160)), WeightText(f(8161)),
                        WeightDifference(f(1150), taken, 4), StatusText(STATUS_ENTRY_BIN, f(1149)),
                        kDetailLinkText});
    }
    return rows;
}

std::vector<WarehouseRow> BuildEntryApplyRows(int kind, const std::vector<CResEntranceBinReq>& recs,
                                              CWarehouseLookups& l) {
    std::vector<WarehouseRow> rows;
    for (const CResEntranceBinReq& r : recs) {
        auto f = [&r](int tag) -> const std::string& { return FieldByTag(r, tag); };
        const bool notices = kind == KIND_ENTRY_NOTICES;
        // Notices come from the same records as applications; only those with 1144 equal to "6"
        // become rows.
        if (notices && f(1144) != "6") continue;
        // A notice takes its status from 1147: 1144 is "6" in each notice kept, so it would tell
        // them nothing apart. Applications show 1144 itself.
        rows.push_back({l.Customer(), f(1142), l.Warehouse(f(1114)), f(1122), f(1145), f(1140), l.Group(f(1115)),
                        f(55), WeightText(f(1141)), f(1119),
                        notices ? StatusText(STATUS_ENTRY_NOTICE, f(1147)) : StatusText(STATUS_ENTRY_APPLY, f(1144)),
                        kDetailLinkText});
    }
    return rows;
}

// Gives one row for each record, without a spot symbol filter. The customer name comes from the
// session and not from the record, so it is the same in each row.
std::vector<WarehouseRow> BuildOutBinRows(const std::vector<CResOutBin>& recs, CWarehouseLookups& l) {
    std::vector<WarehouseRow> rows;
    for (const CResOutBin& r : recs) {
        auto f = [&r](int tag) -> const std::string& { return FieldByTag(r, tag); };
        rows.push_back({f(1156), f(1107), f(1148), l.Customer(), f(1123), f(1170), l.Warehouse(f(1114)), f(1119),
                        l.Group(f(1115)), f(1258), WeightText(f(1152)), StatusText(STATUS_OUT_BIN, f(1108)),
                        kDetailLinkText});
    }
    return rows;
}

std::vector<WarehouseRow> BuildReceiptRows(const std::vector<CResCangOrder>& recs, CWarehouseLookups& l) {
    std::vector<WarehouseRow> rows;
    for (const CResCangOrder& r : recs) {
        auto f = [&r](int tag) -> const std::string& { return FieldByTag(r, tag); };
        // The five amounts set against the receipt weight 1153 for 可用重量: delivered 8165, awaiting
        // delivery 8164, moved back to entry 1150, and the frozen weights 8163 and 8162. The 5
        // below is the size of this array.
        const std::string taken[] = {f(8165), f(8164), f(1150), f(8163), f(8162)};
        rows.push_back({f(1160), StatusText(STATUS_RECEIPT_TYPE, f(1161)), f(1148), l.Group(f(1115)), f(1258),
                        l.Warehouse(f(1114)), WeightText(f(1153)), WeightText(f(8164)), WeightText(f(8165)),
                        WeightText(f(1150)), WeightText(f(1116)), WeightText(f(8162)), WeightText(f(8163)),
                        WeightDifference(f(1153), taken, 5), f(1119), f(1162), StatusText(STATUS_RECEIPT, f(1163)),
                        kDetailLinkText});
    }
    return rows;
}

std::vector<WarehouseRow> BuildPickOrderRows(const std::vector<CResPickOrder>& recs, CWarehouseLookups& l) {
    std::vector<WarehouseRow> rows;
    int decimals = 0;
    for (const CResPickOrder& r : recs) {
        auto f = [&r](int tag) -> const std::string& { return FieldByTag(r, tag); };
        // Filters as in BuildEntryBinRows, but here the decimals are used as well: they set the
        // format of the price from tag 1249. A price text that is not a number reads as 0.
        if (!l.SpotDecimals(f(1258), decimals)) continue;
        rows.push_back({f(1266), f(1245), l.Warehouse(f(1114)), l.Group(f(1115)), f(1258), f(8148),
                        WeightText(f(1168)), f(1169), FormatPriceText(atof(f(1249).c_str()), decimals), f(1123),
                        f(8108), f(1131), f(1170), StatusText(STATUS_PICK_ORDER, f(1171)), kDetailLinkText});
    }
    return rows;
}

std::vector<WarehouseRow> BuildReceiptToEntryRows(const std::vector<CResCangOrderToEntranceOrder>& recs,
                                                  CWarehouseLookups& l) {
    std::vector<WarehouseRow> rows;
    for (const CResCangOrderToEntranceOrder& r : recs) {
        auto f = [&r](int tag) -> const std::string& { return FieldByTag(r, tag); };
        // 件数 (1117) is a count and goes in as it stands, while 申请重量 (1141) passes through
        // WeightText. Tag 1250 fills 仓库负责人.
        rows.push_back({f(1200), f(1160), f(1148), l.Group(f(1115)), f(1258), l.Warehouse(f(1114)), f(1145),
                        WeightText(f(1141)), f(1117), f(1119), f(1118), f(1250), f(1155),
                        StatusText(STATUS_RECEIPT_TO_ENTRY, f(1144)), kDetailLinkText});
    }
    return rows;
}

std::vector<WarehouseRow> BuildWarehouseRows(int kind, const CTradeSession& s) {
    // Made once per call, so its name caches serve all rows of the list and end with it; a
    // warehouse renamed in the session shows its new name on the next call.
    CWarehouseLookups l(s);
    switch (kind) {
    case KIND_ENTRY_BINS: {
        std::vector<CResEntranceBinInfo> v;
        s.warehouse.CopyEntryBins(v);
        return BuildEntryBinRows(v, l);
    }
    case KIND_ENTRY_APPLIES:
    case KIND_ENTRY_NOTICES: {
        std::vector<CResEntranceBinReq> v;
        s.warehouse.CopyEntryApplies(v);
        return BuildEntryApplyRows(kind, v, l);
    }
    case KIND_OUT_BINS: {
        std::vector<CResOutBin> v;
        s.warehouse.CopyOutBins(v);
        return BuildOutBinRows(v, l);
    }
    case KIND_RECEIPTS: {
        std::vector<CResCangOrder> v;
        s.warehouse.CopyReceipts(v);
        return BuildReceiptRows(v, l);
    }
    case KIND_PICK_ORDERS: {
        std::vector<CResPickOrder> v;
        s.warehouse.CopyPickOrders(v);
        return BuildPickOrderRows(v, l);
    }
    case KIND_RECEIPT_TO_ENTRY: {
        std::vector<CResCangOrderToEntranceOrder> v;
        s.warehouse.CopyReceiptToEntryOrders(v);
        return BuildReceiptToEntryRows(v, l);
    }
    // KIND_DELIVERIES has columns but no case here, so this function gives it no rows.
    default: return {};
    }
}

}  // namespace trade
