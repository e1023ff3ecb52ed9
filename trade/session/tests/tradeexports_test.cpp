// The decisions behind Trade's exports, natively: guards, panel indexes, quick-order packing,
// the unit arithmetic, the bounded copies into the caller's buffers, the symbol triples, and
// the start-up inside the library's load.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "mmorders.h"
#include "myinifile.h"
#include "trade_fixtures.h"
#include "tradeexports.h"
#include "tradesession.h"
#include "tradestartup.h"
#include "yav_msg_sink.h"

using namespace trade;
using namespace tradefix;

namespace {

// The flags stand for the thread, the login and the link, in this order. From one state to the
// next a single flag is added, so a guard that tests the wrong one gives a wrong answer for one of
// them.
const SLinkState kDown{};
const SLinkState kThreadOnly{true, false, false};
const SLinkState kLinkUp{true, false, true};     // link up, login not through yet
const SLinkState kOnline{true, true, true};

// Takes the fields by value, so calls can be nested to change several tags. An existing tag keeps
// its position and only its first occurrence is changed; a missing one is appended.
Fields With(Fields f, int tag, const std::string& value) {
    for (auto& kv : f)
        if (kv.first == tag) {
            kv.second = value;
            return f;
        }
    f.emplace_back(tag, value);
    return f;
}

// Four panels, each a recording window; QuickOrder records are copied during the send.
struct Panels {
    yavos::RecordingWindow wnd[4];
    yavos::WindowHandle slot[4] = {};
    std::vector<CQuickOrderData> orders;
    // Declared last and so destroyed first, while the slots it points to and the windows behind
    // them still exist.
    CPanelRouter router;
    Panels() {
        for (int i = 0; i < 4; ++i) {
            slot[i] = wnd[i].Handle();
            // The router is given the address of the slot, not the handle in it. The handler below
            // holds this as well, so a Panels object has to stay where it was built and must not
            // be copied or moved.
            router.SetPanel(i, &slot[i]);
            wnd[i].SetHandler([this](const yavos::RecordedMessage& m) -> intptr_t {
                // The record behind lParam is valid only during the send, so it is copied here and
                // never read through the recorded message afterwards.
                if (m.msg == WM_QUICK_ORDER) orders.push_back(*reinterpret_cast<const CQuickOrderData*>(m.lParam));
                return 0;
            });
        }
    }
    size_t Total() const {
        size_t n = 0;
        for (const auto& w : wnd) n += w.Messages().size();
        return n;
    }
};

}  // namespace

// The link guard needs the thread and the link; the online guard needs the login as well. Both
// have to look at the thread flag first, since the other two mean nothing without it.
TEST(TradeExports, GuardsOfTheDialogPanelAndOfTheServerCalls) {
    struct { SLinkState s; bool up, online; } cases[] = {
        {kDown, false, false}, {kThreadOnly, false, false}, {kLinkUp, true, false}, {kOnline, true, true},
        {{false, true, true}, false, false},  // no thread object: nothing is up, whatever was read
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsLinkUp(c.s), c.up);
        EXPECT_EQ(IsOnline(c.s), c.online);
    }
    // Valid panels are 0 to 3, so this checks both ends and the first value beyond each.
    for (int i : {-1, 0, 3, 4}) EXPECT_EQ(IsPanelIndex(i), i == 0 || i == 3) << i;
}

