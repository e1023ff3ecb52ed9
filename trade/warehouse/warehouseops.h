// The operations of the warehouse document pages: the context-menu commands, what each checks
// of the selected row, and the entry application cancel and submit rule.
#pragma once
#include <string>
#include <vector>

namespace trade {

enum WAREHOUSE_COMMAND {
    CMD_APPLY_ENTRY = 32837, CMD_CANCEL_ENTRY_APPLY = 32839, CMD_SUBMIT_ENTRY_APPLY = 32842,
    CMD_ENTRY_TO_OUT = 32844, CMD_ENTRY_TO_RECEIPT = 32846, CMD_RECEIPT_TO_ENTRY = 32848,
    CMD_CANCEL_RECEIPT_TO_ENTRY = 32851, CMD_SUBMIT_RECEIPT_TO_ENTRY = 32852,
    CMD_SUBMIT_PICK_ORDER = 32857, CMD_MODIFY_PICK_ORDER = 32858, CMD_MODIFY_ENTRY_APPLY = 32864,
};

// The context menu of a kind: menu resource and popup index; false for kinds without one.
bool WarehouseMenu(int kind, int& menuId, int& popup);

struct SCommandCheck {
    bool proceed = false;
    std::string message;  // shown (OK box) when not empty; the command then stops
};

// What a command finds of the page's selected row (null: none selected) before any dialog.
SCommandCheck CheckWarehouseCommand(int command, int kind, const std::vector<std::string>* selected);

// The status of an entry application (tag 1144) allows the operation ("1" cancel, "2" submit).
bool EntryApplyOperationAllowed(const std::string& status, const std::string& operation);

// The weight of 2620 and 2628 is the input trimmed; empty stops with this text.
extern const char kNoWeightText[];

// White space removed at both ends.
std::string TrimText(const std::string& s);

}  // namespace trade
