// Pushed market-maker quote and order records, 10,000 of them in 100 framed packages as the
// link delivers them: unframed, checked, parsed and stored in the session's lists under their
// locks, side by side with the same bytes parsed into records only (no lock, no list). The
// combined benchmark times both in every iteration and prints both rates and their ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "fixcodec.h"
#include "mmpush.h"
#include "pkgframe.h"
#include "replyrows.h"
#include "trade_fixtures.h"
#include "tradesession.h"

namespace {

using namespace trade;
using namespace tradefix;

const int kMessages = 100, kRowsPerMessage = 100;
// The cast comes before the product, so the multiplication is done in long. The result, 10,000, is
// what every pass over the stream must count; any other total is reported as lost records.
const long kRecords = static_cast<long>(kMessages) * kRowsPerMessage;

// Quotes (1022), order notices (1032, 1036) and trade notices (1034), as the server mixes them.
std::string FramedStream() {
    // One cycle of ten packages holds five 1022, two 1032, two 1036 and one 1034. Over 100
    // packages of 100 rows that makes 5,000 quotes, 4,000 orders and 1,000 trades.
    static const int kTypes[] = {1022, 1032, 1022, 1036, 1022, 1034, 1022, 1032, 1022, 1036};
    CMyBuffer buf;
    for (int m = 0; m < kMessages; ++m) {
        const int type = kTypes[m % 10];
        Rows rows;
        for (int r = 0; r < kRowsPerMessage; ++r) {
            // A running number over the whole stream: row 7 of package 3 gets 307. No two rows
            // share one, so order ids such as O307 never repeat within a stream.
            std::string n = std::to_string(m * kRowsPerMessage + r);
            // Odd rows cycle through AG0 to AG6 and even rows through AU0 to AU4, so each package
            // repeats twelve symbols many times.
            std::string sym = r % 2 ? "AG" + std::to_string(r % 7) : "AU" + std::to_string(r % 5);
            if (type == 1022) rows.push_back(QuotePushRow(sym, "5210." + n, "5211." + n));
            else if (type == 1034)
                rows.push_back({{48, sym}, {9402, "1"}, {9502, n}, {9503, "2"}, {9501, "5210.50"}, {40, "2"},
                                {32, "1"}, {31, "5210.5"}, {384, "0"}, {60, "20261217-10:00:00"}, {1, "880012345"},
                                {12, "1.2"}});
            else rows.push_back(OrderPushRow("O" + n, sym, "5210." + n));
        }
        std::string body = ListReply(type, rows);
        MakePkg(&buf, body.data(), static_cast<int32_t>(body.size()));
    }
    // The length is passed explicitly, so a zero byte inside a frame cannot cut the copy short.
    return std::string(reinterpret_cast<const char*>(buf.read), static_cast<size_t>(buf.Used()));
}

// Walks the framed stream; for every checked and parsed message calls f(type, reply).
template <class F>
long ForEachMessage(const std::string& bytes, FixReply& reply, F f) {
    // Sums what f returns, not the rows seen here. The same reply is refilled for each message, so
    // f must take what it needs before it returns.
    long records = 0;
    const char* p = bytes.data();
    int left = static_cast<int>(bytes.size());
    std::string err, type;
    while (left > 0) {
        int len = GetFramePkgLen(p, left);
        // A length of zero or less would stall the walk, and one beyond the remaining bytes would
        // run past the end. Either ends the walk early, and the callers notice by the short total.
        if (len <= 0 || len > left) break;
        char* body = nullptr;
        int bodyLen = 0;
        SPkgHeader h;
        if (UnpackPkg(p, len, &h, &body, &bodyLen) == 0) {
            // The checksum is tested before parsing. A message failing either step adds nothing to
            // the total, but the walk goes on with the next frame.
            if (VerifyCheckSum(body, static_cast<size_t>(bodyLen)) &&
                ParseFixMessage(body, static_cast<size_t>(bodyLen), reply, err) == 0) {
                GetField(reply, FIX_TAG_MSG_TYPE, type);
                records += f(atoi(type.c_str()), reply);
            }
            // The body belongs to this loop once UnpackPkg has returned 0, so it is freed whether
            // or not the checksum and the parse succeeded.
            delete[] body;
        }
        p += len;
        left -= len;
    }
    return records;
}

long DispatchAll(const std::string& bytes, FixReply& reply, CTradeSession& s) {
    // Each case returns the size of the list after the push, not the number of rows added. The sum
    // reaches 10,000 when every push leaves its list at 100 rows; lists that kept growing would
    // overshoot it.
    return ForEachMessage(bytes, reply, [&](int type, const FixReply& r) -> long {
        switch (type) {
        case 1022: ParsePush1022(s, r); return static_cast<long>(s.push1022Rows.Size());
        case 1032:
        case 1036: ParseOrderPush(s, r); return static_cast<long>(s.pushedOrders.Size());
        case 1034: ParseTurnOverPush(s, r); return static_cast<long>(s.turnOvers.Size());
        default: return 0;
        }
    });
}

struct ParsedOnly {
    std::vector<SPush1022Row> quotes;
    std::vector<COrder> orders;
    std::vector<COrderTurnOver> turnOvers;
};

long ParseAll(const std::string& bytes, FixReply& reply, ParsedOnly& out) {
    return ForEachMessage(bytes, reply, [&](int type, const FixReply& r) -> long {
        switch (type) {
        // The assignment drops the previous quotes, so out holds just the latest message of each
        // kind, and its size is that message's row count.
        case 1022: out.quotes = ReadRecords<SPush1022Row>(r); return static_cast<long>(out.quotes.size());
        case 1032:
        case 1036: out.orders = ReadRecords<COrder>(r); return static_cast<long>(out.orders.size());
        case 1034: out.turnOvers = ReadRecords<COrderTurnOver>(r); return static_cast<long>(out.turnOvers.size());
        default: return 0;
        }
    });
}

void BM_DispatchToSessionLists(benchmark::State& state) {
    const std::string bytes = FramedStream();
    CTradeSession s;
    FixReply reply;
    long records = 0;
    // The stream is built before the loop and stays outside the timing. records is overwritten in
    // each iteration, so the check below judges the last pass alone.
    for (auto _ : state) records = DispatchAll(bytes, reply, s);
    if (records != kRecords) state.SkipWithError("records lost");
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void BM_ParseOnly(benchmark::State& state) {
    const std::string bytes = FramedStream();
    FixReply reply;
    ParsedOnly out;
    long records = 0;
    for (auto _ : state) records = ParseAll(bytes, reply, out);
    if (records != kRecords) state.SkipWithError("records lost");
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// Both in every iteration, so that the ratio compares the same machine state.
void BM_DispatchAgainstParseOnly(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string bytes = FramedStream();
    CTradeSession s;
    FixReply reply;
    ParsedOnly out;
    double dispatchSec = 0, parseSec = 0;
    long bad = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        // Each comparison adds 1 for a pass with a wrong count, so a failure in any iteration is
        // kept, not just one in the last.
        bad += ParseAll(bytes, reply, out) != kRecords;
        // This one reading ends the parse time and starts the dispatch time, so no work falls
        // between the two.
        auto t1 = Clock::now();
        bad += DispatchAll(bytes, reply, s) != kRecords;
        auto t2 = Clock::now();
        parseSec += std::chrono::duration<double>(t1 - t0).count();
        dispatchSec += std::chrono::duration<double>(t2 - t1).count();
    }
    if (bad) state.SkipWithError("records lost");
    const double n = static_cast<double>(state.iterations()) * kRecords;
    state.counters["dispatch_rec_per_s"] = n / dispatchSec;
    state.counters["parse_only_rec_per_s"] = n / parseSec;
    // The record count cancels out of the two rates, which leaves the times inverted: 4 ms of
    // parsing against 5 ms of dispatching gives 0.8.
    state.counters["ratio"] = parseSec / dispatchSec;  // dispatch rate / parse-only rate; goal >= 0.5
    state.SetLabel(std::to_string(bytes.size()) + " bytes, " + std::to_string(kRecords) + " records");
}

}  // namespace

BENCHMARK(BM_DispatchToSessionLists)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMicrosecond);
// The time printed per iteration covers both passes here; the separate rates are in the counters.
BENCHMARK(BM_DispatchAgainstParseOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
