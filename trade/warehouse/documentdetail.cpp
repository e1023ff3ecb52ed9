/*
 * Turns one warehouse record into a title with label/value pairs, and those into an HTML page.
 * FindDocumentDetail copies the list of the given kind from the session and passes it to Find with
 * that kind's title, field table and filter. The table decides which fields appear and in what
 * order. Values are the raw field texts, so a warehouse shows here as its id, where the list rows
 * show a name.
 */
#include "documentdetail.h"

#include "documentrows.h"
#include "tradesession.h"

namespace trade {

namespace {

// One line of the detail: the label shown and the tag that FieldByTag looks up in the record.
struct SPair {
    const char* label;
    int tag;
};

const SPair kEntryBin[] = {
    {"入库单ID", 1148}, {"交收仓库ID", 1114}, {"机构ID", 1245}, {"账户ID", 1244}, {"入库申请单ID", 1142},
    {"品种名称", 1115}, {"商品代码", 55}, {"入库时间", 1140}, {"入库单状态", 1149}, {"拒绝原因", 1146},
    {"检验结果", 1252}, {"申请重量", 1141}, {"入库重量", 1150}, {"冻结出库重量", 8160}, {"出库重量", 1152},
    {"冻结转仓单重量", 8161}, {"转仓单重量", 1153}, {"每件重量", 1116}, {"件数", 1117}, {"货号", 1118},
    {"批号", 1119}, {"生产年月", 1120}, {"包装方式", 1121}, {"生产厂商", 1122}, {"仓库经办人", 1154},
    {"仓库负责人", 1246}, {"客户经办人", 1155},
};
// Labels depend on the kind, not on the tag alone: 1141 is 入库重量 here but 申请重量 in kEntryBin.
const SPair kNotice[] = {
    {"入库申请单ID", 1142}, {"交收仓库ID", 1114}, {"客户组ID", 1245}, {"客户ID", 1244}, {"品种名称", 1115},
    {"商品代码", 55}, {"状态", 1144}, {"拒绝原因", 1146}, {"入库重量", 1141}, {"每件重量", 1116},
    {"件数", 1117}, {"申请日期", 1145}, {"拟入库时间", 1140}, {"批号", 1119}, {"生产年月", 1120},
    {"包装方式", 1121}, {"生产厂商", 1122},
};
// From here on the tables take 商品代码 from tag 1258; the two above take it from 55.
const SPair kOutBin[] = {
    {"出库单ID", 1156}, {"入库单ID", 1148}, {"品种名称", 1115}, {"商品代码", 1258}, {"机构", 1245},
    {"客户ID", 1244}, {"交收仓库", 1114}, {"状态", 1108}, {"检验结果", 1252}, {"拒绝原因", 1146},
    {"出库重量", 1152}, {"每件重量", 1116}, {"件数", 1117}, {"出库时间", 1107}, {"货号", 1118},
    {"批号", 1119}, {"生产年月", 1120}, {"包装方式", 1121}, {"生产厂商", 1122}, {"仓库经办人", 1154},
    {"仓库负责人", 1246}, {"客户经办人", 1155}, {"提货码", 1170}, {"提货人名称", 1123},
    {"提货人身份证", 8108}, {"提货人电话号码", 8107},
};
const SPair kReceipt[] = {
    {"仓单ID", 1160}, {"仓单类型", 1161}, {"入库单ID", 1148}, {"品种ID", 1115}, {"商品代码", 1258},
    {"机构ID", 1245}, {"客户ID", 1244}, {"交收仓库ID", 1114}, {"仓单重量", 1153}, {"冻结交收重量", 8163},
    {"完成交收重量", 8165}, {"待交收重量", 8164}, {"冻结转入库重量", 8162}, {"已转入库重量", 1150},
    {"每件重量", 1116}, {"件数", 1117}, {"仓单时间", 1162}, {"状态", 1163}, {"拒绝原因", 1146},
    {"检验结果", 1252}, {"拟出库时间", 1107}, {"货号", 1118}, {"批号", 1119}, {"生产年月", 1120},
    {"包装方式", 1121}, {"生产厂商", 1122}, {"仓库经办人", 1154}, {"仓库负责人", 1250}, {"客户经办人", 1155},
};
// Tag 1250 is 仓储费截止日期 here, but 仓库负责人 in kReceipt and kReceiptToEntry.
const SPair kPick[] = {
    {"提货单ID", 1266}, {"机构ID", 1245}, {"客户ID", 1244}, {"品种名称", 1115}, {"商品代码", 1258},
    {"仓库ID", 1114}, {"成交单号", 8148}, {"对手单号", 1111}, {"提货重量", 1168}, {"交割日期", 1169},
    {"交割价格", 1249}, {"仓储费截止日期", 1250}, {"状态", 1171}, {"是否需要发票", 1126}, {"是否撤销", 1253},
    {"提货人", 1123}, {"身份证", 8108}, {"联系电话", 8107}, {"联系地址", 1124}, {"邮政编码", 1125},
    {"发票抬头", 1127}, {"公司名称", 1128}, {"公司地址", 1129}, {"公司电话", 1130}, {"银行账号", 9309},
    {"开户行", 9305}, {"税务登记号", 1131}, {"提货开始日期", 1172}, {"提货结束日期", 1173}, {"提货号", 1170},
    {"交收配对号", 1259}, {"拒绝原因", 1146},
};
const SPair kReceiptToEntry[] = {
    {"仓单转入库单ID", 1200}, {"仓单ID", 1160}, {"入库单ID", 1148}, {"机构ID", 1245}, {"客户ID", 1244},
    {"品种名称", 1115}, {"入库仓库", 1114}, {"商品代码", 1258}, {"申请时间", 1145}, {"状态", 1144},
    {"拒绝原因", 1146}, {"检验结果", 1252}, {"申请重量", 1141}, {"每件重量", 1116}, {"件数", 1117},
    {"批号", 1119}, {"生产年月", 1120}, {"包装方式", 1121}, {"货号", 1118}, {"生产厂商", 1122},
    {"仓库经办人", 1154}, {"仓库负责人", 1250}, {"客户经办人", 1155},
};

// Works for record types that hold their id in col[0]. N comes from the array, so a table can grow
// without a count to maintain.
template <class Record, size_t N, class Filter>
SDocumentDetail Find(const std::vector<Record>& recs, const std::string& id, const char* title,
                     const SPair (&pairs)[N], Filter keep) {
    SDocumentDetail d;
    for (const Record& r : recs) {
        // A record that has the id but fails the filter does not end the search; a later one with
        // the same id can still match.
        if (r.col[0] != id || !keep(r)) continue;
        d.title = title;
        // The title also goes in as a first pair with an empty value: the 17 labels of kNotice
        // give 18 pairs.
        d.pairs.emplace_back(title, std::string());
        for (const SPair& p : pairs) d.pairs.emplace_back(p.label, FieldByTag(r, p.tag));
        break;
    }
    return d;
}

}  // namespace

// Each case works on a local copy of the list, and Find copies the texts out of it, so the result
// stays valid after the copy is gone.
SDocumentDetail FindDocumentDetail(int kind, const std::string& id, const CTradeSession& s) {
    auto all = [](const auto&) { return true; };
    switch (kind) {
    case KIND_ENTRY_BINS: {
        std::vector<CResEntranceBinInfo> v;
        s.warehouse.CopyEntryBins(v);
        return Find(v, id, "入库单详情", kEntryBin, all);
    }
    case KIND_ENTRY_NOTICES: {
        std::vector<CResEntranceBinReq> v;
        s.warehouse.CopyEntryApplies(v);
        // BuildEntryApplyRows keeps notices by the same test, so an application that is not listed
        // as a notice has no detail here.
        return Find(v, id, "入库通知单详情", kNotice, [](const CResEntranceBinReq& r) { return FieldByTag(r, 1144) == "6"; });
    }
    case KIND_OUT_BINS: {
        std::vector<CResOutBin> v;
        s.warehouse.CopyOutBins(v);
        return Find(v, id, "出库单详情", kOutBin, all);
    }
    case KIND_RECEIPTS: {
        std::vector<CResCangOrder> v;
        s.warehouse.CopyReceipts(v);
        return Find(v, id, "仓单详情", kReceipt, all);
    }
    case KIND_PICK_ORDERS: {
        std::vector<CResPickOrder> v;
        s.warehouse.CopyPickOrders(v);
        CWarehouseLookups l(s);
        int decimals = 0;
        // Only the answer of SpotDecimals counts, not the decimals: an order whose code is not
        // among the spot symbols is passed over, as in BuildPickOrderRows.
        return Find(v, id, "提货意向单详情", kPick,
                    [&](const CResPickOrder& r) { return l.SpotDecimals(FieldByTag(r, 1258), decimals); });
    }
    case KIND_RECEIPT_TO_ENTRY: {
        std::vector<CResCangOrderToEntranceOrder> v;
        s.warehouse.CopyReceiptToEntryOrders(v);
        return Find(v, id, "仓单转入库单详情", kReceiptToEntry, all);
    }
    // Kinds without a case, such as KIND_ENTRY_APPLIES, give an empty detail.
    default: return SDocumentDetail();
    }
}

// Goes over the input once and writes to a separate string, so the ampersands it adds are not
// escaped again.
std::string EscapeHtml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and the range
        // test below fail.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A double-byte character passes whole: its trail byte (0x40 and above) is never one
        // of the special characters.
        if (c >= 0x81 && c <= 0xFE && i + 1 < text.size()) {
            // Both bytes are copied and i moves one further. A lead byte at the very end of the
            // text has no partner and is copied alone by the default case below.
            out += text[i];
            out += text[++i];
            continue;
        }
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += static_cast<char>(c);
        }
    }
    return out;
}

// An empty detail still gives a complete page, with an empty heading and a table without rows.
std::string DocumentDetailHtml(const SDocumentDetail& d) {
    std::string h =
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">"
        "<style>body{font-family:SimSun,sans-serif;font-size:12px;margin:8px}"
        "table{border-collapse:collapse}td{border:1px solid #999;padding:2px 6px}"
        "td.l{background:#eef;white-space:nowrap}</style></head><body>";
    h += "<h3>" + EscapeHtml(d.title) + "</h3><table>";
    // The first pair repeats the title with an empty value: the heading already shows it.
    for (size_t i = d.pairs.empty() ? 0 : 1; i < d.pairs.size(); ++i)
        h += "<tr><td class=\"l\">" + EscapeHtml(d.pairs[i].first) + "</td><td>" + EscapeHtml(d.pairs[i].second) +
             "</td></tr>";
    h += "</table></body></html>";
    return h;
}

}  // namespace trade
