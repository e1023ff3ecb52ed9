// The order defaults dialog and the history period dialog as a trader meets them.
#include "afxwin.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "historyconditiondlg.h"
#include "historyperiod.h"
#include "localsetupdlg.h"
#include "tradesession.h"
#include "tradetexttable.h"
#include "yav_gui_test.h"

using namespace trade;

namespace {

// Plain concatenation works because gtest's TempDir already ends with a path separator.
std::string Temp(const char* name) { return testing::TempDir() + name; }

// Binary mode keeps the \r\n line ends exactly as the test wrote them. The temporary stream closes
// at the end of the statement, so the file is complete when the call returns.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The language table and the symbol list live in process-wide singletons, so they are filled once
// for the suite and shared by its tests. A test that changed them would change what the later ones
// see.
class PanelDialogs : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string lang = Temp("panels_language.dat");
        WriteFile(lang,
                  "[TRADE]\r\n1156=今天\r\n1157=最近三天\r\n1158=本周\r\n1159=本月\r\n"
                  "1160=最近三个月\r\n1161=最近六个月\r\n1162=当日\r\n1176=错误\r\n"
                  "1182=无法读取设置文件trade.ini\r\n1=确定\r\n2=取消\r\n2013=帐户历史查询\r\n"
                  "2014=时间周期\r\n2015=从\r\n2016=到\r\n2018=设置\r\n2019=默认商品\r\n"
                  "2020=自动选择\r\n2021=上次使用的商品\r\n2022=默认手数\r\n2023=上次使用的值\r\n"
                  "2024=默认偏差\r\n2025=上次使用的值\r\n2026=点\r\n");
        // The tests compare labels and messages with the texts above, so setup stops here if the
        // table does not load.
        ASSERT_EQ(CTradeTextTable::Instance().LoadFile(lang), 0);
        CSymbolParam ag;
        ag.col[CSymbolParam::COL_CODE] = "AG";
        ag.col[17] = "0.1";  // lots 0.1 .. 200 by 0.1
        ag.col[18] = "200";
        ag.col[20] = "0.1";
        ag.col[21] = "200";
        // AU starts as a copy of AG and then gets a short lot range, 1 to 3 by 1. The two symbols
        // therefore fill the lot box with clearly different lists, which shows whether the box
        // follows the symbol.
        CSymbolParam au = ag;
        au.col[CSymbolParam::COL_CODE] = "AU";
        au.col[17] = "1";
        au.col[18] = "3";
        au.col[20] = "1";
        au.col[21] = "0";
        CTradeSession::Instance()->ReplaceMmSymbols({ag, au});
    }
};

std::string Today() { return FormatQueryDate(LocalDateOf(std::time(nullptr))); }

}  // namespace

