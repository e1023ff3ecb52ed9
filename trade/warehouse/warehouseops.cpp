/*
 * Decides whether a warehouse command may go on. CheckWarehouseCommand judges the page kind and
 * the cells of the selected row as they are shown, while EntryApplyOperationAllowed judges an
 * application's raw status code, so a caller needs both for cancel and submit. No state is kept
 * between calls.
 */
#include "warehouseops.h"

#include "documentrows.h"
#include "sessionhelpers.h"

namespace trade {

const char kNoWeightText[] = "没有输入操作重量，取消操作.";

std::string TrimText(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    size_t a = s.find_first_not_of(ws);
    // White space alone has no first character to keep, and npos must not reach the arithmetic
    // below.
    if (a == std::string::npos) return std::string();
    size_t b = s.find_last_not_of(ws);
    return s.substr(a, b - a + 1);
}

// Two kinds share menu 7057 and differ by popup index. On false neither output is written.
bool WarehouseMenu(int kind, int& menuId, int& popup) {
    switch (kind) {
    case KIND_ENTRY_BINS: menuId = 7054, popup = 0; return true;
    case KIND_ENTRY_APPLIES: menuId = 7055, popup = 0; return true;
    case KIND_RECEIPTS: menuId = 7057, popup = 0; return true;
    case KIND_PICK_ORDERS: menuId = 7058, popup = 0; return true;
    case KIND_RECEIPT_TO_ENTRY: menuId = 7057, popup = 1; return true;
    default: return false;
    }
}

namespace {
SCommandCheck Stop(const char* text) { return SCommandCheck{false, text}; }
SCommandCheck Go() { return SCommandCheck{true, std::string()}; }
const std::string& Cell(const std::vector<std::string>& row, size_t c) {
    // Static because the returned reference has to outlive the call; a cell past the end of a
    // short row reads as empty.
    static const std::string empty;
    return c < row.size() ? row[c] : empty;
}
}  // namespace

SCommandCheck CheckWarehouseCommand(int command, int kind, const std::vector<std::string>* sel) {
    switch (command) {
    case CMD_APPLY_ENTRY:
    case CMD_ENTRY_TO_OUT: return Go();
    case CMD_CANCEL_ENTRY_APPLY:
    case CMD_SUBMIT_ENTRY_APPLY:
        // The default result stops the command without a message.
        if (kind != KIND_ENTRY_APPLIES) return SCommandCheck{};
        return sel ? Go() : Stop("请先选择入库申请单.");
    case CMD_MODIFY_ENTRY_APPLY: return sel ? Go() : Stop("请先选择入库申请单.");
    case CMD_ENTRY_TO_RECEIPT: return sel ? Go() : Stop("请先选择入库单.");
    case CMD_RECEIPT_TO_ENTRY:
        if (!sel) return Stop("请选择仓单.");
        // Compares the translated text in cell 16, not a status code, so the row layout and the
        // status wording must stay in step with it.
        if (!EqualsNoCaseMb(Cell(*sel, 16), "完成")) return Stop("仓单状态为完成时才能进行进行操作.");
        return Go();
    case CMD_CANCEL_RECEIPT_TO_ENTRY:
    case CMD_SUBMIT_RECEIPT_TO_ENTRY:
        if (!sel) return Stop("请选择仓单转入库单.");
        if (!EqualsNoCaseMb(Cell(*sel, 13), "录入")) return Stop("仓单转入库单状态为录入时才能进行提交删除操作.");
        return Go();
    case CMD_SUBMIT_PICK_ORDER:
        if (!sel) return Stop("请选择提货单.");
        if (Cell(*sel, 0).empty()) return Stop("提货单ID为空.");
        return Go();
    case CMD_MODIFY_PICK_ORDER: return sel ? Go() : Stop("请选择提货单.");
    default: return SCommandCheck{};
    }
}

bool EntryApplyOperationAllowed(const std::string& status, const std::string& operation) {
    if (status == "0") return operation == "1" || operation == "2";
    if (status == "1" || status == "3" || status == "5") return operation == "2";
    return false;
}

}  // namespace trade
