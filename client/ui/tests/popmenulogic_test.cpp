// The caption drop-down's rules: where FitHeight puts it, which commands close it, the 200 ms
// watch that starts with the first mouse move, and the skin items of the toolkit's context.
#include "popmenulogic.h"
#include "recording_skin_host.h"
#include "skinattribute.h"
#include "tabstriplogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes each call with its arguments into one list, so a comparison checks the order of hiding
// and timer calls as well as their values. "start 1000 200" means timer 1000 with a period of 200
// ms.
struct RecordingSink : IPopMenuSink {
    std::vector<std::string> calls;
    void Hide() override { calls.push_back("hide"); }
    void StartTimer(int id, int ms) override { calls.push_back("start " + std::to_string(id) + " " + std::to_string(ms)); }
    void StopTimer(int id) override { calls.push_back("stop " + std::to_string(id)); }
};

// Records what the menu asks of its surroundings. It leaves the items untouched, so tests that
// need real item flags use the toolkit's context instead.
struct RecordingContext : IPopMenuContext {
    std::vector<std::string> calls;
    void RefreshItems(int menuIndex, CTabStripLogic&) override { calls.push_back("refresh " + std::to_string(menuIndex)); }
    void ShowNotice() override { calls.push_back("notice"); }
    void ChooseSkin(int type) override { calls.push_back("skin " + std::to_string(type)); }
};


}  // namespace

// The height is count * item height plus a gap between neighbours but none at the ends: three
// items of 25 with gap 2 give 75 + 4 = 79. x shifts the rectangle and may be negative. Zero items
// give an empty rectangle that ignores x.
TEST(PopMenuLogic, FitRectIsCountItemsWithGapsAtXAndNothingWithoutItems) {
    struct Case {
        int count, width, height, gap, x;
        CRect want;
    };
    const Case cases[] = {
        {0, 150, 25, 0, 40, CRect()},
        {1, 150, 25, 0, 40, CRect(40, 0, 190, 25)},
        {4, 150, 25, 0, 0, CRect(0, 0, 150, 100)},
        {3, 150, 25, 2, 7, CRect(7, 0, 157, 79)},
        {2, 100, 30, 0, -20, CRect(-20, 0, 80, 60)},
    };
    for (const Case& c : cases) {
        CPopMenuLogic m;
        // Setup resets count and gap, so both must be assigned after it.
        m.Setup(c.width, c.height, 0);
        m.count = c.count;
        m.gap = c.gap;
        EXPECT_EQ(m.FitRect(c.x), c.want) << c.count << " items, gap " << c.gap;
    }
    CPopMenuLogic m;
    m.count = 3;
    m.gap = 4;
    m.Setup(150, 25, 5);  // Setup starts over: no items, no gap
    EXPECT_EQ(m.count, 0);
    EXPECT_EQ(m.gap, 0);
    EXPECT_EQ(m.menuIndex, 5);
}

// Follows one menu through showing, moving, ticking and hiding. The watch waits for a first move
// so that a menu the pointer has not entered is not closed by a tick.
TEST(PopMenuLogic, OnlyTheFirstMoveAfterShowingStartsTheWatchAndOnlyAnOutsideTickHides) {
    CPopMenuLogic m;
    RecordingSink sink;
    m.OnMouseMove(sink);  // never shown: nothing
    EXPECT_TRUE(sink.calls.empty());
    m.OnShown(sink);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"stop 1000"}));  // a watch left from before ends
    sink.calls.clear();
    m.OnMouseMove(sink);
    m.OnMouseMove(sink);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"start 1000 200"}));
    sink.calls.clear();
    // The flag tells whether the pointer is inside: true keeps the menu open. The next call has
    // the pointer outside but a foreign timer id, which must be ignored too.
    m.OnTimer(POPMENU_TIMER, true, sink);
    m.OnTimer(77, false, sink);
    EXPECT_TRUE(sink.calls.empty());
    m.OnTimer(POPMENU_TIMER, false, sink);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"hide", "stop 1000"}));
    // Hidden by a command while the watch runs, then shown again: the old watch stops and a
    // new one starts only with the next move.
    m.OnShown(sink);
    m.OnMouseMove(sink);
    RecordingContext context;
    // A command hides the menu but leaves the timer running, which is why showing it again has to
    // stop the timer first.
    m.OnCommand(24579, sink, &context);
    sink.calls.clear();
    m.OnShown(sink);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"stop 1000"}));
    m.OnMouseMove(sink);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"stop 1000", "start 1000 200"}));
}