TEST(TradeExports, QuickOrderPacksSideAndValueAndReachesOnlyItsPanelWhileOnline) {
    Panels p;
    // The lowest bit is the side and the rest is the value, rounded down: value times 2 plus side
    // gives the packed number again. For -3 that is -2 times 2 plus 1; rounding towards zero would
    // give -1 and break the rule.
    struct { int packed, side, value; } packing[] = {{5, 1, 2}, {-3, 1, -2}, {4, 0, 2}, {0, 0, 0}, {-1, 1, -1}};
    for (const auto& c : packing) {
        p.orders.clear();
        ASSERT_EQ(p.router.QuickOrder(kOnline, c.packed, "AG", 4200.5, 1), 1);
        ASSERT_EQ(p.orders.size(), 1u);
        EXPECT_EQ(p.orders[0].side, c.side) << c.packed;
        EXPECT_EQ(p.orders[0].value, c.value) << c.packed;
        EXPECT_EQ(p.orders[0].symbol, "AG");
        EXPECT_EQ(p.orders[0].price, 4200.5);
    }
    // The orders above went to panel 1. They have to be sent and not posted, because the record is
    // freed when the call returns.
    auto msgs = p.wnd[1].Messages();
    ASSERT_FALSE(msgs.empty());
    EXPECT_TRUE(msgs[0].sent);
    EXPECT_EQ(msgs[0].wParam, 0u);
    p.wnd[1].Clear();

    struct { SLinkState s; int index, result; } cases[] = {
        {kOnline, -1, 0}, {kOnline, 4, 0}, {kLinkUp, 1, 0}, {kDown, 0, 0}, {kOnline, 0, 1}, {kOnline, 3, 1}};
    for (const auto& c : cases) {
        p.orders.clear();
        EXPECT_EQ(p.router.QuickOrder(c.s, 5, "AG", 1.0, c.index), c.result) << c.index;
        // The result doubles as the number of records expected: a refused call must not reach any
        // of the four panels.
        EXPECT_EQ(p.orders.size(), static_cast<size_t>(c.result));
    }
    // A panel that was never created: 1, nothing sent (the record is still freed: ASan).
    CPanelRouter empty;
    EXPECT_EQ(empty.QuickOrder(kOnline, 5, "AG", 1.0, 2), 1);
    // A null symbol must be accepted as well, even where there is no panel to receive it.
    EXPECT_EQ(empty.QuickOrder(kOnline, 5, nullptr, 1.0, 2), 1);
}

// Each call takes a panel index, but only NotifyTrade also asks for the link state. Quotes and
// menu commands reach a panel regardless of it.
TEST(TradeExports, QuotesMenuCommandsAndNotificationsByIndex) {
    Panels p;
    const char block[64] = {1, 2, 3};
    for (int i : {-1, 0, 3, 4}) {
        for (auto& w : p.wnd) w.Clear();
        // The block is passed on by address and not copied, as the check of lParam below shows.
        // Sending makes this work: the panel has finished with the data before the call returns.
        p.router.UpdateQuote(block, 48, i);
        const int menu = p.router.MenuCmd(25089, i, nullptr);
        const int notify = p.router.NotifyTrade(kOnline, 4534, i, 77);
        const bool in = i == 0 || i == 3;
        EXPECT_EQ(menu, in ? 1 : 0) << i;
        EXPECT_EQ(notify, in ? 1 : 0) << i;
        if (!in) {
            // The sum over all four windows shows that a bad index is not redirected to some other
            // panel.
            EXPECT_EQ(p.Total(), 0u) << i;
            continue;
        }
        auto m = p.wnd[i].Messages();
        // The messages arrive in the order of the three calls, so each can be checked by its
        // position.
        ASSERT_EQ(m.size(), 3u);
        EXPECT_EQ(m[0].msg, WM_TRADE_QUOTE_BLOCK);
        EXPECT_EQ(m[0].wParam, 48u);
        EXPECT_EQ(m[0].lParam, reinterpret_cast<intptr_t>(block));
        EXPECT_EQ(m[1].msg, WM_TRADE_MENU_COMMAND);
        EXPECT_EQ(m[1].wParam, 25089u);
        EXPECT_EQ(m[1].lParam, 0);
        EXPECT_EQ(m[2].msg, 4534u);
        // A notification carries the panel's own index in wParam and the caller's value in lParam.
        EXPECT_EQ(m[2].wParam, static_cast<uintptr_t>(i));
        EXPECT_EQ(m[2].lParam, 77);
        for (const auto& x : m) EXPECT_TRUE(x.sent);
        EXPECT_EQ(p.Total(), 3u);
    }
    for (auto& w : p.wnd) w.Clear();
    // Not online: NotifyTrade sends nothing; menu commands do not need the link.
    EXPECT_EQ(p.router.NotifyTrade(kLinkUp, 1248, 1, 0), 0);
    // A command the handler takes never reaches the panel.
    EXPECT_EQ(p.router.MenuCmd(25090, 3, [](int, int cmd) { return cmd == 25090; }), 1);
    EXPECT_EQ(p.Total(), 0u);
    // Panels not created, or whose window is gone: 1 for the index, nothing sent.
    CPanelRouter empty;
    EXPECT_EQ(empty.MenuCmd(1, 2, nullptr), 1);
    EXPECT_EQ(empty.NotifyTrade(kOnline, 1249, 2, 0), 1);
    empty.UpdateQuote(block, 24, 0);
    // A byte count below 0 (a huge count once unsigned) or past any quote packet, or no data:
    // the panel is sent nothing to copy.
    for (int bytes : {-1, -24, INT32_MIN, kMaxQuoteBlockBytes + 1, INT32_MAX}) {
        p.router.UpdateQuote(block, bytes, 0);
        EXPECT_EQ(p.Total(), 0u) << bytes;
    }
    p.router.UpdateQuote(nullptr, 24, 0);
    EXPECT_EQ(p.Total(), 0u);
    yavos::WindowHandle none = nullptr;
    empty.SetPanel(1, &none);
    // Being registered and having a window are separate questions: the first is about the slot's
    // address, the second about the handle stored in it.
    EXPECT_TRUE(empty.HasPanel(1));
    EXPECT_EQ(empty.PanelWindow(1), nullptr);  // registered, window not created yet
}

