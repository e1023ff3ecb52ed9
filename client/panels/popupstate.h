// Which items of the caption buttons' drop-down menus are enabled, by the program's state.
#pragma once

struct SPopupState {
    bool quoteOnline = false;
    int currentTab = 0;        // 0 metals, 1 spot, 2 warehouse, 3 funds
    bool tradeLoggedIn = false;
    char bankFirst = 0;        // first character of the account's bank code
    int signStatus = 0;        // GetFundSignStatus's answer
    int skinType = 1;
};

// 1 enabled, 0 disabled, -1 the item keeps its flag.
int PopupItemState(int id, const SPopupState& s);