TEST(PopMenuLogic, CommandsThatCloseTheMenuTheNoticeAndSkins) {
    struct Case {
        int id;
        bool handled;
        std::vector<std::string> sink, context;
    };
    // The rows sit on both sides of the range limits: 20480 to 32768, 4623 to 4724 and 32864 to
    // 32890 close the menu, and the ids just outside do not. The skin type is the id minus 32864,
    // so 32890 asks for skin 26. Id 4624 closes the menu like its neighbours and also shows the
    // notice.
    const std::vector<Case> cases = {
        {20479, false, {}, {}},
        {20480, true, {"hide"}, {}},
        {24579, true, {"hide"}, {}},
        {32768, true, {"hide"}, {}},
        {32769, false, {}, {}},
        {4622, false, {}, {}},
        {4623, true, {"hide"}, {}},
        {4624, true, {"hide"}, {"notice"}},
        {4724, true, {"hide"}, {}},
        {4725, false, {}, {}},
        {32864, true, {"hide"}, {"skin 0"}},
        {32866, true, {"hide"}, {"skin 2"}},
        {32890, true, {"hide"}, {"skin 26"}},
        {32891, false, {}, {}},
        {57664, false, {}, {}},  // about and exit: the menu stays
        {57665, false, {}, {}},
    };
    for (const Case& c : cases) {
        CPopMenuLogic m;
        RecordingSink sink;
        RecordingContext context;
        EXPECT_EQ(m.OnCommand(c.id, sink, &context), c.handled) << c.id;
        EXPECT_EQ(sink.calls, c.sink) << c.id;
        EXPECT_EQ(context.calls, c.context) << c.id;
    }
    // Without a context the menu still closes.
    CPopMenuLogic m;
    RecordingSink sink;
    // Hiding goes through the sink, so a null context costs only the notice and the skin change.
    EXPECT_TRUE(m.OnCommand(4624, sink, nullptr));
    EXPECT_TRUE(m.OnCommand(32865, sink, nullptr));
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"hide", "hide"}));
}

TEST(PopMenuLogic, ToolkitContextDisablesTheCurrentSkinAndSwitchesOnlyToAnother) {
    RecordingSkinHost host;
    // Skin 1 belongs to id 32865, that is 32864 + 1, so that item must end up disabled after the
    // refresh.
    host.current = 1;
    CSkinSwitchPopMenuContext context(&host);
    CTabStripLogic items;
    items.AddTab(32864, "深黑");
    items.AddTab(32865, "银白");
    items.AddTab(32866, "雪白");
    items.AddTab(24579, "从服务器注销");
    // Disabled beforehand on purpose: a refresh that simply enabled whatever is not the current
    // skin would turn this flag back to 1.
    items.SetTabCommandEnabled(24579, 0);
    context.RefreshItems(5, items);
    EXPECT_EQ(items.FindTab(32864)->commandFlag, 1);
    EXPECT_EQ(items.FindTab(32865)->commandFlag, 0);
    EXPECT_EQ(items.FindTab(32866)->commandFlag, 1);
    EXPECT_EQ(items.FindTab(24579)->commandFlag, 0);  // not a skin item: left alone

    // Choosing the skin already in use must not save or repaint anything.
    context.ChooseSkin(1);
    EXPECT_TRUE(host.calls.empty());
    context.ChooseSkin(2);
    // The order counts: the new type is saved and applied before the main window and the page are
    // told, so they repaint with the new colours.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"save 2", "apply 2", "main", "page"}));

    CSkinSwitchPopMenuContext none(nullptr);  // no host: nothing happens
    none.RefreshItems(5, items);
    none.ChooseSkin(0);
}
