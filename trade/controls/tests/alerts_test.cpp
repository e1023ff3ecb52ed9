// Alert files, the quote check, the settings dialog's choices and the bulletin rows, against
// in-memory stores and a session whose link records what it sends.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "alertcheck.h"
#include "alertdlglogic.h"
#include "alertfile.h"
#include "alerts_fixture.h"
#include "bulletinrows.h"
#include "fixcodec.h"
#include "fundmessages.h"
#include "session_test_util.h"
#include "tradesession.h"

using namespace trade;
using alerttest::Alert;

namespace {

// Checks the alert code without windows: the layout of the alert file, the comparison of quote
// blocks with alerts, the choices of the settings dialog and the rows of the bulletin list. File
// tests wrap a memory store in a recording one, so the order of reads and writes can be compared
// as text. The AlertCheck fixture builds raw quote blocks, passes them to CheckAlertBlock with its
// session and alerts, and collects the effects in a sink. Firing counts stay in the alerts between
// calls, so successive checks within one test build on each other. The bulletin test reads the
// requests back from a fake link.
CTradeTextMap Texts() {
    CTradeTextMap t;
    t.Set(1034, "买价");
    t.Set(1033, "卖价");
    t.Set(1001, "价格");
    t.Set(1045, "价格警报");
    t.Set(1180, "当前价");
    t.Set(1090, "秒");
    t.Set(1091, "分钟");
    t.Set(1092, "小时");
    t.Set(1186, "已读");
    t.Set(1187, "未读");
    return t;
}

// Keeps the order of the store, which is the order of first writing. After one save that is Count,
// USED1, ALERTTYPE1, SYMBOL1, so index 3 is the symbol.
std::vector<std::string> Keys(const CMemoryAlertStore& s) {
    std::vector<std::string> out;
    for (const auto& k : s.Keys()) out.push_back(k.first + "=" + k.second);
    return out;
}

}  // namespace

// Saves, saves again, loads and patches one alert through the recording wrapper. "W" and "R"
// entries pin the exact sequence of calls, while the wrapped store holds the resulting content.
TEST(AlertFile, FirstSaveLaysOutTheFileAndLoadReadsInItsOwnOrder) {
    CMemoryAlertStore file;
    CRecordingAlertStore rec(file);
    CAlertSetup a = Alert("AG", "买价>", "");
    ASSERT_TRUE(FormatAlertPrice(1500, a.price));
    SaveAlert(rec, 1, true, a);
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"W Count=1", "W USED1=1", "W ALERTTYPE1=声音报警", "W SYMBOL1=AG",
                                                    "W PRICE1=1500.000000", "W EXEC1=弹出提示", "W TIME1=10秒",
                                                    "W CONDITION1=买价>", "W REPEATTIMES1=1", "W TIMES1=0"}));
    rec.calls.clear();
    // Saving an existing alert leaves the count and rewrites the same nine keys in place.
    a.symbol = "AU";
    SaveAlert(rec, 1, false, a);
    EXPECT_EQ(rec.calls.size(), 9u);
    EXPECT_EQ(rec.calls[0], "W USED1=1");
    EXPECT_EQ(Keys(file)[3], "SYMBOL1=AU");
    // Still ten keys, one Count and nine for the alert, so the second save replaced values and
    // added no duplicates.
    EXPECT_EQ(file.Keys().size(), 10u);

    rec.calls.clear();
    long count = 0;
    std::vector<CAlertSetup> all = LoadAllAlerts(rec, count);
    // Loading is not the mirror image of saving: CONDITION is read straight after SYMBOL, yet
    // written after TIME. Each value must therefore be found by key, not by position.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"R Count", "R USED1", "R ALERTTYPE1", "R SYMBOL1", "R CONDITION1",
                                                    "R PRICE1", "R EXEC1", "R TIME1", "R REPEATTIMES1", "R TIMES1"}));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(all[0].price, "1500.000000");
    EXPECT_EQ(all[0].condition, "买价>");

    rec.calls.clear();
    LoadAlertForEdit(rec, 1);
    EXPECT_EQ(rec.calls.size(), 8u);  // no TIMES
    rec.calls.clear();
    WriteAlertUsed(rec, 1, 0);
    WriteAlertTimes(rec, 1, 3);
    // Switching an alert or counting a firing writes a single key and leaves the rest of the
    // record alone.
    EXPECT_EQ(rec.calls, (std::vector<std::string>{"W USED1=0", "W TIMES1=3"}));
}

