/*
 * Checks the client's shared context: the quote requests it builds, the code lists and balance
 * replies it parses, and how it passes packets, symbols and indicators on to registered windows.
 * PublicTest gives a test its own folder with a yav.ini, a new CPublic and a hook that stores
 * outgoing requests in sent. Free helpers build binary replies in the layout the context reads.
 * ChartPaneTest adds a fake pane and two recording windows. The fake libraries are shared by the
 * process, so they are reset before a context is made, and a test must set the codes Trade lists
 * before it loads a symbol table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "clientpublic.h"
#include "core_test_files.h"
#include "fake_trade.h"
#ifndef _WIN32
#include "yav_msg_sink.h"
#endif

namespace {

// The box recorder and the send hook both capture this fixture, so they may only be called while
// it is alive.
class PublicTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeLibraries::Get().Reset();
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // One balance server, number 0, at host b and port 1; the balance test expects the context
        // to dial exactly these and treats server number 1 as out of range.
        WriteFile(folder + "yav.ini", "[BALANCE]\r\nSERVERNUM=1\r\nDEFAULTSERVER=0\r\nSERVERIP1=b\r\nSERVERPORT1=1\r\n");
        // Installed before the context is created, so a box raised during construction would be
        // recorded too.
        SetPublicTextBoxRecorder([this](int id, unsigned, const char*) { boxIds.push_back(id); });
        ctx.reset(new CPublic(folder.c_str(), FakeLoader()));
        ctx->m_askData = [this](const char* bytes, unsigned length) {
            // The length is passed on explicitly because the requests contain zero bytes.
            sent.emplace_back(bytes, length);
            return 0;
        };
    }
    void TearDown() override {
        // The context goes first, while its folder and the box recorder still exist.
        ctx.reset();
        SilenceCoreBoxes();
        RemoveFolder(folder);
    }
    std::string folder;
    std::unique_ptr<CPublic> ctx;
    std::vector<std::string> sent;
    std::vector<int> boxIds;
};

// Returns the raw bytes of one symbol record as they stand in a code-list reply. The struct is
// zeroed and the copies stop one byte short of the field, so both strings stay terminated.
// Decimals are stored in a signed byte, which lets a test pass -1.
std::string Record(const char* code, int decimals, const char* name, char tradable, int first, int length) {
    SSymbolInfo s = {};
    std::strncpy(s.code, code, sizeof s.code - 1);
    s.decimals = static_cast<int8_t>(decimals);
    std::strncpy(s.name, name, sizeof s.name - 1);
    s.tradable = tradable;
    s.firstMinute = first;
    s.dayLength = length;
    return std::string(reinterpret_cast<const char*>(&s), sizeof s);
}

// A reply is four header bytes, a four-byte count and then the records. The count is a separate
// argument so that a test can claim more records than it sends.
std::string CodeList(const std::vector<std::string>& records, uint32_t count) {
    std::string reply("\x00\x10\x01\x00", 4);
    reply.append(reinterpret_cast<const char*>(&count), 4);
    for (const std::string& r : records) reply += r;
    return reply;
}

TEST_F(PublicTest, QuoteRequestsByteForByte) {
    // The surrounding blanks must be gone from the login.
    ctx->m_userId = " trader01 ";
    ctx->m_requestSerial = 0x0102;
    ctx->SendQuoteLogin();
    ctx->RequestCodeList();
    ctx->RequestQuoteRefresh();  // nothing while the symbol table is empty
    ASSERT_EQ(sent.size(), 2u);
    // Eight header bytes come first, with the serial 0x0102 stored low byte first as 02 01. The
    // name is padded to 84 bytes, 8 letters and 76 zeros, so the next four bytes start at offset
    // 92. With the last 17 zeros, 105 bytes follow the header, which is the 0x69 in it.
    std::string login = std::string("\x00\x8b\x02\x01\x69\x00\x00\x00", 8) + "trader01" + std::string(76, '\0') +
                        std::string("\x01\x10\x00\x00", 4) + std::string(17, '\0');
    EXPECT_EQ(Hex(sent[0]), Hex(login));
    // The same serial again and no payload, so the length is zero.
    EXPECT_EQ(Hex(sent[1]), "0010020100000000");
    EXPECT_EQ(ctx->m_requestSerial, 0x0102);

    // A blank record is enough, as the refresh only needs a table that is not empty.
    ctx->m_symbols.push_back(SSymbolInfo{});
    ctx->RequestQuoteRefresh();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(Hex(sent[2]), "0002030100000000");  // the serial grows first
}

// The venue may answer the code-list request more than once or push the list again: only codes
// not yet known are added, and records already handed out keep their addresses.
TEST_F(PublicTest, RepeatedCodeListAddsOnlyNewCodesInPlace) {
    // The codes Trade lists have to be set first, or the replies would add nothing.
    FakeLibraries::Get().symbolCodes = {"AG", "AU", "CU"};
    const std::string first = CodeList({Record("AG", 2, "A", '1', 540, 3600), Record("AU", 2, "B", '1', 540, 3600)}, 2);
    ctx->LoadSymbolTable(first.data(), first.size());
    ASSERT_EQ(ctx->m_symbols.size(), 2u);
    const SSymbolInfo* kept = ctx->FindSymbol("AG");
    ASSERT_NE(kept, nullptr);
    // If known codes were appended again, 200 repeats would swell the table and move its records.
    for (int i = 0; i < 200; ++i) ctx->LoadSymbolTable(first.data(), first.size());
    EXPECT_EQ(ctx->m_symbols.size(), 2u);
    // Three kinds of repeat in one reply: AU is known but comes with other decimals, CU is new,
    // and CU occurs twice within the reply itself.
    const std::string more = CodeList({Record("AU", 3, "C", '1', 540, 3600), Record("CU", 0, "D", '1', 0, 60),
                                       Record("CU", 0, "D", '1', 0, 60)}, 3);
    for (int i = 0; i < 200; ++i) ctx->LoadSymbolTable(more.data(), more.size());
    ASSERT_EQ(ctx->m_symbols.size(), 3u);
    // Compares addresses: adding CU must not have moved the record of AG.
    EXPECT_EQ(ctx->FindSymbol("AG"), kept);
    EXPECT_STREQ(kept->code, "AG");
    EXPECT_EQ(ctx->FindSymbol("AU")->decimals, 2) << "a known code keeps its record";
    EXPECT_STREQ(ctx->m_symbols[2].code, "CU");
}

// The name field has 84 bytes, so 83 can be used before the terminator. A two-byte character that
// would straddle the limit is dropped whole: 82 letters plus one such character keep 82 bytes,
// while 81 letters plus one keep 83.
TEST_F(PublicTest, LongUserIdIsCutToWholeCharacters) {
    char request[kQuoteLoginBytes];
    struct Case {
        std::string id;
        size_t kept;
    } cases[] = {{std::string(83, 'a'), 83}, {std::string(90, 'a'), 83},
                 {std::string(82, 'a') + "\xd6\xd0", 82},  // the GBK character would need bytes 82 and 83
                 {std::string(81, 'a') + "\xd6\xd0", 83}};
    for (const Case& c : cases) {
        BuildQuoteLogin(1, c.id.c_str(), request);
        // The buffer is not cleared beforehand, so the right length also proves that the builder
        // writes the terminator, at offset 91 for the longest name.
        EXPECT_EQ(std::strlen(request + 8), c.kept) << c.id.size();
        EXPECT_EQ(std::string(request + 8, c.kept), c.id.substr(0, c.kept));
        // These bytes directly follow the name field and would show an overrun.
        EXPECT_EQ(Hex(std::string(request + 92, 4)), "01100000");
    }
}

TEST_F(PublicTest, SymbolTableKeepsValidRecordsTradeKnows) {
    // Four of the seven records are malformed: BAD2 has the tradable flag '2', NONAME an empty
    // name, ZERO a day of no length and NEG negative decimals. That leaves AG, AU and CU, of which
    // AU is marked not tradable.
    std::vector<std::string> records = {
        Record("AG", 2, "白银", '1', 540, 3600), Record("AU", 2, "黄金", '0', 540, 3600),
        Record("BAD2", 2, "x", '2', 540, 3600),  Record("NONAME", 2, "", '1', 540, 3600),
        Record("ZERO", 2, "z", '1', 540, 0),     Record("NEG", -1, "n", '1', 540, 3600),
        Record("CU", 0, "铜", '1', 0, 60)};
    std::string reply = CodeList(records, 7);

    // Even with this flag set, nothing is loaded as long as Trade has no symbols at all.
    ctx->m_dpUntrade = 1;
    ctx->LoadSymbolTable(reply.data(), reply.size());
    EXPECT_TRUE(ctx->m_symbols.empty()) << "Trade listed no symbols";

    // Trade does not list AU. With m_dpUntrade at 1 the untradable AU is kept all the same; with
    // 0, further down, it is dropped and two records remain.
    FakeLibraries::Get().symbolCodes = {"AG", "CU"};
    ctx->LoadSymbolTable(reply.data(), reply.size());
    ASSERT_EQ(ctx->m_symbols.size(), 3u);
    EXPECT_STREQ(ctx->m_symbols[1].code, "AU");

    // Loading only adds to the table, so it has to be emptied before another setting can be tried.
    ctx->m_symbols.clear();
    ctx->m_dpUntrade = 0;
    ctx->LoadSymbolTable(reply.data(), reply.size());
    ASSERT_EQ(ctx->m_symbols.size(), 2u);
    EXPECT_STREQ(ctx->m_symbols[0].code, "AG");
    EXPECT_STREQ(ctx->m_symbols[1].code, "CU");

    // A count past the payload reads only the records that are there.
    ctx->m_symbols.clear();
    // The count says 1000 but one record follows, so the reader must be bound by the payload's
    // size.
    std::string cut = CodeList({records[0]}, 1000);
    ctx->LoadSymbolTable(cut.data(), cut.size());
    EXPECT_EQ(ctx->m_symbols.size(), 1u);

    ctx->m_symbols.clear();
    ctx->LoadSymbolTable(reply.data(), reply.size());
    // With nothing chosen before, the first record is the default.
    EXPECT_EQ(ctx->GetDefaultSymbol(), &ctx->m_symbols[0]);
    ctx->ClearSymbolTradable("AG");
    EXPECT_EQ(ctx->FindSymbol("AG")->tradable, '0');
    // Losing its tradable flag does not cost AG its place as the default.
    EXPECT_EQ(ctx->GetDefaultSymbol(), ctx->FindSymbol("AG"));  // remembered by code
    // A lookup needs the whole code; the beginning of AG or AU does not match.
    EXPECT_EQ(ctx->FindSymbol("A"), nullptr);
}

// Builds balance entries of 36 bytes: the trade host in 16 bytes, its port in 2, the quote host in
// 16 and its port in 2. Extra bytes go behind the last entry to imitate an incomplete one.
std::string BalancePayload(int entries, size_t extra = 0) {
    std::string p;
    for (int i = 0; i < entries; ++i) {
        char e[36] = {};
        std::snprintf(e, 16, "10.0.0.%d", i + 1);
        // 40000 does not fit a signed 16-bit value, so a reader that treats the port as signed
        // would get a negative number.
        uint16_t tport = static_cast<uint16_t>(40000 + i);
        std::memcpy(e + 16, &tport, 2);
        std::snprintf(e + 18, 16, "10.1.0.%d", i + 1);
        uint16_t qport = static_cast<uint16_t>(9000 + i);
        std::memcpy(e + 34, &qport, 2);
        p.append(e, 36);
    }
    p.append(extra, 'x');
    return p;
}

TEST_F(PublicTest, BalanceReplyFillsTheSlotsItHolds) {
    // A reply of 2 entries and 28 bytes is 100 bytes long: two whole entries count and the rest is
    // ignored. Seven bytes hold no entry, so the call fails. Of six entries only the first five
    // find a slot.
    struct Case {
        std::string payload;
        bool ok;
        int filled;
    } cases[] = {{BalancePayload(2), true, 2}, {BalancePayload(5), true, 5}, {BalancePayload(2, 28), true, 2},
                 {std::string(7, 'x'), false, 0}, {BalancePayload(6), true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload.size());
        std::string payload = c.payload;
        // Slots the reply does not fill must be emptied, also when the call fails. Values left by
        // the preceding case test the same for the other slots.
        ctx->m_slots[4].quoteHost = "stale";
        ctx->m_balanceExchange = [&](const char* host, int port, char kind, std::string* out) {
            EXPECT_STREQ(host, "b");
            EXPECT_EQ(port, 1);
            EXPECT_EQ(kind, 0);
            *out = payload;
            return true;
        };
        EXPECT_EQ(ctx->GetBalanceServer(), c.ok);
        for (int i = 0; i < 5; ++i) {
            if (i < c.filled) {
                EXPECT_EQ(ctx->m_slots[i].tradePort, 40000 + i);  // unsigned: 40000 stays positive
                EXPECT_EQ(ctx->m_slots[i].quotePort, 9000 + i);
                EXPECT_EQ(ctx->m_slots[i].tradeHost, CString(("10.0.0." + std::to_string(i + 1)).c_str()));
            } else {
                EXPECT_EQ(ctx->m_slots[i].quoteHost, "");
                EXPECT_EQ(ctx->m_slots[i].quotePort, 0);
            }
        }
    }
    // The trade link gets the slots' trade servers.
    ctx->m_userId = " u ";
    ctx->m_digest = "d";
    // Relies on the last case above having filled all five slots. The blanks around the user id
    // are trimmed here as well.
    EXPECT_EQ(ctx->Link2Server(nullptr), 1);
    EXPECT_EQ(FakeLibraries::Get().link2ServerArgs,
              (std::vector<std::string>{"u", "d", "10.0.0.1:40000", "10.0.0.2:40001", "10.0.0.3:40002",
                                        "10.0.0.4:40003", "10.0.0.5:40004", "0"}));

    ctx->m_balanceExchange = [](const char*, int, char, std::string*) { return false; };
    // A failed exchange is reported by the return value alone, without a box.
    EXPECT_FALSE(ctx->GetBalanceServer());
    EXPECT_TRUE(boxIds.empty());
    // The ini file names one server, so both -1 and 1 lie outside the list, and each raises box
    // 10004.
    for (int chosen : {-1, 1}) {
        ctx->m_chosenServer = chosen;
        EXPECT_FALSE(ctx->GetBalanceServer());
    }
    EXPECT_EQ(boxIds, (std::vector<int>{10004, 10004}));
}

// Recording windows exist in the native build only.
#ifndef _WIN32
TEST_F(PublicTest, BroadcastSurvivesAReceiverThatUnregisters) {
    yavos::RecordingWindow a, b, c;
    std::vector<yavos::WindowHandle> order;
    // The handlers use the plain pointer to unregister windows from inside the broadcast.
    CPublic* context = ctx.get();
    a.SetHandler([&](const yavos::RecordedMessage&) {
        order.push_back(a.Handle());
        // The first receiver removes itself and the one after it while the broadcast is still
        // going on.
        context->UnregisterWindow(a.Handle(), WNDKIND_PRICELIST);
        context->UnregisterWindow(b.Handle(), WNDKIND_PRICEINFO);
        return 1;
    });
    b.SetHandler([&](const yavos::RecordedMessage&) { order.push_back(b.Handle()); return 1; });
    c.SetHandler([&](const yavos::RecordedMessage& m) {
        order.push_back(c.Handle());
        // The message carries the address of the packet in wParam and its length in lParam.
        EXPECT_EQ(m.lParam, 3);
        EXPECT_STREQ(reinterpret_cast<const char*>(m.wParam), "pk");
        return 1;
    });
    ctx->BroadcastQuotePacket("pk", 3);  // no group yet: nothing
    ctx->RegisterWindow(a.Handle(), WNDKIND_PRICELIST, WNDGROUP_QUOTES);
    ctx->RegisterWindow(b.Handle(), WNDKIND_PRICEINFO, WNDGROUP_QUOTES);
    ctx->RegisterWindow(c.Handle(), WNDKIND_TRENDCHART, WNDGROUP_QUOTES);
    // The same window stands in a second group under another kind. Packets go to the quotes group
    // alone, so it still gets one message per broadcast.
    ctx->RegisterWindow(c.Handle(), WNDKIND_MAINCLIENT, WNDGROUP_LOOKUP);
    ctx->BroadcastQuotePacket("pk", 3);
    // b is reached although a has just unregistered it: a broadcast serves the windows that were
    // registered when it began. The removal shows in the next one.
    EXPECT_EQ(order, (std::vector<yavos::WindowHandle>{a.Handle(), b.Handle(), c.Handle()}));
    order.clear();
    ctx->BroadcastQuotePacket("pk", 3);
    EXPECT_EQ(order, (std::vector<yavos::WindowHandle>{c.Handle()}));
    EXPECT_EQ(ctx->FindWindow(WNDKIND_MAINCLIENT, WNDGROUP_LOOKUP), c.Handle());
    EXPECT_EQ(ctx->FindWindow(WNDKIND_PRICELIST, WNDGROUP_QUOTES), nullptr);
}
#endif

#ifndef _WIN32
// A chart pane as the context sees it: what it shows, and what it was asked to do.
class FakePane : public IChartPaneAccess {
public:
    void CurrentCode(yavos::WindowHandle, char out[12]) override {
        // Clearing all 12 bytes and copying at most 11 keeps the code terminated.
        std::memset(out, 0, 12);
        std::strncpy(out, code.c_str(), 11);
    }
    int Mode(yavos::WindowHandle) override { return mode; }
    void SelectHistory(yavos::WindowHandle) override {
        calls.push_back("history");
        // With switches off the request is logged but the view stays as it was.
        if (switches) mode = 32;
    }
    void SetPaneIndicator(yavos::WindowHandle, const char* name) override { calls.push_back(std::string("set ") + name); }
    void Repaint(yavos::WindowHandle) override { calls.push_back("repaint"); }
    std::string code;
    // 16 is the time-share view and 32 the K-line view.
    int mode = 16;
    bool switches = true;
    std::vector<std::string> calls;
};

// Adds to PublicTest a pane whose answers the tests set, two loaded symbols, and two windows in
// the quotes group that record what they are sent.
class ChartPaneTest : public PublicTest {
protected:
    void SetUp() override {
        // The base creates the context that the lines below load and register with.
        PublicTest::SetUp();
        SetChartPaneAccess(&pane);
        FakeLibraries::Get().symbolCodes = {"AG", "AU"};  // Trade lists both
        // The temporary reply lives until the call returns, so its pointer stays valid. The size,
        // 8 bytes of header and count plus two records, is spelled out because the reply contains
        // zeros.
        ctx->LoadSymbolTable(CodeList({Record("AG", 0, "silver", '1', 0, 60), Record("AU", 2, "gold", '1', 0, 60)}, 2).c_str(),
                             8 + 2 * sizeof(SSymbolInfo));
        ASSERT_EQ(ctx->m_symbols.size(), 2u);
        ctx->RegisterWindow(chart.Handle(), WNDKIND_TRENDCHART, WNDGROUP_QUOTES);
        ctx->RegisterWindow(view.Handle(), WNDKIND_STOCKVIEW, WNDGROUP_QUOTES);
    }
    void TearDown() override {
        // The registered pointer leads to a member of this fixture, so it is withdrawn before the
        // fixture goes.
        SetChartPaneAccess(nullptr);
        PublicTest::TearDown();
    }
    // The WM_SHOW_SYMBOL messages a window got, as "code mode".
    static std::vector<std::string> Shown(const yavos::RecordingWindow& w) {
        std::vector<std::string> out;
        for (const yavos::RecordedMessage& m : w.Messages())
            if (m.msg == WM_SHOW_SYMBOL) {
                // wParam points to a symbol record that is read only now, after the call, so the
                // table must not have changed in between.
                const SSymbolInfo* symbol = reinterpret_cast<const SSymbolInfo*>(m.wParam);
                out.push_back(std::string(symbol ? symbol->code : "(none)") + " " + std::to_string(m.lParam));
            }
        return out;
    }
    FakePane pane;
    yavos::RecordingWindow chart, view;
};

// The pane is told only what it does not show already: another code or another view.
TEST_F(ChartPaneTest, ShowSymbolChartSendsOnlyWhatDiffers) {
    // The last case shows that codes are compared whole: AGX on display does not pass for AG. An
    // empty shown code counts as different too.
    const struct {
        const char* shownCode;
        int shownMode;
        const char* key;
        int mode;
        bool sent;
    } cases[] = {
        {"AG", 16, "AG", 16, false}, {"AG", 16, "AU", 16, true}, {"AG", 16, "AG", 32, true},
        {"AG", 32, "AG", 32, false}, {"", 16, "AG", 16, true},   {"AGX", 32, "AG", 32, true},
    };
    for (const auto& c : cases) {
        chart.Clear();
        view.Clear();
        pane.code = c.shownCode;
        pane.mode = c.shownMode;
        char key[12] = {};
        std::strncpy(key, c.key, 11);
        ctx->ShowSymbolChart(key, c.mode);
        const std::vector<std::string> expected =
            c.sent ? std::vector<std::string>{std::string(c.key) + " " + std::to_string(c.mode)} : std::vector<std::string>{};
        EXPECT_EQ(Shown(chart), expected) << c.shownCode << " " << c.shownMode << " -> " << c.key << " " << c.mode;
        // The second window gets the same message as the chart, or none when the chart gets none.
        EXPECT_EQ(Shown(view), expected) << c.key;
        EXPECT_STREQ(ctx->m_currentSymbol, c.key);  // current in every case
    }
}

// An indicator chosen in the time-share view switches to the K-line view and lands in the
// selected pane; in the K-line view it lands at once.
TEST_F(ChartPaneTest, ShowIndicatorSwitchesToKLineThenSetsThePane) {
    pane.mode = 16;
    ctx->ShowIndicator("MACD");
    // The order matters: the view is switched first, then the indicator set, then the pane
    // repainted. The fake pane is now in mode 32, so the next indicator needs no switch.
    EXPECT_EQ(pane.calls, (std::vector<std::string>{"history", "set MACD", "repaint"}));
    pane.calls.clear();
    ctx->ShowIndicator("KDJ");
    EXPECT_EQ(pane.calls, (std::vector<std::string>{"set KDJ", "repaint"}));
    // A pane that cannot switch (no symbol yet) gets no indicator, only the repaint.
    pane.calls.clear();
    pane.mode = 16;
    // The pane's mode stays 16 after the request, so the view has to be asked again before an
    // indicator is set.
    pane.switches = false;
    ctx->ShowIndicator("RSI");
    EXPECT_EQ(pane.calls, (std::vector<std::string>{"history", "repaint"}));
    // Without a registered pane nothing happens.
    pane.calls.clear();
    ctx->UnregisterWindow(chart.Handle(), WNDKIND_TRENDCHART);
    ctx->ShowIndicator("MACD");
    EXPECT_TRUE(pane.calls.empty());
}
#endif

TEST_F(PublicTest, UpdateAddressPrefersTheSettings) {
    PublicTest::ctx->m_updateTimeout = 5000;
    CPublic::SUpdateAddress a;
    EXPECT_FALSE(ctx->GetUpdateAddress(a));  // no [UPDATE] and Trade has no link yet
    // The link splits at the colon and the first slash; the path comes without that slash.
    FakeLibraries::Get().updateLink = "up.example:8080/update.xml";
    ASSERT_TRUE(ctx->GetUpdateAddress(a));
    EXPECT_EQ(a.host, "up.example");
    EXPECT_EQ(a.port, 8080);
    EXPECT_EQ(a.path, "update.xml");
    EXPECT_EQ(a.timeoutMs, 5000);
    ctx->m_updateServer = "127.0.0.1";
    // 70000 - 65536 leaves 4464.
    ctx->m_updatePort = 70000;  // kept as a 16-bit value
    ctx->m_updateTag = "/m.xml";
    // Both sources are filled in now, and the settings win over Trade's link. Their path is taken
    // as written, slash included.
    ASSERT_TRUE(ctx->GetUpdateAddress(a));
    EXPECT_EQ(a.host, "127.0.0.1");
    EXPECT_EQ(a.port, 70000 - 65536);
    EXPECT_EQ(a.path, "/m.xml");
}

TEST_F(PublicTest, WeeksRunSundayToSaturday) {
#ifdef _WIN32
    // A fixed zone keeps the dates independent of the machine. In this notation CST-8 lies eight
    // hours ahead of UTC, without daylight saving.
    _putenv_s("TZ", "CST-8");
    _tzset();
#else
    setenv("TZ", "CST-8", 1);
    tzset();
#endif
    // 2026-12-12 is a Saturday, 2026-12-13 a Sunday.
    struct Case {
        // Covers both orders of the arguments, a single day, and two Sundays a week apart, which
        // belong to different weeks.
        int a, b;
        bool same;
    } cases[] = {{20261212, 20261213, false}, {20261213, 20261219, true}, {20261213, 20261213, true},
                 {20261219, 20261213, true},  {20261206, 20261213, false}, {20261214, 20261222, false}};
    for (const Case& c : cases) EXPECT_EQ(IsSameWeek(c.a, c.b), c.same) << c.a << " " << c.b;
    // The second argument is the number of decimals: none leaves out the point, and three pads 2.5
    // with zeros.
    EXPECT_EQ(FormatFloat(1.005, 0), "1");
    EXPECT_EQ(FormatFloat(2.5, 3), "2.500");
}

TEST_F(PublicTest, VersionTextIsItsFirstLine) {
    // Without version.txt the text is empty. The file written next is found by the same context,
    // so the empty result is not kept.
    EXPECT_EQ(ctx->ReadVersionText(), "");
    WriteFile(folder + "version.txt", "V2.1.0\r\nsecond\r\n");
    EXPECT_EQ(ctx->ReadVersionText(), "V2.1.0");
}

}  // namespace
