/*
 * Decides when a drop-down menu hides and what its commands trigger, acting through the sink and
 * the context.
 */
#include "popmenulogic.h"

#include "skinattribute.h"
#include "tabstriplogic.h"

CRect CPopMenuLogic::FitRect(int x) const {
    if (count <= 0) return CRect();
    // Three items of height 30 with gap 2 give 3 * 30 + 2 * 2 = 94.
    return CRect(x, 0, x + itemWidth, count * itemHeight + (count - 1) * gap);
}

void CPopMenuLogic::OnMouseMove(IPopMenuSink& sink) {
    if (!justShown) return;
    justShown = false;
    sink.StartTimer(POPMENU_TIMER, POPMENU_TIMER_MS);
}

void CPopMenuLogic::OnTimer(int id, bool cursorInside, IPopMenuSink& sink) {
    if (id != POPMENU_TIMER || cursorInside) return;
    sink.Hide();
    sink.StopTimer(POPMENU_TIMER);
}

bool CPopMenuLogic::OnCommand(int id, IPopMenuSink& sink, IPopMenuContext* context) {
    // Skin ids lie outside the ranges of ClosesMenu, so they are tested apart; 32866 picks skin
    // type 2.
    if (IsSkinCommand(id)) {
        sink.Hide();
        if (context) context->ChooseSkin(id - POPMENU_SKIN_FIRST);
        return true;
    }
    if (!ClosesMenu(id)) return false;
    sink.Hide();
    if (id == POPMENU_NOTICE && context) context->ShowNotice();
    return true;
}

void CSkinSwitchPopMenuContext::RefreshItems(int menuIndex, CTabStripLogic& items) {
    if (!host) return;
    const int current = host->CurrentSkinType();
    // Clears the flag on the current skin's item, sets it on the other skin items and leaves the
    // remaining commands alone.
    for (STabItem* t : items.tabs)
        if (CPopMenuLogic::IsSkinCommand(t->id)) t->commandFlag = t->id != POPMENU_SKIN_FIRST + current;
}

void CSkinSwitchPopMenuContext::ChooseSkin(int skinType) {
    if (host) SwitchSkin(*host, skinType);
}
