/*
 * Ties each warehouse record's columns to their message tags and serves lookups on the session's
 * warehouse lists. The reply reader fills columns by these tables, the lists store the records,
 * and the lookups scan them under the list's lock and return copies. The entry application history
 * differs from the other lists: reading it also empties it.
 */
#include "warehouserecords.h"

#include "sessionhelpers.h"

namespace trade {

// The position of a tag is its column index, so the order must agree with the COL_ constants: 1114
// at 0 is COL_ID and 1132 at 1 is COL_NAME.
const int CResBinInfo::kTags[11] = {1114, 1132, 1254, 1255, 1124, 1134, 1135, 1136, 1125, 1256, 1257};
const int CResSymbolGroup::kTags[7] = {1115, 1274, 1273, 1275, 1276, 1277, 1278};
const int CResBinSymbolInfo::kTags[4] = {1115, 1137, 1138, 1139};
const int CResEntranceBinInfo::kTags[28] = {
    1148, 1114, 1245, 1244, 1142, 1115, 55,   1140, 1149, 1146, 1252, 1141, 1150, 8160,
    1152, 8161, 1153, 1116, 1117, 1118, 1119, 1120, 1121, 1122, 1154, 1246, 1155, 1260,
};
const int CResEntranceBinReq::kTags[19] = {
    1142, 1114, 1245, 1244, 1115, 55, 1144, 1147, 1146, 1141, 1116, 1117, 1145, 1140, 1119, 1120, 1121, 1122, 1260,
};
// The attribute count is not the last column here: 1260 stands at index 22, as COL_ATTR_COUNT
// says, and four more tags follow it.
const int CResOutBin::kTags[27] = {
    1156, 1148, 1115, 1258, 1245, 1244, 1114, 1108, 1252, 1146, 1152, 1116, 1117, 1107,
    1118, 1119, 1120, 1121, 1122, 1154, 1246, 1155, 1260, 1170, 1123, 8108, 8107,
};
const int CResCangOrder::kTags[30] = {
    1160, 1161, 1148, 1115, 1258, 1245, 1244, 1114, 1153, 8163, 8165, 8164, 8162, 1150, 1116,
    1117, 1162, 1163, 1146, 1252, 1107, 1118, 1119, 1120, 1121, 1122, 1154, 1250, 1155, 1260,
};
const int CResPickOrder::kTags[32] = {
    1266, 1245, 1244, 1115, 1258, 1114, 8148, 1111, 1168, 1169, 1249, 1250, 1171, 1126, 1253, 1123,
    8108, 8107, 1124, 1125, 1127, 1128, 1129, 1130, 9309, 9305, 1131, 1172, 1173, 1170, 1259, 1146,
};
const int CResCangOrderToEntranceOrder::kTags[24] = {
    1200, 1160, 1148, 1245, 1244, 1115, 1114, 1258, 1145, 1144, 1146, 1252,
    1141, 1116, 1117, 1119, 1120, 1121, 1118, 1122, 1154, 1250, 1155, 1260,
};

// Each listed column keeps its COrderLst index and tag, and the others stay at tag 0. Columns 27
// and 44 must remain listed, because merging deliveries compares them.
const int* DeliveryColumnTags() {
    static const int* tags = [] {
        static int t[51] = {};
        for (int c : {1, 2, 3, 4, 8, 13, 16, 18, 19, 27, 29, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50})
            t[c] = COrderLst::kTags[c];
        return t;
    }();
    return tags;
}

void CWarehouseLists::CopyEntryApplyHistory(std::vector<CResEntranceBinReq>& out) {
    // Emptied first, since the swap below would otherwise move the caller's old rows into the
    // history. Taking and emptying happen in one Update, so no row appended in between is lost.
    out.clear();
    entryApplyHistory.Update([&](std::vector<CResEntranceBinReq>& rows) {
        out.swap(rows);
        return 0;
    });
}

std::string CWarehouseLists::GetWarehouseName(const std::string& id) const {
    return warehouses.Read([&](const std::vector<CResBinInfo>& rows) {
        for (const CResBinInfo& w : rows)
            if (EqualsNoCaseMb(w.col[CResBinInfo::COL_ID], id)) return w.col[CResBinInfo::COL_NAME];
        return id + "(ID)";
    });
}

// A miss is not an empty string: "North" in an empty list gives "North(NA)", so a test for "" does
// not detect it.
std::string CWarehouseLists::GetWarehouseId(const std::string& name) const {
    return warehouses.Read([&](const std::vector<CResBinInfo>& rows) {
        for (const CResBinInfo& w : rows)
            if (EqualsNoCaseMb(w.col[CResBinInfo::COL_NAME], name)) return w.col[CResBinInfo::COL_ID];
        return name + "(NA)";
    });
}

std::string CWarehouseLists::GetSymbolGroupName(const std::string& id) const {
    return symbolGroups.Read([&](const std::vector<CResSymbolGroup>& rows) {
        for (const CResSymbolGroup& g : rows)
            if (EqualsNoCaseMb(g.col[CResSymbolGroup::COL_ID], id)) return g.col[CResSymbolGroup::COL_NAME];
        return id + "(ID)";
    });
}

// The lists are emptied one after another, not as one step. The session's deliveryMatches is not
// part of this class and is not cleared here.
void CWarehouseLists::ClearForLogout() {
    warehouses.Clear();
    symbolGroups.Clear();
    groupAttributes.Clear();
    entryApplies.Clear();
    entryBins.Clear();
    outBins.Clear();
    receipts.Clear();
    pickOrders.Clear();
    receiptToEntryOrders.Clear();
    // The history too: rows of one account must not reach the next login.
    entryApplyHistory.Clear();
}

}  // namespace trade