TEST(AlertFile, DeleteMovesLaterAlertsDownKeyByKeyAndLeavesTheOldLast) {
    // Deleting number 2 moves one alert down when there are three, and two when there are four.
    for (int total : {3, 4}) {
        SCOPED_TRACE(total);
        CMemoryAlertStore file;
        for (int n = 1; n <= total; ++n) {
            SaveAlert(file, n, true, Alert("S" + std::to_string(n), "买价>", std::to_string(n) + ".000000"));
            // Symbol, price and count all derive from n, so a value found later tells which alert
            // it came from.
            WriteAlertTimes(file, n, 10 * n);
        }
        CRecordingAlertStore rec(file);
        DeleteAlertKeys(rec, 2, total);
        // One write of Count, then nine reads and nine writes for each alert moved: 19 calls for
        // three alerts, 37 for four.
        ASSERT_EQ(rec.calls.size(), 1u + 18u * static_cast<size_t>(total - 2));
        EXPECT_EQ(rec.calls[0], "W Count=" + std::to_string(total - 1));
        EXPECT_EQ(rec.calls[1], "R USED3");
        EXPECT_EQ(rec.calls[2], "W USED2=1");
        EXPECT_EQ(rec.calls[7], "R PRICE3");  // the save order: USED, ALERTTYPE, SYMBOL, PRICE
        long count = 0;
        std::vector<CAlertSetup> all = LoadAllAlerts(file, count);
        ASSERT_EQ(count, total - 1);
        // Alert n now holds what n + 1 held. With four alerts, 2 and 3 carry S3 and S4 with the
        // counts 30 and 40.
        for (int n = 2; n < total; ++n) {
            EXPECT_EQ(all[n - 1].symbol, "S" + std::to_string(n + 1));
            EXPECT_EQ(all[n - 1].times, 10 * (n + 1));
        }
        EXPECT_EQ(file.Read("SYMBOL" + std::to_string(total)), "S" + std::to_string(total));  // stays behind
    }
}

TEST(AlertFile, ValuesReadBackAtMost29CharactersAndLongPricesAreRefused) {
    CMemoryAlertStore file;
    file.Write("SYMBOL1", std::string(40, 'x'));
    // Two rules in one read: the 40 characters written come back cut to 29, and the key is found
    // although its case differs.
    EXPECT_EQ(file.Read("symbol1"), std::string(29, 'x'));
    // A key that was never written reads as an empty string.
    EXPECT_EQ(file.Read("PRICE9"), "");
    std::string p;
    ASSERT_TRUE(FormatAlertPrice(0.5, p));
    EXPECT_EQ(p, "0.500000");
    EXPECT_TRUE(FormatAlertPrice(1e21, p));  // 29 characters
    // 1e21 has 22 digits and, with the point and six decimals, takes 29 characters. 1e22 takes 30
    // and would be cut when read back, so it is refused.
    EXPECT_FALSE(FormatAlertPrice(1e22, p));
    EXPECT_EQ(AlertFilePath("C:\\yav", 1), "C:\\yav\\alert1.ini");
    EXPECT_EQ(AlertSoundPath("C:\\yav"), "C:\\yav\\Sounds\\news.wav");
    // The folder's 250 characters and the 11 of "\alert1.ini" make 261, over the 260 of MAX_PATH,
    // and the result is an empty path.
    EXPECT_EQ(AlertFilePath(std::string(250, 'd'), 1), "");
    // A count a hand edit made negative reads as none.
    file.Write("Count", "-4");
    // Starts at 7 so that the 0 below must have been written by the load.
    long count = 7;
    EXPECT_TRUE(LoadAllAlerts(file, count).empty());
    EXPECT_EQ(count, 0);
}

