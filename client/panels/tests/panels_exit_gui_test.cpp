// The quote lists closed after the program has dropped its context, as at exit: a window that
// unregisters then must not build a new context (with its libraries and settings) to do it.
// A program of its own: dropping the context would take it from every other test.
#include <gtest/gtest.h>

#include "clientcommon.h"
#include "clientpublic.h"
#include "dlgpriceinfo.h"
#include "dlgpricelist.h"
#include "dlgspotinfo.h"
#include "recording_trade.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

namespace {

TEST(PanelsAtExit, ListsClosedAfterTheContextDoNotBuildANewOne) {
    yavgui::MessageBoxAnswerer boxes;
    EnsureGdiplus();
    RecordingTrade::Get().Install(CPublic::Instance()->m_trade);
    CClientCommon::Instance()->ApplySkinTheme();
    CRecordingParent parent;
    ASSERT_TRUE(parent.CreateTopLevel("panels at exit", 900, 420));
    CDlgPriceList list;
    CDlgPriceInfo cards;
    CDlgSpotInfo spot;
    struct Case {
        const char* name;
        CEmbeddedDialog& window;
    } cases[] = {{"price list", list}, {"quote cards", cards}, {"spot table", spot}};
    for (const Case& c : cases) ASSERT_TRUE(c.window.CreateChild(&parent, true)) << c.name;
    yavgui::Pump();
    for (const Case& c : cases) {
        CPublic::DestroyInstance();
        c.window.DestroyWindow();
        EXPECT_EQ(CPublic::Existing(), nullptr) << c.name;
    }
    CPublic::DestroyInstance();
    parent.DestroyWindow();
}

}  // namespace