// The first two results are tags 8077 and 8078 multiplied by the tick of the symbol. For AG, 100
// and 250 times 0.01 give 1.0 and 2.5.
TEST(TradeExports, CustomUnitFromTheMarketMakerSymbol) {
    CTradeSession s;
    Fields ag = With(With(With(MmSymbolRow("AG", "白银", "0.01"), 8077, "100"), 8078, "250"), 8138, "7");
    Fields au = With(With(MmSymbolRow("AU", "黄金", "0.5"), 8077, "3x"), 8078, "abc");
    // Both rows go into one list, so AU receives an empty 8138 as padding. That is why AU is
    // checked in a session of its own further down.
    ParseMmSymbols(s, Parse(ListReply(2016, {ag, au})));
    float a = -1, b = -1;
    int c = -1;
    EXPECT_EQ(GetCustomUnit(s, "AG", &a, &b, &c), 1);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(b, 2.5f);
    EXPECT_EQ(c, 7);
    // AU's reply carries 8138 only because AG's does: no value of its own leaves the third alone.
    CTradeSession s2;
    ParseMmSymbols(s2, Parse(ListReply(2016, {au})));
    // A value that no symbol supplies shows whether the third output was written.
    c = 42;
    EXPECT_EQ(GetCustomUnit(s2, "AU", &a, &b, &c), 1);
    // The tick of AU is 0.5, so 3 becomes 1.5.
    EXPECT_FLOAT_EQ(a, 1.5f);  // "3x" reads as 3
    EXPECT_FLOAT_EQ(b, 0.0f);  // "abc" reads as 0
    EXPECT_EQ(c, 42);
    // An unknown or null symbol returns 0 and must leave all three outputs as the caller set them.
    a = b = 9;
    c = 9;
    EXPECT_EQ(GetCustomUnit(s2, "XX", &a, &b, &c), 0);
    EXPECT_EQ(GetCustomUnit(s2, nullptr, &a, &b, &c), 0);
    EXPECT_EQ(a, 9);
    EXPECT_EQ(b, 9);
    EXPECT_EQ(c, 9);
}

