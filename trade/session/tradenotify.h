// Window messages and notification codes between the trade session, Trade's panels and the
// host program, and the account summary record the host receives.
#pragma once
#include <cstddef>
#include <cstdint>

namespace trade {

enum TRADE_WINDOW_MESSAGE : unsigned {
    WM_TRADE_RESPONSE = 1033,   // wParam code, lParam 0 or a CopyHeapText text the panel frees
    WM_HOST_MESSAGE_BOX = 4529, // sent; lParam a text that stays the sender's
    WM_HOST_COMMAND = 4539,
    WM_ACCOUNT_SUMMARY = 6024,  // the host's usual message for the account summary
    // Asked of the window the session names as the order ticket before a failure is handed to
    // it: non-zero while that ticket waits for the reply to its own request.
    WM_MM_TICKET_AWAITING = 1249,
};

// Registry positions of the four panels (the host creates them in this order).
enum TRADE_PANEL { PANEL_MM = 0, PANEL_SPOT = 1, PANEL_WAREHOUSE = 2, PANEL_FUNDS = 3 };

// wParam of WM_TRADE_RESPONSE.
enum TRADE_NOTIFY_CODE : unsigned {
    NC_PRODUCT_INFO = 1035, NC_PUSH_1022 = 1036, NC_PUSH_1024 = 1037, NC_ORDER_PUSH = 1038,
    NC_ORDER_PUSH_1036 = 1039, NC_TURNOVER_PUSH = 1040, NC_SWING_PUSH = 1042,
    NC_TRANSFER_FORM_PUSH = 1043, NC_PRE_TRADE_PUSH = 1044,
    WM_PAGE_SUCCESS = 1129,
    WM_FUNDS_CHANGED = 1130,
    WM_MM_ORDERS_CHANGED = 1131,
    WM_FUND_LOG_CHANGED = 1134,
    WM_ORDER_HISTORY_CHANGED = 1135,
    WM_SYMBOLS_CHANGED = 1136,
    WM_PAGE_FAILURE = 1141,
    WM_MONEY_APPLY_RESULT = 1142,
    WM_BULLETINS_CHANGED = 1143,
    WM_BULLETIN_CONTENT = 1144,
    WM_MONEY_LIST_CHANGED = 1145,
    WM_BULLETIN_PUSHED = 1146,
    WM_ACCOUNT_INFO = 1148,
    WM_MONEY_APPLY_PUSHED = 1149,
    WM_QUERY_FAILED = 1150,
    WM_ENTRY_BINS_CHANGED = 1151,
    WM_ENTRY_APPLIES_CHANGED = 1152,
    WM_OUT_BINS_CHANGED = 1153,
    WM_RECEIPTS_CHANGED = 1154,
    WM_PICKUPS_CHANGED = 1155,
    WM_DELIVERIES_CHANGED = 1156,
    WM_RECEIPT_TO_ENTRY_CHANGED = 1157,
    WM_ENTRY_APPLY_FAILED = 1158,
    WM_ENTRY_TO_OUT_FAILED = 1159,
    WM_ENTRY_TO_RECEIPT_FAILED = 1160,
    WM_RECEIPT_OPER_FAILED = 1161,
    WM_RECEIPT_TO_ENTRY_FAILED = 1162,
    WM_PICKUP_FAILED = 1163,
    WM_DELIVERY_OPER_FAILED = 1164,
    WM_DELIVERY_ORDER_FAILED = 1165,
    WM_ENTRY_APPLY_SUBMITTED = 1167,
    WM_CLEAR_LISTS = 1169,
    WM_WAREHOUSES_CHANGED = 1170,
    WM_ENTRY_APPLY_HISTORY = 1171,
    NC_MM_ONLY = 1172,  // the login granted market-maker trading only
};

// Messages between a panel and its pages.
enum TRADE_PAGE_MESSAGE : unsigned {
    WM_QUOTES_UPDATED = 1139,  // sent; wParam byte count, lParam the records (the sender's)
    WM_ALERT_FIRED = 1140,     // sent; wParam length, lParam the notice (the sender's)
    WM_RELOAD_ALERTS = 2024,
};

// WM_TRADE_EVENT (the message number the host gives at login), wParam values.
enum TRADE_EVENT { TE_LINK = 0, TE_LOGIN = 1, TE_HOST_PUSH = 4 };
enum TRADE_LINK_STATE { TL_UP = 1, TL_GAVE_UP = 2, TL_RETRYING = 3 };

#pragma pack(push, 1)
// The account summary the host's status bar shows (little-endian, 80 bytes).
struct SAccountRiskRecord {
    double strip[7];        // funds strip values 0 to 6
    double riskRatio;       // shown multiplied by 100
    double riskLevel;       // 0, 1 or 2
    int32_t accountNameChanged;
    int32_t reserved;       // 0
};
#pragma pack(pop)
static_assert(sizeof(SAccountRiskRecord) == 80, "the host reads an 80-byte account record");
static_assert(offsetof(SAccountRiskRecord, riskRatio) == 56, "risk ratio at offset 56");
static_assert(offsetof(SAccountRiskRecord, accountNameChanged) == 72, "flag at offset 72");

}  // namespace trade