// ---- the check

class AlertCheck : public testing::Test {
protected:
    // AG is known to the panel's symbol list, CU to the spot list. The two shifts and the unit of
    // 0.01 make side A the raw price plus 2 and side B the raw price minus 3, in hundredths.
    void SetUp() override {
        CSymbolParam ag;
        ag.col[CSymbolParam::COL_CODE] = "AG";
        ag.col[CSymbolParam::COL_PRICE_UNIT] = "0.01";
        ag.col[27] = "2";   // 8077: the buy side two units up
        ag.col[28] = "-3";  // 8078
        ag.decimals = 2;
        s.ReplaceMmSymbols({ag});
        CBidSymbolInfoRes cu;
        cu.col[CBidSymbolInfoRes::COL_CODE] = "CU";
        s.ReplaceSpotSymbols({cu});
    }
    // Stands in for the page and records the four effects of a firing separately: sound, notice,
    // count for the file and count for the list.
    struct Sink : IAlertFiringSink {
        int sounds = 0;
        std::vector<std::string> notices, writes, counts;
        void RingAlert() override { ++sounds; }
        void Notify(const std::string& t) override { notices.push_back(t); }
        // The file is addressed by alert number, counted from 1; "2:1" means alert 2 has fired
        // once.
        void WriteTimes(int n, int times) override { writes.push_back(std::to_string(n) + ":" + std::to_string(times)); }
        // The row is identified by its texts, not by a number, so the level arrives as formatted,
        // such as "12.00".
        void UpdateCount(const std::string& code, const std::string& cond, const std::string& level, int times) override {
            counts.push_back(code + "|" + cond + "|" + level + "|" + std::to_string(times));
        }
    };
    static void Put32(std::vector<unsigned char>& b, size_t at, uint32_t v) {
        // Writes the lowest byte first, the byte order the records use.
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
    }
    // 24-byte records: code and raw price.
    static std::vector<unsigned char> Mm(std::vector<std::pair<std::string, uint32_t>> recs) {
        // The vector starts zeroed, which terminates a short code. A code must stay within 12
        // bytes, because the price is written at offset 12 and would overwrite the rest.
        std::vector<unsigned char> b(recs.size() * 24);
        for (size_t i = 0; i < recs.size(); ++i) {
            std::memcpy(&b[i * 24], recs[i].first.data(), recs[i].first.size());
            Put32(b, i * 24 + 12, recs[i].second);
        }
        return b;
    }
    static std::vector<unsigned char> Spot(const std::string& code, int8_t decimals, uint32_t p2, uint32_t p3,
                                           size_t records = 1) {
        // 32-byte records: code from offset 0, decimals in byte 11, then prices. p2 goes to
        // offsets 12 and 24 and p3 to 28. With n records the same content is repeated n times.
        std::vector<unsigned char> b(records * 32);
        for (size_t i = 0; i < records; ++i) {
            std::memcpy(&b[i * 32], code.data(), code.size());
            b[i * 32 + 11] = static_cast<unsigned char>(decimals);
            Put32(b, i * 32 + 12, p2);
            Put32(b, i * 32 + 24, p2);
            Put32(b, i * 32 + 28, p3);
        }
        return b;
    }
    int Check(const std::vector<unsigned char>& block, size_t bytes = 0) {
        // Returns the number of firings. A bytes value of 0 stands for the true size of the block;
        // other values are passed on as the claimed size.
        return CheckAlertBlock(s, block.data(), bytes ? bytes : block.size(), alerts, lock, texts, sink);
    }
    CTradeSession s;
    CSessionLock lock;
    CTradeTextMap table = Texts();
    // Must stay below table: members are initialised in the order of declaration, and this one is
    // built from it.
    SAlertTexts texts = SAlertTexts::From(table);
    // CheckAlertBlock raises times in these entries, so a test that wants a fresh start assigns
    // the vector anew.
    std::vector<CAlertSetup> alerts;
    Sink sink;
};