TEST(TradeExports, TextsCopiedWithinTheCallersBufferOnWholeCharacters) {
    CTradeSession s;
    std::string gbk60;
    // The lengths in this test count each Chinese character as two bytes, as GBK stores it, so the
    // literals in this file must be kept in that encoding.
    for (int i = 0; i < 60; ++i) gbk60 += "客";
    s.UpdateTexts([&](SSessionTexts& t) {
        t.customerName = gbk60;               // 120 bytes
        t.accountName = "a" + gbk60;          // 121 bytes: 99 fall on a boundary
        t.updateLink = std::string(2000, 'u');
        t.signStatus = "状态状态状态";       // 12 bytes
        t.fundSignStatus = "1";
        t.loginHash = std::string(50, 'h');
        t.mustChangePassword = "1";
    });
    char buf[2048];
    // The filler shows which bytes a copy touched: a # that survives marks where writing stopped,
    // or that nothing was written.
    auto fresh = [&] { memset(buf, '#', sizeof buf); };

    fresh();
    // The result is 0 for a valid index too, so only the buffer tells whether a text was copied.
    EXPECT_EQ(CopyUserInfo(s, buf, 0), 0);
    EXPECT_EQ(strlen(buf), 98u);  // 49 characters; a 50th would not fit in 99 bytes
    EXPECT_EQ(std::string(buf), gbk60.substr(0, 98));
    fresh();
    CopyUserInfo(s, buf, 1);
    // One letter and 49 characters make exactly 99 bytes, so nothing is cut short here. With the
    // terminator the copy fills 100 bytes and leaves the next one alone.
    EXPECT_EQ(strlen(buf), 99u);
    EXPECT_EQ(buf[100], '#');
    fresh();
    EXPECT_EQ(CopyUserInfo(s, buf, 2), 0);
    EXPECT_EQ(buf[0], '#');
    EXPECT_EQ(CopyUserInfo(s, nullptr, 0), 0);

    fresh();
    EXPECT_EQ(CopyUpdateLink(s, true, buf), 1);
    // The link is cut to 1023 bytes plus the terminator, so the caller has to provide 1024.
    EXPECT_EQ(strlen(buf), 1023u);
    fresh();
    EXPECT_EQ(CopyUpdateLink(s, false, buf), 0);
    EXPECT_EQ(buf[0], '#');
    EXPECT_EQ(CopyUpdateLink(s, true, nullptr), 0);

    // The caller has to clear the buffer first: at most 9 bytes are copied and no terminator is
    // added, so the text ends only where a zero already stands.
    char sign[10] = {};
    EXPECT_EQ(CopyFundSignStatus(s, sign), 1);
    EXPECT_EQ(std::string(sign), "状态状态");  // 8 bytes: the fifth character would split
    s.UpdateTexts([](SSessionTexts& t) {
        t.signStatus = "1234567890123";
        t.fundSignStatus = "11";
    });
    memset(sign, 0, sizeof sign);
    // The result is 1 only if the status is exactly the text 1, so 11 gives 0. The text is copied
    // in either case.
    EXPECT_EQ(CopyFundSignStatus(s, sign), 0);
    EXPECT_EQ(std::string(sign), "123456789");  // the tenth byte keeps its zero

    fresh();
    CopyTradePassword(s, buf);
    // Exactly 40 characters are copied without a terminator, so the # behind them survives. A
    // caller that wants a C string has to end it itself.
    EXPECT_EQ(std::string(buf, 41), std::string(40, 'h') + "#");
    CopyTradePassword(s, nullptr);

    EXPECT_EQ(NeedsPasswordChange(s, true), 1);
    EXPECT_EQ(NeedsPasswordChange(s, false), 0);
    // The flag is compared as a whole text and not read as a number, so a leading space or a
    // second digit means no.
    for (const char* flag : {"0", "", "11", " 1"}) {
        s.UpdateTexts([&](SSessionTexts& t) { t.mustChangePassword = flag; });
        EXPECT_EQ(NeedsPasswordChange(s, true), 0) << flag;
    }
}

