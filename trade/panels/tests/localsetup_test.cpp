/*
 * Covers the lot and price texts, the list of lots offered, and the trade settings kept in an ini
 * file. The file tests write a temporary ini, load or save it through a settings record, and
 * compare the record and the file separately, because the two can differ on purpose. The last test
 * adds the session as a third holder: saving an order changes file and session, while following an
 * order changes the session alone.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "localsetup.h"
#include "lotlist.h"
#include "ticketdefaults.h"
#include "tradesession.h"

using namespace trade;

namespace {

std::string TempPath(const char* name) { return testing::TempDir() + "/" + name; }

// Binary mode keeps the line ends exactly as given. The temporary stream closes within the
// statement, so the file can be read straight after it.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened gives an empty string, so callers have to check for that where it
// matters.
std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

}  // namespace

// Values up to 1e-8 from zero, the bound included, are blank. 2e-8 is past it and shows as "0.00".
TEST(LotText, BlankNearZeroTwoDecimalsOtherwise) {
    EXPECT_EQ(FormatLotText(0), "");
    EXPECT_EQ(FormatLotText(1e-8), "");
    EXPECT_EQ(FormatLotText(-1e-8), "");
    EXPECT_EQ(FormatLotText(2e-8), "0.00");
    EXPECT_EQ(FormatLotText(0.25), "0.25");
    EXPECT_EQ(FormatLotText(-3), "-3.00");
}

// Six decimals are still honoured; 9 and -1 fall back to none. Exact halves go to the even digit,
// so both 1.5 and 2.5 become "2" and 4200.5 becomes "4200".
TEST(PriceOrBlank, BoundsAndDecimalCounts) {
    struct { double v; int d; const char* want; } cases[] = {
        {5e-9, 2, ""},      {-5e-9, 2, ""},      {1e-8, 4, ""},        {-1e-8, 4, ""},
        {0.25, 2, "0.25"},  {4200.5, 0, "4200"}, {4200.5, 1, "4200.5"}, {1.5, 6, "1.500000"},
        {1.5, 9, "2"},      {2.5, -1, "2"},      {-0.5, 3, "-0.500"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatPriceOrBlank(c.v, c.d), c.want) << c.v << " with " << c.d;
    }
}

TEST(LotList, GeneratedEntries) {
    // The list the defaults dialog offers for 0.1 .. 200 in steps of 0.1.
    std::vector<std::string> want{"0"};
    // The step grows tenfold at 1 and again at 10. That makes ten entries up to 1, nine up to 10
    // and nineteen up to 200, 39 together with the leading "0".
    for (int i = 1; i <= 10; ++i) want.push_back(FormatLotText(i / 10.0));
    for (int i = 2; i <= 10; ++i) want.push_back(FormatLotText(i));
    for (int i = 20; i <= 200; i += 10) want.push_back(FormatLotText(i));
    EXPECT_EQ(BuildLotList(0.1, 200, 0.1, 200), want);

    // The entry "0" comes first in every list and stands alone when the bounds or the step make no
    // range. With 1 to 2.5 in steps of 1, the step after 2.00 would reach 3, so 2.50 closes the
    // list.
    struct { double lo, hi, step, cap; std::vector<std::string> want; } cases[] = {
        {1, 5, 1, 3, {"0", "1.00", "2.00", "3.00"}},               // cap inside lowers the top
        {1, 3, 1, 0.5, {"0", "1.00", "2.00", "3.00"}},             // cap below the range ignored
        {1, 3, 1, 9, {"0", "1.00", "2.00", "3.00"}},               // cap above ignored
        {1, 2.5, 1, 0, {"0", "1.00", "2.00", "2.50"}},             // last step stops at the top
        {0, 5, 1, 0, {"0"}},  {1, 0, 1, 0, {"0"}},  {1, 5, 0, 0, {"0"}},
        {5, 1, 1, 0, {"0"}},                                       // reversed bounds
        {1, 5, -1, 0, {"0"}},                                      // a negative step never ends
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BuildLotList(c.lo, c.hi, c.step, c.cap), c.want) << c.lo << ".." << c.hi;
    }
    // A tiny step from a bad server is cut off rather than hanging the dialog.
    EXPECT_LE(BuildLotList(1, 1e9, 1e-9, 0).size(), 5000u);
}

// The search goes key by key, not section by section: SYMBOL is 2 from the first DEFAULT and the
// later 9 is ignored, while VOLUME is found in the second one. Quotes around key and value are
// optional.
TEST(LocalSetupFile, FirstSectionHoldingTheKeyWinsAndMissingKeysKeepValues) {
    const std::string path = TempPath("trade_load.ini");
    WriteFile(path,
              "// comment\r\n[DEFAULT]\r\n\"SYMBOL\"=\"2\"\r\n\"SETUPSYMBOL\"=\"AG\"\r\n"
              "[SYSTEM]\r\nTRADEMODE=2abc\r\n[DEFAULT]\r\nSYMBOL=9\r\nVOLUME=1\r\n"
              "[SYSTEM]\r\nTRADEMODE=7\r\nDELIVERY=yes\r\n");
    CLocalSetup s;
    // These values are not in the file and are set beforehand to show what loading does to them.
    // The first two survive, but defaultOrderDate is set to 0.
    s.needCheck = "kept";
    s.closeAll = 5;
    s.defaultOrderDate = 3;
    ASSERT_EQ(LoadLocalSetup(path, s), 0);
    EXPECT_EQ(s.symbolMode, "2");
    EXPECT_EQ(s.volumeMode, "1");  // only the second DEFAULT holds it
    EXPECT_EQ(s.setupSymbol, "AG");
    EXPECT_EQ(s.needCheck, "kept");
    // Numbers take their leading digits, so "2abc" reads as 2, and "yes", which has none, as 0.
    EXPECT_EQ(s.tradeMode, 2);
    EXPECT_EQ(s.delivery, 0);
    EXPECT_EQ(s.closeAll, 5);
    EXPECT_EQ(s.defaultOrderDate, 0);

    // A missing file gives -1 and keeps the fields, except that defaultOrderDate is reset here as
    // well.
    CLocalSetup none;
    none.defaultOrderDate = 4;
    none.symbolMode = "1";
    EXPECT_EQ(LoadLocalSetup(TempPath("no_such_trade.ini"), none), -1);
    EXPECT_EQ(none.defaultOrderDate, 0);
    EXPECT_EQ(none.symbolMode, "1");
}

// Saving rewrites every line in quoted form, drops the old header and the comments, and ends each
// section with a blank line. SETUPVOLUME is not in the file, so it is not added there.
TEST(LocalSetupFile, WriterReplacesExistingKeysOnlyAndRewritesTheWholeFile) {
    const std::string path = TempPath("trade_save.ini");
    WriteFile(path,
              "# old header\r\n\r\n[DEFAULT]\r\n// a comment\r\nSYMBOL = 0\r\nVOLUME=0\r\n"
              "DEVIATION=0\r\nNEEDCHECK=1\r\n\r\n[SYSTEM]\r\nTRADEMODE=0\r\n");
    CLocalSetup s;
    ASSERT_EQ(SaveLocalDefaults(path, {{"SYMBOL", "2"}, {"VOLUME", "1"}, {"SETUPVOLUME", "3.50"},
                                       {"NEEDCHECK", "0"}}, s), 0);
    EXPECT_EQ(s.symbolMode, "2");
    EXPECT_EQ(s.volumeMode, "1");
    EXPECT_EQ(s.setupVolume, "3.50");  // the record takes it though the file lacks the key
    EXPECT_EQ(s.needCheck, "0");

    // Only the fixed start of the header line is compared. The body begins after the first blank
    // line, and the 4 skips the two line ends that form it.
    const std::string text = ReadFile(path);
    const std::string header = "# This ini was modified by system on ";
    ASSERT_EQ(text.compare(0, header.size(), header), 0);
    const size_t body = text.find("\r\n\r\n");
    ASSERT_NE(body, std::string::npos);
    EXPECT_EQ(text.substr(body + 4),
              "[DEFAULT]\r\n\"SYMBOL\"=\"2\"\r\n\"VOLUME\"=\"1\"\r\n\"DEVIATION\"=\"0\"\r\n"
              "\"NEEDCHECK\"=\"0\"\r\n\r\n[SYSTEM]\r\n\"TRADEMODE\"=\"0\"\r\n\r\n");

    // The file cannot be opened, so the save returns -1 and the record must not take the new value
    // either.
    CLocalSetup untouched;
    EXPECT_EQ(SaveLocalDefaults(TempPath("missing_dir/none/trade.ini"), {{"SYMBOL", "2"}}, untouched),
              -1);
    EXPECT_EQ(untouched.symbolMode, "");
}

// The limit counts bytes but never splits a two-byte character. 28 letters and one such character
// make 30 bytes, so the character goes; twenty characters make 40 bytes, of which 14 characters,
// 28 bytes, remain.
TEST(LocalSetupFile, ValuesAreCutToTwentyNineBytesOnCharacterBoundaries) {
    EXPECT_EQ(FitIniValue(std::string(29, 'x')), std::string(29, 'x'));
    EXPECT_EQ(FitIniValue(std::string(40, 'x')), std::string(29, 'x'));
    // 28 ASCII bytes then a two-byte character: the character does not fit whole.
    const std::string gbk = std::string(28, 'a') + "\xB0\xA1";
    EXPECT_EQ(FitIniValue(gbk), std::string(28, 'a'));
    std::string chars;
    for (int i = 0; i < 20; ++i) chars += "\xB0\xA1";
    EXPECT_EQ(FitIniValue(chars).size(), 28u);
}

// Works on a copy, so the save does not touch the shipped file.
TEST(LocalSetupFile, ShippedFileHoldsEveryKeyAndRoundTrips) {
    const std::string path = TempPath("trade_shipped.ini");
    const std::string shipped = ReadFile(GetTradeIniPath());
    ASSERT_FALSE(shipped.empty());
    WriteFile(path, shipped);
    CLocalSetup s;
    // Neither value is what the file holds, so reading 1 afterwards proves that both keys were
    // found.
    s.isShowDot = 7;
    s.delivery = 9;
    ASSERT_EQ(LoadLocalSetup(path, s), 0);
    EXPECT_EQ(s.needCheck, "1");
    EXPECT_EQ(s.symbolMode, "0");
    EXPECT_EQ(s.isShowDot, 1);
    EXPECT_EQ(s.delivery, 1);
    // Every key a writer replaces is there, so nothing a writer sets gets lost on the way.
    ASSERT_EQ(SaveLocalDefaults(path, {{"SYMBOL", "2"}, {"SETUPSYMBOL", "AG"}, {"SETUPVOLUME", "1.50"},
                                       {"SETUPDEVIATION", "5"}, {"NEEDCHECK", "0"}}, s), 0);
    // A fresh record, so what it holds after loading can only come from the rewritten file.
    CLocalSetup back;
    ASSERT_EQ(LoadLocalSetup(path, back), 0);
    EXPECT_EQ(back.symbolMode, "2");
    EXPECT_EQ(back.setupSymbol, "AG");
    EXPECT_EQ(back.setupVolume, "1.50");
    EXPECT_EQ(back.setupDeviation, "5");
    EXPECT_EQ(back.needCheck, "0");
    EXPECT_EQ(back.isShowDot, 1);
}

// A sent order is kept in trade.ini and the session: the market deviation only for a market
// order; the close ticket keeps its confirm box alone.
TEST(TicketDefaults, SentOrderIsKeptInTheFileAndTheSession) {
    const std::string path = TempPath("trade_ticket.ini");
    WriteFile(path,
              "[DEFAULT]\nSYMBOL=1\nVOLUME=0\nDEVIATION=0\nNEEDCHECK=0\nSETUPSYMBOL=\nSETUPVOLUME=\n"
              "SETUPDEVIATION=\n[SYSTEM]\nTRADEMODE=0\n");
    // The test's own session object and not the singleton, so no settings leak in from other tests
    // or out to them.
    CTradeSession s;
    SOpenTicketOrder sent;
    sent.symbol = "AG";
    sent.lots = "1.50";
    sent.deviation = "30";
    ASSERT_EQ(SaveOrderDefaults(s, path, sent, true), 0);
    // The second order is a limit order. Its lots replace the earlier 1.50, but its 99 is not
    // stored, so file and session keep the 30 of the market order.
    sent.limit = true;
    sent.lots = "2.00";
    sent.deviation = "99";
    ASSERT_EQ(SaveOrderDefaults(s, path, sent, true), 0);
    CLocalSetup file;
    ASSERT_EQ(LoadLocalSetup(path, file), 0);
    EXPECT_EQ(file.setupSymbol, "AG");
    EXPECT_EQ(file.setupVolume, "2.00");
    EXPECT_EQ(file.setupDeviation, "30");
    EXPECT_EQ(file.needCheck, "1");
    EXPECT_EQ(s.localSetup.Get().setupDeviation, "30");

    // Only the confirm setting changes; the volume of the last order has to be the same after the
    // rewrite.
    ASSERT_EQ(SaveNeedCheck(s, path, false), 0);
    ASSERT_EQ(LoadLocalSetup(path, file), 0);
    EXPECT_EQ(file.needCheck, "0");
    EXPECT_EQ(file.setupVolume, "2.00");
    EXPECT_EQ(s.localSetup.Get().needCheck, "0");

    // The write fails, so the session keeps "0" although true was asked for. File and session must
    // not drift apart here.
    EXPECT_EQ(SaveNeedCheck(s, TempPath("no_dir/none/trade.ini"), true), -1);
    EXPECT_EQ(s.localSetup.Get().needCheck, "0");

    // The session alone follows the last order, as its modes ask.
    s.localSetup.Update([](CLocalSetup& l) {
        l.symbolMode = "1";
        l.deviationMode = "1";
        l.volumeMode = "0";
    });
    sent.symbol = "AU";
    sent.lots = "3.00";
    // Symbol and lots move on to AU and 3.00. The order is still a limit order carrying 99, and
    // the deviation stays 30.
    FollowSentOrder(s, sent);
    const CLocalSetup after = s.localSetup.Get();
    EXPECT_EQ(after.setupSymbol, "AU");
    EXPECT_EQ(after.setupVolume, "3.00");
    EXPECT_EQ(after.setupDeviation, "30");
    // The file still names AG, which shows that following an order writes nothing to disk.
    ASSERT_EQ(LoadLocalSetup(path, file), 0);
    EXPECT_EQ(file.setupSymbol, "AG");
}