// 72 is 3 x 24 and 64 is 2 x 32. 96 divides by both, as 4 x 24 and 3 x 32, and counts as 24-byte
// records. 100 divides by neither, and an empty block has no kind.
TEST_F(AlertCheck, BlockSizesPickTheRecordKind) {
    struct Case {
        size_t bytes;
        ALERT_RECORD_KIND kind;
    } cases[] = {{72, ALERT_RECORDS_MM}, {64, ALERT_RECORDS_SPOT}, {96, ALERT_RECORDS_MM}, {100, ALERT_RECORDS_NONE},
                 {0, ALERT_RECORDS_NONE}};
    for (const Case& c : cases) EXPECT_EQ(AlertRecordKind(c.bytes), c.kind) << c.bytes;
    // 96 bytes of 24-byte records: the fourth one fires.
    alerts = {Alert("AG", "买价>", "12.000000", "5")};
    EXPECT_EQ(Check(Mm({{"XX", 1}, {"XX", 1}, {"XX", 1}, {"AG", 1199}})), 1);  // 11.99 + 0.02
    EXPECT_EQ(sink.notices, (std::vector<std::string>{"价格警报:AG 买价> 12.00   当前价:12.01"}));
    EXPECT_EQ(sink.writes, (std::vector<std::string>{"1:1"}));
    EXPECT_EQ(sink.counts, (std::vector<std::string>{"AG|买价>|12.00|1"}));
    EXPECT_EQ(sink.sounds, 1);
    // These records would fire, as one of five repeats is used up, but the claimed size fits no
    // record kind and nothing is compared.
    EXPECT_EQ(Check(Mm({{"AG", 1199}, {"AG", 1199}, {"AG", 1199}}), 100), 0);
}

// Each case sends one record against one alert. Equality satisfies neither > nor <: raw 1198 gives
// side A exactly 12.00. The enabled flag must be the text "1", so "01" counts as off, and an empty
// price or repeat keeps the alert silent.
TEST_F(AlertCheck, ConditionsCompareStrictlyAndOnlyExactStatesFire) {
    struct Case {
        const char* name;
        CAlertSetup alert;
        uint32_t raw;
        bool fires;
    } cases[] = {
        {"ask above", Alert("AG", "买价>", "12.000000"), 1199, true},   // A 12.01
        {"ask equal", Alert("AG", "买价>", "12.000000"), 1198, false},  // A 12.00
        {"ask equal below", Alert("AG", "买价<", "12.000000"), 1198, false},
        {"ask below", Alert("AG", "买价<", "12.000000"), 1197, true},
        {"bid above", Alert("AG", "卖价>", "12.000000"), 1204, true},   // B 12.01
        {"bid below", Alert("AG", "卖价<", "12.000000"), 1202, true},   // B 11.99
        {"equal by price text", Alert("AG", "价格=", "12.000000"), 1198, true},
        {"equal off by a unit", Alert("AG", "价格=", "12.000000"), 1199, false},
        {"zero price", Alert("AG", "买价<", "12.000000"), 0, false},
        {"used 01", Alert("AG", "买价>", "1.000000", "5", "01"), 1199, false},
        {"foreign condition", Alert("AG", "Bid>", "1.000000", "5"), 1199, false},
        {"empty repeat", Alert("AG", "买价>", "1.000000", ""), 1199, false},
        {"empty price", Alert("AG", "买价>", "", "5"), 1199, false},
        {"other case symbol", Alert("ag", "买价>", "1.000000", "5"), 1199, false},
        {"unknown symbol", Alert("AU", "买价>", "1.000000", "5"), 1199, false},
    };
    for (const Case& c : cases) {
        // A new vector for each case, so its count starts at 0 and no earlier firing uses up the
        // single repeat.
        alerts = {c.alert};
        // The record's code stays AG for the alert on "ag", which shows that case matters. The AU
        // case gets a matching record, so it fails because the session does not know the symbol.
        const std::string code = c.alert.symbol == "AU" ? "AU" : "AG";
        EXPECT_EQ(Check(Mm({{code, c.raw}})), c.fires ? 1 : 0) << c.name;
    }
}

