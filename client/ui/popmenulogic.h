// The drop-down menu of a caption button apart from its window: where it goes, which commands
// close it, and the 200 ms watch that hides it once the pointer has been in it and left.
#pragma once
#include "afxgeom.h"

enum {
    POPMENU_TIMER = 1000,
    POPMENU_TIMER_MS = 200,
    POPMENU_SKIN_FIRST = 32864,  // 32864 + skin type
    POPMENU_SKIN_LAST = 32890,
    POPMENU_NOTICE = 4624,       // the customer notice of the customisation record
};

class IPopMenuSink {
public:
    virtual ~IPopMenuSink() {}
    virtual void Hide() = 0;
    virtual void StartTimer(int id, int ms) = 0;
    virtual void StopTimer(int id) = 0;
};

// What the menu needs of the client context; the main window supplies it.
class IPopMenuContext {
public:
    virtual ~IPopMenuContext() {}
    // On every show: the command-enabled flag of each item, for the menu's index.
    virtual void RefreshItems(int menuIndex, class CTabStripLogic& items) = 0;
    // Command 4624: shows the customer notice when there is one.
    virtual void ShowNotice() = 0;
    // Commands 32864 + n, after the menu has hidden itself.
    virtual void ChooseSkin(int skinType) = 0;
};

class CPopMenuLogic {
public:
    int itemWidth = 100, itemHeight = 30;
    int gap = 0;
    int count = 0;
    int menuIndex = 0;
    bool justShown = false;

    void Setup(int width, int height, int index) {
        itemWidth = width;
        itemHeight = height;
        menuIndex = index;
        gap = 0;
        count = 0;
    }
    // The window rectangle FitHeight gives the menu in its parent's client area; empty
    // (nothing moves) while there are no items.
    CRect FitRect(int x) const;
    // Each showing starts the watch afresh: a timer left running from an earlier showing
    // (hidden by a command or the focus) would hide a menu the pointer has not been in.
    void OnShown(IPopMenuSink& sink) {
        sink.StopTimer(POPMENU_TIMER);
        justShown = true;
    }
    // A mouse move that reached the menu or its strip.
    void OnMouseMove(IPopMenuSink& sink);
    void OnTimer(int id, bool cursorInside, IPopMenuSink& sink);
    // Commands the menu reacts to itself (every command also goes on to the base); true when
    // the command was one of them.
    bool OnCommand(int id, IPopMenuSink& sink, IPopMenuContext* context);

    static bool ClosesMenu(int id) { return (id >= 20480 && id <= 32768) || (id >= 4623 && id <= 4724); }
    static bool IsSkinCommand(int id) { return id >= POPMENU_SKIN_FIRST && id <= POPMENU_SKIN_LAST; }
};

class ISkinSwitchHost;

// The context the toolkit gives a menu on its own: skin items through SwitchSkin, the current
// skin's item disabled; no notice. The main window replaces it with the full context.
class CSkinSwitchPopMenuContext : public IPopMenuContext {
public:
    explicit CSkinSwitchPopMenuContext(ISkinSwitchHost* h) : host(h) {}
    ISkinSwitchHost* host;
    void RefreshItems(int menuIndex, CTabStripLogic& items) override;
    void ShowNotice() override {}
    void ChooseSkin(int skinType) override;
};
