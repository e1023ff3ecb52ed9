/*
 * Collects the program's live state into one SPopupState, turns it into enable flags for a
 * drop-down menu, and carries out the skin and notice commands. RefreshItems takes one snapshot
 * per call, so the items of a menu are judged by the same state. It finds the ids in the theme
 * list or a menu resource, and PopupItemState decides each.
 */
#include "popmenucontext.h"

#include <vector>

#include "afxwin.h"
#include "clientcommon.h"
#include "clientpublic.h"
#include "panelmsg.h"
#include "tabstriplogic.h"

namespace {
void DefaultNotice(const char* text) { ::MessageBoxA(nullptr, text, "", MB_OK); }

void Apply(int id, const SPopupState& s, CTabStripLogic& items) {
    const int state = PopupItemState(id, s);
    // A negative answer must not reach the strip, or it would be taken as a flag.
    if (state >= 0) items.SetTabCommandEnabled(id, state);
}
}  // namespace

void (*CMainPopMenuContext::s_showNotice)(const char*) = &DefaultNotice;

SPopupState CMainPopMenuContext::CurrentState() {
    CPublic* ctx = CPublic::Instance();
    SPopupState s;
    s.quoteOnline = ctx->m_dataSource.IsOnline() != 0;
    s.currentTab = CClientCommon::Instance()->m_currentPage;
    s.tradeLoggedIn = ctx->m_trade.GetUserStatus();
    char bank[10] = {};  // Trade copies at most 9 characters
    s.signStatus = ctx->m_trade.GetFundSignStatus(bank);
    bank[sizeof bank - 1] = 0;
    s.bankFirst = bank[0];
    s.skinType = ctx->m_skinType;
    return s;
}

void CMainPopMenuContext::RefreshItems(int menuIndex, CTabStripLogic& items) {
    const SPopupState s = CurrentState();
    // Menu 5 is built from the installed themes; the other menus have their ids in resource 128.
    if (menuIndex == 5) {
        for (const auto& theme : CClientCommon::Instance()->CopyThemes())  // copied under the lock
            Apply(POPMENU_SKIN_FIRST + theme.second.id, s, items);
    } else if (HMENU menu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128))) {
        if (menuIndex >= 0 && menuIndex < ::GetMenuItemCount(menu)) {
            HMENU sub = ::GetSubMenu(menu, menuIndex);
            for (int i = 0; sub && i < ::GetMenuItemCount(sub); ++i) {
                const UINT id = ::GetMenuItemID(sub, i);
                // GetMenuItemID gives 0 for a separator and -1 for an item that opens a submenu;
                // neither is a command.
                if (id != 0 && id != static_cast<UINT>(-1)) Apply(static_cast<int>(id), s, items);
            }
        }
        ::DestroyMenu(menu);
    }
    items.selectedId = 0;
}

void CMainPopMenuContext::ShowNotice() {
    CPublic* ctx = CPublic::Instance();
    // The cast gives null for another customer type or no customer at all, and then no box
    // appears.
    if (CCustomUser_Type1* custom = dynamic_cast<CCustomUser_Type1*>(ctx->m_customUser)) s_showNotice(custom->m_tips);
}

void CMainPopMenuContext::ChooseSkin(int n) {
    CPublic* ctx = CPublic::Instance();
    if (n == ctx->m_skinType) return;
    ctx->SaveSkinType(n);
    CClientCommon::Instance()->ApplySkinTheme();
    // These messages are sent after ApplySkinTheme has returned, so the receivers repaint with the
    // new theme.
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, 30981, 0);
    HWND client = static_cast<HWND>(ctx->FindWindow(WNDKIND_MAINCLIENT, WNDGROUP_LOOKUP));
    if (client && ::IsWindow(client)) ::PostMessageA(client, WM_SKIN_CHANGED, 0, 0);
    for (int panel = 0; panel < 4; ++panel) ctx->m_trade.NotifyTrade(WM_SKIN_CHANGED, panel, 0);
}