// Raw 500 gives side A 5.02, above both levels of 1.00. The limits of 3 and 1 then give 2, 1, 1
// and 0 firings over four blocks.
TEST_F(AlertCheck, RepeatCountsAcrossBlocksAndReenablingKeepsTheCount) {
    alerts = {Alert("AG", "买价>", "1.000000", "3"), Alert("AG", "买价>", "1.000000", "1")};
    const std::vector<unsigned char> block = Mm({{"AG", 500}});
    EXPECT_EQ(Check(block), 2);  // two equal alerts both fire on one record
    EXPECT_EQ(Check(block), 1);
    EXPECT_EQ(Check(block), 1);
    EXPECT_EQ(Check(block), 0);
    EXPECT_EQ(sink.writes, (std::vector<std::string>{"1:1", "2:1", "1:2", "1:3"}));
    EXPECT_EQ(alerts[0].times, 3);
    alerts[0].used = "0";
    EXPECT_EQ(Check(block), 0);
    alerts[0].used = "1";
    // Switching off and on leaves times at 3 of 3, so the alert stays silent.
    EXPECT_EQ(Check(block), 0);
    // Saving again from the dialog resets the count.
    alerts[1].times = 0;
    // With its count back at 0, alert 2 may fire its one repeat again.
    EXPECT_EQ(Check(block), 1);
}

TEST_F(AlertCheck, SpotRecordsComparePriceTwoAndThreeAtTheirOwnDecimals) {
    // A limit of 9 is not reached in this test, so the zeros further down come from the records
    // and not from used-up repeats.
    alerts = {Alert("CU", "买价>", "50.000000", "9"), Alert("CU", "卖价<", "49.000000", "9"),
              Alert("CU", "价格=", "50.100000", "9"), Alert("AG", "买价>", "1.000000", "9")};
    // At two decimals 50.10 is above 50.00 and equals 50.10, and 48.90 is below 49.00. The AG
    // alert finds no record of its own.
    EXPECT_EQ(Check(Spot("CU", 2, 5010, 4890)), 3);  // 50.10 and 48.90
    EXPECT_EQ(sink.notices[0], "价格警报:CU 买价> 50.00   当前价:50.10");
    EXPECT_EQ(sink.counts[2], "CU|价格=|50.10|1");
    // A zero price compares nothing; a code filling all eleven bytes stops before the decimals.
    EXPECT_EQ(Check(Spot("CU", 2, 0, 0)), 0);
    EXPECT_EQ(Check(Spot("CUCUCUCUCUC", 2, 9999, 1)), 0);
    // 96 bytes are 24-byte records even from the spot panel.
    EXPECT_EQ(Check(Spot("CU", 2, 5010, 4890, 3)), 0);
}

TEST_F(AlertCheck, PriceColumnUsesThePanelsSymbolMap) {
    EXPECT_EQ(AlertPriceColumn(s, 0, "AG", 12.5, true), "12.50");
    // CU is missing from the map of file 0, so no symbol decimals apply and a fixed five are
    // shown, or six when the last argument is false.
    EXPECT_EQ(AlertPriceColumn(s, 0, "CU", 12.5, true), "12.50000");
    EXPECT_EQ(AlertPriceColumn(s, 0, "CU", 12.5, false), "12.500000");
    EXPECT_EQ(AlertPriceColumn(s, 1, "CU", 12.5, true), "12.50");  // the spot map's live decimals
}

// ---- the settings dialog's choices

