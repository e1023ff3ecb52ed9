// The sortable list's sort of 10,000 rows by a numeric and by a date column: the snapshot, the
// row records, the comparison through a merge sort like the platform list's, and the cell
// colours moving with their rows; beside std::stable_sort of the same texts with the same
// comparison, in the same run. Goal: at most 1.5 times the plain sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "alternating.h"
#include "lstlogic.h"

namespace {

const int kRows = 10000, kColumns = 4;

struct SRow {
    std::string text[kColumns];
    trade::SListRowData* data = nullptr;
};

// A list held in memory: like the platform's list, it keeps its rows in place and sorts an
// array of pointers to them through their records.
class CMemoryList : public trade::IListRows {
public:
    explicit CMemoryList(const std::vector<SRow>& source) : storage_(source) {
        order_.reserve(storage_.size());
        for (size_t r = 0; r < storage_.size(); ++r) {
            storage_[r].data = new trade::SListRowData{static_cast<int>(r), nullptr};
            order_.push_back(&storage_[r]);
        }
    }
    ~CMemoryList() override {
        for (SRow& r : storage_) delete r.data;
    }
    int RowCount() const override { return static_cast<int>(order_.size()); }
    int ColumnCount() const override { return kColumns; }
    std::string Text(int r, int c) const override { return order_[static_cast<size_t>(r)]->text[c]; }
    trade::SListRowData* RowData(int r) const override { return order_[static_cast<size_t>(r)]->data; }
    void SetRowData(int r, trade::SListRowData* d) override { order_[static_cast<size_t>(r)]->data = d; }
    void SortRows(int (*compare)(const trade::SListRowData*, const trade::SListRowData*, void*), void* context) override {
        std::vector<trade::SListRowData*> records;
        records.reserve(order_.size());
        for (SRow* r : order_) records.push_back(r->data);
        trade::MergeSortRows(records, compare, context);
        std::vector<SRow*> sorted(order_.size());
        for (size_t i = 0; i < records.size(); ++i) sorted[i] = order_[static_cast<size_t>(records[i]->snapshot->row)];
        order_.swap(sorted);
    }
    const SRow& Row(int r) const { return *order_[static_cast<size_t>(r)]; }

private:
    std::vector<SRow> storage_;
    std::vector<SRow*> order_;
};

std::vector<SRow> MakeRows() {
    std::vector<SRow> rows(kRows);
    unsigned seed = 12345;
    for (int r = 0; r < kRows; ++r) {
        seed = seed * 1103515245u + 12345u;
        char price[32], date[16];
        std::snprintf(price, sizeof price, "%u.%02u", 1000 + (seed >> 8) % 9000, (seed >> 4) % 100);
        std::snprintf(date, sizeof date, "%02u/%02u/20%02u", 1 + (seed >> 3) % 28, 1 + (seed >> 11) % 12, 10 + (seed >> 17) % 10);
        rows[static_cast<size_t>(r)].text[0] = "AG" + std::to_string(r);
        rows[static_cast<size_t>(r)].text[1] = price;
        rows[static_cast<size_t>(r)].text[2] = date;
        rows[static_cast<size_t>(r)].text[3] = std::to_string((seed >> 5) % 500);
    }
    return rows;
}

void BM_ListSort(benchmark::State& state) {
    const int column = static_cast<int>(state.range(0));
    const std::vector<SRow> source = MakeRows();
    trade::CCellColourMap colours;
    size_t checksum = 0;

    auto runList = [&] {
        CMemoryList list(source);
        colours.Clear();
        for (int r = 0; r < kRows; r += 3) colours.Set(r, 1, kColumns, 0xFFFF0000u);
        trade::SortListRows(list, column, true, "total", colours);
        checksum += list.Row(0).text[0].size() + colours.Entries().size();
    };
    // Both sides start from a copy of the same table, so that only the sorting differs.
    auto runPlain = [&] {
        std::vector<SRow> table = source;
        std::vector<std::string> sorted;
        sorted.reserve(table.size());
        for (const SRow& r : table) sorted.push_back(r.text[column]);
        std::stable_sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
            return trade::CompareSortTexts(a.c_str(), b.c_str()) < 0;
        });
        checksum += sorted.front().size();
    };
    const yavbench::PairTimes t = yavbench::TimeAlternating(state, runList, runPlain, [&] { benchmark::DoNotOptimize(checksum); });
    const double ratio = t.subjectNs / t.handNs;
    state.counters["ratio"] = ratio;
    char label[96];
    std::snprintf(label, sizeof label, "%s column: list sort %.2f ms, stable_sort %.2f ms, ratio %.2f",
                  column == 1 ? "numeric" : "date", t.subjectNs / state.iterations() / 1e6,
                  t.handNs / state.iterations() / 1e6, ratio);
    state.SetLabel(label);
}

BENCHMARK(BM_ListSort)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
