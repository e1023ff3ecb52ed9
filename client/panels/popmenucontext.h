// The client context of the caption buttons' drop-down menus: item states by the program's
// state on every show, the customer notice, and the choice of skin.
#pragma once
#include "popmenulogic.h"
#include "popupstate.h"

class CMainPopMenuContext : public IPopMenuContext {
public:
    void RefreshItems(int menuIndex, CTabStripLogic& items) override;
    void ShowNotice() override;
    void ChooseSkin(int skinType) override;

    // The state the items are enabled by, read from the context and Trade.
    static SPopupState CurrentState();
    // The notice box (tests record it).
    static void (*s_showNotice)(const char* text);
};
