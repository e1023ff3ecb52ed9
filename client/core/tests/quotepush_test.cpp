// The quote side end to end inside one process: the venue's live quote server, the quote
// link, and the packet entry that hands every push to the windows of registry group 1. A
// group-1 window sees the pushed prices move, every one within 5 % of its previous close.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "clientcommon.h"
#include "clientpublic.h"
#include "core_test_files.h"
#include "fake_trade.h"
#include "venue.h"
#include "yav_msg_sink.h"

namespace {

TEST(QuotePushes, ReachGroupOneAndMoveWithinBounds) {
    SVenueConfig config;
    config.balance = false;
    config.liveQuotes = true;
    config.liveSeed = 7;
    config.pushMs = 40;
    CVenue venue;
    std::string error;
    ASSERT_TRUE(venue.Start(config, &error)) << error;

    // The venue's previous closes, from the same seed.
    std::vector<venue::SVenueSymbol> symbols;
    ASSERT_TRUE(venue::ReadSymbolFile(YAV_VENUE_SYMBOL_FILE, symbols));
    SLiveQuoteOptions seeded;
    seeded.seed = 7;
    std::map<std::string, uint32_t> closes;
    for (const CLiveQuotes::SQuote& q : CLiveQuotes(symbols, seeded).Quotes()) closes[q.code] = q.prevClose;

    const std::string folder = TestFolder("QuotePushes");
    FakeLibraries::Get().Reset();
    {
        CPublic ctx(folder.c_str(), FakeLoader());
        yavos::RecordingWindow frame, board;
        std::mutex mu;
        std::map<std::string, std::vector<uint32_t>> seen;
        board.SetHandler([&](const yavos::RecordedMessage& m) -> intptr_t {
            const char* p = reinterpret_cast<const char*>(m.wParam);
            const size_t n = static_cast<size_t>(m.lParam);
            uint16_t type = 0;
            if (n >= 8) std::memcpy(&type, p, 2);
            if (type != 0x0B00) return 0;
            uint32_t count = 0;
            std::memcpy(&count, p + 4, 4);
            std::lock_guard<std::mutex> g(mu);
            for (uint32_t i = 0; i < count && 8 + 24 * (i + 1) <= n; ++i) {
                uint32_t price;
                std::memcpy(&price, p + 8 + 24 * i + 12, 4);
                seen[std::string(p + 8 + 24 * i, strnlen(p + 8 + 24 * i, 12))].push_back(price);
            }
            return 0;
        });
        ctx.RegisterWindow(board.Handle(), 3, WNDGROUP_QUOTES);
        ASSERT_EQ(ctx.m_dataSource.Link("127.0.0.1", venue.Quote(0)->Port(), "", 0, "", 0, "", 0, "", 0, frame.Handle(),
                                        WM_QUOTE_PACKET),
                  1);
        // The frame's part: every payload goes through the packet entry and back to Link.
        size_t pushes = 0;
        for (int i = 0; i < 400 && pushes < 20; ++i) {
            yavos::RecordedMessage m;
            if (!frame.WaitFor(WM_QUOTE_PACKET, &m, 50)) continue;
            char* payload = reinterpret_cast<char*>(m.wParam);
            if (!payload) continue;
            OnQuotePacket(ctx, payload, static_cast<size_t>(m.lParam));
            uint16_t type = 0;
            if (m.lParam >= 2) std::memcpy(&type, payload, 2);
            pushes += type == 0x0B00;
            ctx.m_dataSource.FreeBuffer(payload);
        }
        ctx.m_dataSource.UnLink();
        EXPECT_GE(pushes, 20u);
        std::lock_guard<std::mutex> g(mu);
        ASSERT_EQ(seen.size(), symbols.size());
        for (const auto& s : seen) {
            SCOPED_TRACE(s.first);
            const uint32_t close = closes.at(s.first);
            bool moved = false;
            for (uint32_t price : s.second) {
                EXPECT_GE(price, close - close / 20);
                EXPECT_LE(price, close + close / 20);
                moved = moved || price != s.second.front();
            }
            EXPECT_TRUE(moved);
        }
    }
    RemoveFolder(folder);
}

}  // namespace