TEST(TradeExports, GbkPrefixNeverEndsInsideACharacter) {
    // The length has to be found by walking from the start. In the last case the second byte is
    // 0x40, which alone looks like a plain character and only the lead byte before it shows to be
    // half of one.
    struct { std::string text; size_t max, want; } cases[] = {
        {"abc", 10, 3}, {"abc", 2, 2}, {"客a", 1, 0}, {"客a", 2, 2}, {"a客", 2, 1}, {"", 5, 0},
        {"a\x81", 5, 2},  // a lone lead byte at the end counts as one
        {"\x81\x40\x81", 2, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(GbkPrefixLength(c.text, c.max), c.want) << c.text << " " << c.max;
}

TEST(TradeExports, SymbolTriplesStopAtTheCallersFiveHundred) {
    CTradeSession s;
    EXPECT_TRUE(QuoteSymbolTriples(s).empty());
    Rows rows;
    // More symbols than the limit of 500, so the cut is exercised and not just the copying.
    for (int i = 0; i < 600; ++i) rows.push_back(MmSymbolRow("S" + std::to_string(i), "名" + std::to_string(i), "0.01"));
    ParseMmSymbols(s, Parse(ListReply(2016, rows)));
    auto t = QuoteSymbolTriples(s);
    ASSERT_EQ(t.size(), 500u);
    // The expected order is taken from the session's own copy, because it is the map's and need
    // not follow the numbers given above.
    std::vector<CSymbolParam> all;
    s.CopyMmSymbols(all);
    for (size_t i = 0; i < t.size(); ++i) {  // map order, (name, code, "1")
        EXPECT_EQ(t[i][0], all[i].col[CSymbolParam::COL_NAME]);
        EXPECT_EQ(t[i][1], all[i].col[CSymbolParam::COL_CODE]);
        EXPECT_EQ(t[i][2], "1");
    }
    EXPECT_EQ(QuoteSymbolTriples(s, 3).size(), 3u);
}

TEST(TradeExports, Sha1OfAbcWithoutTerminator) {
    // The buffer is longer than the 40 digits, so a terminator written behind them would replace
    // the # at index 40.
    char out[48];
    memset(out, '#', sizeof out);
    int n = 0;
    EXPECT_TRUE(Sha1Encrypt("abc", 3, out, &n));
    EXPECT_EQ(std::string(out, 41), "a9993e364706816aba3e25717850c26c9cd0d89d#");
    EXPECT_EQ(n, 40);
    // A null pointer with length 0 counts as empty input and gives the digest of an empty message.
    // With a length above 0 the call still returns true but gives zeros.
    EXPECT_TRUE(Sha1Encrypt(nullptr, 0, out, &n));
    EXPECT_EQ(std::string(out, 40), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_TRUE(Sha1Encrypt(nullptr, 5, out, &n));  // no data to hash: forty zeros
    EXPECT_EQ(std::string(out, 40), std::string(40, '0'));
}

// ---- start-up

TEST(TradeStartup, OptionsFromTheFirstTradecfgHoldingTheKey) {
    // Defaults are 1, 0 and 0. Numbers are read up to the first other character, so 2abc is 2 and
    // yes is 0. With two sections of the same name each key is looked up separately: ISNEED1T5
    // comes from the first, while ShowCost is found only in the second.
    struct { const char* ini; int need1t5, showCost, sellDelivery; } cases[] = {
        {"", 1, 0, 0},
        {"[OTHER]\nShowCost=5\n", 1, 0, 0},
        {"[TRADECFG]\nISNEED1T5=2abc\nShowCost=yes\nISSELLDELIVERY=1\n", 2, 0, 1},
        {"[TRADECFG]\nISNEED1T5=0\n[TRADECFG]\nISNEED1T5=5\nShowCost=3\n", 0, 3, 0},
        {"[tradecfg]\nShowCost=4\n", 1, 0, 0},  // section names compare exactly
        {"[TRADECFG]\nshowcost=4\n", 1, 0, 0},
    };
    for (const auto& c : cases) {
        CMyIniFile ini("mem.ini", c.ini, strlen(c.ini));
        STradeOptions o = ReadTradeOptions(ini);
        EXPECT_EQ(o.isNeed1T5, c.need1t5) << c.ini;
        EXPECT_EQ(o.showCost, c.showCost) << c.ini;
        EXPECT_EQ(o.isSellDelivery, c.sellDelivery) << c.ini;
    }
}

namespace {

// A program folder whose files are named as the start-up builds their paths ("\" before
// yav.ini and language.dat, "/" before trade.ini): natively a backslash is part of a name.
struct StartupFolder {
    std::string parent, folder;
    std::vector<std::string> files;
    StartupFolder() {
        // This has to be a writable array, because mkdtemp replaces the X characters in place.
        char tmpl[] = "/tmp/yav_startup_XXXXXX";
        parent = mkdtemp(tmpl);
        // The folder lies one level down on purpose. Natively its name followed by \yav.ini is a
        // file called prog\yav.ini next to the folder, and the extra level keeps that file inside
        // the temporary parent.
        folder = parent + "/prog";
        mkdir(folder.c_str(), 0700);
    }
    // rmdir removes only empty directories, so the files go first, then the folder, then the
    // parent that also holds the backslash-named files.
    ~StartupFolder() {
        for (const auto& f : files) unlink(f.c_str());
        rmdir(folder.c_str());
        rmdir(parent.c_str());
    }
    void Write(const std::string& path, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the start-up reads it.
        std::ofstream(path) << text;
        files.push_back(path);
    }
    void YavIni(const std::string& text) { Write(folder + "\\yav.ini", text); }
    void TradeIni(const std::string& text) { Write(folder + "/trade.ini", text); }
};

// Stands in for the program around the start-up and notes each callback in order, so one
// comparison checks what ran and in which sequence. The callbacks point back to this object, which
// has to outlive the host it returns.
struct Recorder {
    std::vector<std::string> steps;
    STradeStartupHost Host() {
        STradeStartupHost h;
        h.loadTexts = [this] { steps.push_back("texts"); };
        // The text is made from its id, so the recorded boxes show which texts were asked for
        // without any language file.
        h.text = [](int id) { return "T" + std::to_string(id); };
        h.startGraphics = [this] { steps.push_back("graphics"); };
        h.box = [this](const std::string& text, const std::string& caption, bool error) {
            steps.push_back("box " + text + " " + caption + (error ? " error" : ""));
        };
        return h;
    }
};

}  // namespace

// Without yav.ini the texts are loaded only to show the box, and graphics never start. Without
// trade.ini both have already run and the options are read, but the stored subject stays
// untouched.
TEST(TradeStartup, MissingFilesShowTheirBoxAndStopThere) {
    struct Case {
        bool yav, tradeIni;
        int result;
        std::vector<std::string> steps;
        std::string subject;
    } cases[] = {
        {false, true, STARTUP_NO_SETTINGS, {"texts", "box T1268 T2038"}, "before"},
        {true, false, STARTUP_NO_TRADE_INI, {"graphics", "texts", "box T1182 T1176 error"}, "before"},
        {true, true, STARTUP_DONE, {"graphics", "texts"}, "CN=张三"},
    };
    for (const Case& c : cases) {
        StartupFolder f;
        if (c.yav) f.YavIni("[TRADECFG]\nShowCost=2\n");
        // The value contains an equals sign itself. Only the first one separates key and value, so
        // the subject is expected with its CN= intact.
        if (c.tradeIni) f.TradeIni("[SYSTEM]\nCFCASUBDN=CN=张三\n");
        // The start-up writes to the shared session, so a known text is put there first to show
        // whether it was replaced.
        CTradeSession::Instance()->localSetup.Update([](CLocalSetup& l) { l.certSubject = "before"; });
        Recorder r;
        STradeOptions o;
        // No file here contains -1, so finding it afterwards means that the options were never
        // stored.
        o.showCost = -1;
        EXPECT_EQ(RunTradeStartup(f.folder, r.Host(), o), c.result);
        EXPECT_EQ(r.steps, c.steps);
        EXPECT_EQ(o.showCost, c.yav ? 2 : -1);
        EXPECT_EQ(CTradeSession::Instance()->localSetup.Get().certSubject, c.subject);
        // The session is shared by the whole process. Destroying it keeps one case's subject from
        // reaching the next.
        CTradeSession::DestroyInstance();
    }
    // A trade.ini without the key leaves the selector empty.
    StartupFolder f;
    // An empty yav.ini is enough: the file has to exist, but its keys may be missing.
    f.YavIni("");
    f.TradeIni("[SYSTEM]\nOTHER=1\n");
    Recorder r;
    STradeOptions o;
    EXPECT_EQ(RunTradeStartup(f.folder, r.Host(), o), STARTUP_DONE);
    EXPECT_EQ(CTradeSession::Instance()->localSetup.Get().certSubject, "");
    CTradeSession::DestroyInstance();
}