TEST_F(PanelDialogs, PeriodDialogSetsTheFromDateOfTheChosenPeriod) {
    CHistoryConditionDlg dlg;
    dlg.selection = PERIOD_CUSTOM;
    // The lambda runs while the dialog is open and has to end it with a click; RunModal then hands
    // back the button's id.
    const INT_PTR r = yavgui::RunModal(dlg, [&](CDialog& d) {
        // The fixture's language file has no entry with this text, so the label does not come from
        // there.
        EXPECT_EQ(yavgui::TextOf(d, CHistoryConditionDlg::IDC_PERIOD), "自定义时间段");
        EXPECT_EQ(std::string(dlg.fromDate.Format("%Y-%m-%d")), Today());
        // The index counts from 0 in the order today, last three days, this week, this month, so 3
        // picks 本月, the text expected below.
        yavgui::SelectCombo(d, CHistoryConditionDlg::IDC_PERIOD, 3);  // this month
        yavgui::SaveScreenshot(d, "period_dialog");
        yavgui::Click(d, IDOK);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(std::string(dlg.periodText), "本月");
    // The expected start is today's date with the day set to 1: on 17 May the query would run from
    // 1 May to 17 May.
    SLocalDate first = LocalDateOf(std::time(nullptr));
    first.day = 1;
    EXPECT_EQ(std::string(dlg.fromDate.Format("%Y-%m-%d")), FormatQueryDate(first));
    EXPECT_EQ(std::string(dlg.toDate.Format("%Y-%m-%d %H:%M:%S")), Today() + " 00:00:00");
}

TEST_F(PanelDialogs, DefaultsDialogSavesIntoAFileThatLacksAKey) {
    const std::string path = Temp("panels_trade.ini");
    // SETUPVOLUME is the key left out. SYMBOL=2 comes with a fixed symbol, so the symbol box opens
    // enabled on AG, while VOLUME=0 leaves the lot box disabled.
    WriteFile(path,
              "[DEFAULT]\r\nSYMBOL=2\r\nVOLUME=0\r\nDEVIATION=0\r\nNEEDCHECK=1\r\nSETUPSYMBOL=AG\r\n"
              "SETUPDEVIATION=3\r\n[SYSTEM]\r\nTRADEMODE=0\r\n");
    CLocalSetupDlg dlg;
    dlg.settingsPath = path;
    dlg.caption = "设置";
    const INT_PTR r = yavgui::RunModal(dlg, [&](CDialog& d) {
        EXPECT_EQ(yavgui::TextOf(d, CLocalSetupDlg::IDC_SYMBOL), "AG");
        EXPECT_TRUE(::IsWindowEnabled(yavgui::Item(d, CLocalSetupDlg::IDC_SYMBOL)));
        EXPECT_FALSE(::IsWindowEnabled(yavgui::Item(d, CLocalSetupDlg::IDC_LOTS)));
        // AG's lots: "0", 0.10 .. 1.00, 2.00 .. 10.00, 20.00 .. 200.00.
        EXPECT_EQ(dlg.lotBox.GetCount(), 1 + 10 + 9 + 19);
        EXPECT_EQ(dlg.deviationBox.GetCount(), 31);
        // Choosing the fixed-lots button is what enables the lot box, and it is also what turns
        // VOLUME from 0 into 1 in the saved file.
        yavgui::Click(d, CLocalSetupDlg::IDC_LOTS_FIXED);
        EXPECT_TRUE(::IsWindowEnabled(yavgui::Item(d, CLocalSetupDlg::IDC_LOTS)));
        yavgui::SelectCombo(d, CLocalSetupDlg::IDC_SYMBOL,  // AU: 0, 1.00, 2.00, 3.00
                            dlg.symbolBox.FindStringExact(-1, "AU"));
        EXPECT_EQ(dlg.lotBox.GetCount(), 4);
        // 2.5 lies between two of AU's steps. It is kept as typed, not moved to 2 or 3, and comes
        // back below with two decimals as 2.50.
        yavgui::SetText(d, CLocalSetupDlg::IDC_LOTS, "2.5");
        yavgui::SaveScreenshot(d, "local_setup");
        yavgui::Click(d, IDOK);
    });
    EXPECT_EQ(r, IDOK);
    const std::string text = ReadFile(path);
    // Saved keys are written with quotes around key and value, unlike the plain form the test put
    // in the file, so the search strings include the quotes.
    EXPECT_NE(text.find("\"VOLUME\"=\"1\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"SETUPSYMBOL\"=\"AU\""), std::string::npos) << text;
    // Saving updates keys the file already has; the absent one is not added. The typed lots still
    // reach the session's own copy of the settings, which the checks below read.
    EXPECT_EQ(text.find("SETUPVOLUME"), std::string::npos) << text;
    const CLocalSetup s = CTradeSession::Instance()->localSetup.Get();
    EXPECT_EQ(s.volumeMode, "1");
    EXPECT_EQ(s.setupVolume, "2.50");
    EXPECT_EQ(s.setupSymbol, "AU");
}

TEST_F(PanelDialogs, DefaultsDialogWithoutItsFileWarnsAndWritesNothing) {
    // The answerer has to exist before the dialog opens, because an unanswered message box would
    // hold up the test.
    yavgui::MessageBoxAnswerer boxes;
    CLocalSetupDlg dlg;
    // The folder itself does not exist, so the settings file can be neither read nor created.
    dlg.settingsPath = Temp("no_such_folder\\trade.ini");
    bool stayedOpen = false;
    yavgui::RunModal(dlg, [&](CDialog& d) {
        yavgui::Click(d, IDOK);
        // Taken between the two clicks: the failed OK must leave the dialog on screen, and only
        // Cancel ends it.
        stayedOpen = ::IsWindow(d.GetSafeHwnd()) && ::IsWindowVisible(d.GetSafeHwnd());
        yavgui::Click(d, IDCANCEL);
    });
    EXPECT_TRUE(stayedOpen);
    // An assertion rather than an expectation, since the next lines index into the list.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    // Text and caption are entries 1182 and 1176 of the fixture's language file, so this also
    // shows that the warning goes through the table.
    EXPECT_EQ(boxes.Boxes()[0].text, "无法读取设置文件trade.ini");
    EXPECT_EQ(boxes.Boxes()[0].caption, "错误");
}