TEST(AlertDialogChoices, StoredTextsSelectTheFirstItemBeginningWithThem) {
    const std::vector<std::string> repeat = AlertRepeatItems();
    struct Case {
        std::string stored;
        int index;
    } cases[] = {{"100", 5}, {"1", 0}, {"7", -1}, {"", -1}, {"10", 3}};
    // "100" gives index 5 because no earlier item begins with it, while "10" stops at 3. An empty
    // text selects nothing, although it is formally a prefix of any item.
    for (const Case& c : cases) EXPECT_EQ(FindItemByPrefix(repeat, c.stored), c.index) << c.stored;
    const std::vector<std::string> symbols = {"ag", "AG2", "AU"};
    // Case is ignored and the first match wins, so "AG" takes "ag" at index 0 before it gets to
    // "AG2".
    EXPECT_EQ(FindItemByPrefix(symbols, "AG"), 0);
    EXPECT_EQ(FindItemByPrefix(symbols, "a"), 0);
    const CTradeTextMap t = Texts();
    const std::vector<std::string> cond = AlertConditionItems(t);
    EXPECT_EQ(FindItemByPrefix(cond, "卖价<"), 3);
    EXPECT_EQ(FindItemByPrefix(cond, "卖"), 2);
    EXPECT_EQ(AlertHoldTimeItems(t).front(), "10秒");
    EXPECT_EQ(AlertHoldTimeItems(t).back(), "1小时");
}

// Covers one refusal for each reason, then a record that passes. The limit for price and repeat is
// the 29 characters a stored value reads back with.
TEST(AlertDialogChoices, SavingNeedsASymbolAPriceThatReadsBackAndAShortRepeat) {
    CAlertSetup a;
    EXPECT_EQ(BuildAlertRecord(0, "声音", "", 1, "提示", "10秒", "买价>", "1", a), ALERT_INPUT_NO_SYMBOL);
    // 1e22 would need 30 characters with its six decimals, one more than can be read back.
    EXPECT_EQ(BuildAlertRecord(0, "声音", "AG", 1e22, "提示", "10秒", "买价>", "1", a), ALERT_INPUT_BAD_PRICE);
    EXPECT_EQ(BuildAlertRecord(0, "声音", "AG", 1, "提示", "10秒", "买价>", std::string(30, '9'), a),
              ALERT_INPUT_BAD_REPEAT);
    // A price of 0 is accepted, and so is an alert that is switched off.
    ASSERT_EQ(BuildAlertRecord(0, "声音", "AG", 0, "提示", "10秒", "买价>", "1", a), ALERT_INPUT_OK);
    EXPECT_EQ(a.used, "0");
    EXPECT_EQ(a.price, "0.000000");
    EXPECT_EQ(a.times, 0);
}

TEST(AlertDialogChoices, SymbolListsAreCopiesOfThePanelsMap) {
    CTradeSession s;
    CSymbolParam ag;
    ag.col[CSymbolParam::COL_CODE] = "AG";
    s.ReplaceMmSymbols({ag});
    CBidSymbolInfoRes cu;
    cu.col[CBidSymbolInfoRes::COL_CODE] = "CU";
    s.ReplaceSpotSymbols({cu});
    EXPECT_EQ(AlertSymbolCodes(s, 0), std::vector<std::string>{"AG"});
    EXPECT_EQ(AlertSymbolCodes(s, 1), std::vector<std::string>{"CU"});
    // A panel number other than 0 and 1, here 2, gives an empty list instead of falling back to
    // one of the maps.
    EXPECT_TRUE(AlertSymbolCodes(s, 2).empty());
}

// ---- bulletins

