// Trade message codec speed against QuickFIX on messages of the same size and field count:
// parsing a 20-row list reply (trailer check, split into fields, rows read into records) and
// building an order request. Each figure is printed beside QuickFIX's from the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "fixcodec.h"
#include "quickfix_side.h"
#include "traderecords.h"

namespace {

const int kRows = 20;
// Ten columns of a spot bid order row, as reply 2503 sends them.
const int kColumnTags[] = {1, 8098, 55, 54, 38, 8052, 39, 8030, 60, 58};
const char* kColumnValues[] = {"100012345", "2026121700001", "AG", "B", "12", "5200.50",
                               "1", "0", "20261217-09:30:01", "ok"};
const int kColumns = sizeof kColumnTags / sizeof kColumnTags[0];

std::string YavListReply() {
    std::vector<STagField> fields;
    trade::AddField("", fields, 9001, "0");
    trade::AddField("", fields, 9002, "");
    trade::AddField("", fields, 9003, std::to_string(kRows).c_str());
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) trade::AddField("", fields, kColumnTags[c], kColumnValues[c]);
    std::string out;
    int ctx = 0;
    trade::BuildFixMessage("2503", &fields, &ctx, "SESSION01", out);
    return out;
}

// The same fields in a standard FIX 4.2 message (QuickFIX keeps repeated tags when it does not
// validate against a dictionary).
std::string QuickFixListReply() {
    std::vector<qfside::Field> body = {{9001, "0"}, {9002, ""}, {9003, std::to_string(kRows)}};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) body.push_back({kColumnTags[c], kColumnValues[c]});
    return qfside::Build("U3", "SESSION01", body);
}

void BM_ParseListReply_Yav(benchmark::State& state) {
    const std::string msg = YavListReply();
    trade::FixReply reply;
    std::string err;
    std::vector<trade::COrderLst> rows;
    for (auto _ : state) {
        if (!trade::VerifyCheckSum(msg.data(), msg.size())) state.SkipWithError("trailer");
        if (trade::ParseFixMessage(msg.data(), msg.size(), reply, err) != 0) state.SkipWithError("parse");
        long n = trade::GetRowCount(reply);
        rows.clear();
        trade::ReadRows(reply, n, rows);
        benchmark::DoNotOptimize(rows.data());
    }
    if (rows.size() != kRows || rows[kRows - 1].col[trade::COrderLst::COL_SYMBOL] != "AG") state.SkipWithError("rows");
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::to_string(msg.size()) + " bytes, " + std::to_string(3 + 3 + kRows * kColumns) + " fields");
}

// QuickFIX's fields go into the same records: row n of a column takes its tag's n-th value.
struct RowFiller {
    std::vector<trade::COrderLst>* rows;
    int next[kColumns];
    size_t recordColumn[kColumns];  // resolved once, outside the timing
    static void Sink(void* ctx, int tag, const std::string& value) {
        RowFiller* f = static_cast<RowFiller*>(ctx);
        for (int c = 0; c < kColumns; ++c) {
            if (kColumnTags[c] != tag) continue;
            size_t row = static_cast<size_t>(f->next[c]++);
            if (row < f->rows->size()) (*f->rows)[row].col[f->recordColumn[c]] = value;
            return;
        }
    }
};

void BM_ParseListReply_QuickFix(benchmark::State& state) {
    const std::string msg = QuickFixListReply();
    std::vector<trade::COrderLst> rows;
    size_t recordColumn[kColumns] = {};  // every column tag is one of the record's
    for (int c = 0; c < kColumns; ++c)
        for (size_t k = 0; k < trade::COrderLst::kColumns; ++k)
            if (trade::COrderLst::kTags[k] == kColumnTags[c]) recordColumn[c] = k;
    for (auto _ : state) {
        rows.clear();
        rows.resize(kRows);
        RowFiller f{&rows, {}, {}};
        std::copy(recordColumn, recordColumn + kColumns, f.recordColumn);
        if (!qfside::Parse(msg, &RowFiller::Sink, &f)) state.SkipWithError("parse");
        benchmark::DoNotOptimize(rows.data());
    }
    if (rows[kRows - 1].col[trade::COrderLst::COL_SYMBOL] != "AG") state.SkipWithError("rows not read");
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::to_string(msg.size()) + " bytes");
}

// Order request 1501 with the eleven fields of a bid order ticket.
struct OrderField {
    int tag;
    const char* label;
    const char* value;
};
const OrderField kOrder[] = {
    {1, "账户ID", "100012345"}, {5, "下单标志", "1"},      {77, "下单类型", "1"},   {55, "1005", "AG"},
    {38, "手数", "12"},         {40, "单据类型", "1"},     {44, "委托价格", "5200.50"},
    {8031, "操作类型", "0"},    {54, "买卖方向", "B"},     {8030, "效力类型", "0"}, {1109, "操作员ID", "100012345"},
};

void BM_BuildOrder_Yav(benchmark::State& state) {
    const std::string session = "SESSION01";
    int ctx = 0;
    std::string out;
    for (auto _ : state) {
        std::vector<STagField> fields;
        fields.reserve(sizeof kOrder / sizeof kOrder[0]);
        for (const OrderField& f : kOrder) trade::AddField(f.label, fields, f.tag, f.value);
        trade::BuildFixMessage("1501", &fields, &ctx, session, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::to_string(out.size()) + " bytes");
}

void BM_BuildOrder_QuickFix(benchmark::State& state) {
    std::string out;
    for (auto _ : state) {
        std::vector<qfside::Field> body;
        body.reserve(sizeof kOrder / sizeof kOrder[0]);
        for (const OrderField& f : kOrder) body.push_back({f.tag, f.value});
        out = qfside::Build("U1", "SESSION01", body);  // body length and checksum
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel(std::to_string(out.size()) + " bytes");
}

BENCHMARK(BM_ParseListReply_Yav);
BENCHMARK(BM_ParseListReply_QuickFix);
BENCHMARK(BM_BuildOrder_Yav);
BENCHMARK(BM_BuildOrder_QuickFix);

// Prints messages/s of each pair and the ratio once every benchmark has run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, the best run of each: the one least disturbed by other work.
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.error_occurred) continue;
            auto it = r.counters.find("items_per_second");
            if (it == r.counters.end()) continue;
            double& best = rate_[r.run_name.function_name];
            if (it->second.value > best) best = it->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* op : {"ParseListReply", "BuildOrder"}) {
            double ours = rate_[std::string("BM_") + op + "_Yav"];
            double base = rate_[std::string("BM_") + op + "_QuickFix"];
            if (ours > 0 && base > 0)
                printf("%-15s ours %12.0f msg/s   QuickFIX %12.0f msg/s   ratio %.2fx (goal 3x)\n", op, ours, base,
                       ours / base);
        }
    }

private:
    std::map<std::string, double> rate_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