namespace {

// The read flag is a text: "1" is read, "0" is unread and still to be fetched. The title contains
// the id, so a row can be matched to its source.
CDeclareTitle Title(const std::string& id, const std::string& read) {
    CDeclareTitle t;
    t.col[CDeclareTitle::COL_ID] = id;
    t.col[CDeclareTitle::COL_TITLE] = "标题" + id;
    t.col[CDeclareTitle::COL_TIME] = "20261217 09:00:00";
    t.col[3] = "venue";
    t.col[CDeclareTitle::COL_READ] = read;
    return t;
}

// Decodes what the session sent and keeps the ids, in sending order, of messages whose type field
// is "2053". Messages that do not decode are skipped, so other traffic does not disturb the
// comparison.
std::vector<std::string> SentIds(sessiontest::FakeLink& link) {
    std::vector<std::string> ids;
    for (const std::string& m : link.Sent()) {
        FixReply r;
        std::string type, id;
        if (!DecodeReply(m.data(), m.size(), r)) continue;
        GetField(r, 1035, type);
        GetField(r, 8110, id);
        if (type == "2053") ids.push_back(id);
    }
    return ids;
}

}  // namespace

// Fills the list twice and then opens single titles, watching which ids are requested. Flags in
// the session decide this, so the steps depend on each other.
TEST(BulletinRows, RefillAsksForUnreadTitlesOnceAndShowsThemRead) {
    CTradeSession s;
    sessiontest::FakeLink link;
    s.SetLink(&link);
    s.bulletins.Replace({Title("5", "0"), Title("4", "1"), Title("", "0"), Title("3", "0"), Title("2", "x"),
                         Title("1", "0")});
    const CTradeTextMap t = Texts();
    auto refill = [&] {
        std::vector<CDeclareTitle> copy;
        // The copy still shows which titles were unread, while the session's own list is marked in
        // the same call. That is why the first refill sends requests and the second sends none.
        s.CopyBulletinsMarkRead(copy);
        return BuildBulletinRows(copy, t, [&](const std::string& id) { QueryBulletinContent(s, id); });
    };
    std::vector<SBulletinRow> rows = refill();
    // Skipped are "4", which is already read, the title without an id, and "2", whose flag "x" is
    // neither "0" nor "1".
    EXPECT_EQ(SentIds(link), (std::vector<std::string>{"5", "3", "1"}));
    ASSERT_EQ(rows.size(), 6u);
    // Row 2 has no id and nothing was asked for it, yet it shows as read like the others. Row 4
    // keeps its flag "x" and shows as unread.
    for (size_t i : {0u, 1u, 2u, 3u, 5u}) {
        EXPECT_EQ(rows[i].cells[3], "已读") << i;
        EXPECT_EQ(rows[i].cells[5], "1") << i;
    }
    EXPECT_EQ(rows[4].cells[3], "未读");
    EXPECT_EQ(rows[4].cells[5], "x");
    EXPECT_EQ(rows[0].cells[2], "venue");
    EXPECT_EQ(rows[0].cells[4], "标题5");
    // Drops the three requests of the first fill, so the check below sees just those of the
    // second.
    link.Clear();
    refill();
    EXPECT_TRUE(SentIds(link).empty());

    // Opening: asks again whatever the flag, marks an unread title read.
    s.bulletins.Update([](std::vector<CDeclareTitle>& l) { l[1].col[CDeclareTitle::COL_READ] = "0"; return 0; });
    bool marked = false;
    EXPECT_TRUE(OpenBulletin(s, "4", marked));
    EXPECT_TRUE(marked);
    // Title 4 was marked by the call before, so marked goes back to false, but its content is
    // requested a second time.
    EXPECT_TRUE(OpenBulletin(s, "4", marked));
    EXPECT_FALSE(marked);
    // An id that is not in the list fails and sends nothing, as the two requests counted below
    // confirm.
    EXPECT_FALSE(OpenBulletin(s, "99", marked));
    EXPECT_TRUE(OpenBulletin(s, "", marked));  // listed, nothing asked
    EXPECT_EQ(SentIds(link), (std::vector<std::string>{"4", "4"}));
    // link is declared after the session and destroyed before it, so the session has to let go of
    // the pointer first.
    s.SetLink(nullptr);
}
