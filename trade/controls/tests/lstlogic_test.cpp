/*
 * Checks the list's sorting and colouring rules without a window. A list held in vectors stands in
 * for the control: SortListRows attaches a record to each row, has the rows sorted through
 * IListRows and moves the cell colours along with them. The remaining tests call the text
 * comparison, the row and cell colour choice and the colour map directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lstlogic.h"

using namespace trade;

namespace {

// A list held in vectors, sorted the way the platform's list sort does it.
class CVectorRows : public IListRows {
public:
    std::vector<std::vector<std::string>> texts;
    std::vector<SListRowData*> data;
    // data takes its size from texts, because rows has been moved from by then. This needs texts
    // to be declared before data.
    explicit CVectorRows(std::vector<std::vector<std::string>> rows) : texts(std::move(rows)), data(texts.size()) {}
    // The sort leaves its row records behind, and this class owns them; rows that were never
    // sorted hold null, which delete accepts.
    ~CVectorRows() override {
        for (SListRowData* d : data) delete d;
    }
    int RowCount() const override { return static_cast<int>(texts.size()); }
    int ColumnCount() const override { return texts.empty() ? 0 : static_cast<int>(texts[0].size()); }
    std::string Text(int r, int c) const override { return texts[static_cast<size_t>(r)][static_cast<size_t>(c)]; }
    SListRowData* RowData(int r) const override { return data[static_cast<size_t>(r)]; }
    void SetRowData(int r, SListRowData* d) override { data[static_cast<size_t>(r)] = d; }
    // MergeSortRows reorders only the records. Each snapshot still holds the row's position before
    // the sort, and the texts are picked from the old order by it, so texts must stay untouched
    // until then.
    void SortRows(int (*compare)(const SListRowData*, const SListRowData*, void*), void* context) override {
        MergeSortRows(data, compare, context);
        std::vector<std::vector<std::string>> sorted;
        for (SListRowData* d : data) sorted.push_back(texts[static_cast<size_t>(d->snapshot->row)]);
        texts.swap(sorted);
    }
    std::vector<std::string> Column(int c) const {
        std::vector<std::string> out;
        for (const auto& row : texts) out.push_back(row[static_cast<size_t>(c)]);
        return out;
    }
};

const uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00;

}  // namespace

TEST(ListSort, ClassificationAndComparison) {
    // One dot or a minus at either end still counts as a number, a second dot does not. A date
    // needs slashes and digits in the form 2-2-4, so 5/03/2012 stays text.
    struct {
        const char* text;
        ESortKind kind;
    } kinds[] = {
        {"10", SORT_NUMERIC},      {"-5", SORT_NUMERIC},       {"1.5", SORT_NUMERIC},    {"5-", SORT_NUMERIC},
        {"", SORT_TEXT},           {"1.2.3", SORT_TEXT},       {"2012-01-01", SORT_TEXT}, {"12:30", SORT_TEXT},
        {"05/03/2012", SORT_DATE}, {"5/03/2012", SORT_TEXT},   {"05-03-2012", SORT_TEXT}, {"ab/cd/efgh", SORT_TEXT},
    };
    for (auto& k : kinds) EXPECT_EQ(ClassifySortText(k.text), k.kind) << k.text;

    // The wanted value holds for this order of arguments only: "1" against "1.5" gives 0, but
    // "1.5" against "1" gives 1. Dates compare by year, month, then day, so 05/03/2012 comes after
    // 28/02/2012.
    struct {
        const char *a, *b;
        int want;
    } pairs[] = {
        {"10", "9", 1},          {"-5", "3", -1},          {"1.234", "1.239", 0},    {"1", "1.5", 0},
        {"1.5", "1", 1},         {"3", "abc", 1},          {"3", "7xyz", -1},        // others read by leading digits
        {"05/03/2012", "28/02/2012", 1}, {"05/03/2012", "01/01/2013", -1}, {"05/03/2012", "05/03/2012", 0},
        {"12:30", "12:31", -1},  {"2012-01-01", "2011-12-31", 1},
    };
    for (auto& p : pairs) EXPECT_EQ(CompareSortTexts(p.a, p.b), p.want) << p.a << " " << p.b;
}

TEST(ListSort, TotalRowStaysLastAndColoursMoveWithTheirRows) {
    const std::string total = "合计";
    CVectorRows rows({{"a", "10"}, {"b", "9"}, {"c", "-5"}, {total, "100"}, {"d", "20"}});
    CCellColourMap colours;
    colours.Set(0, 1, 2, kRed);    // a's profit
    colours.Set(2, 1, 2, kGreen);  // c's loss
    colours.Set(1, 0, 2, 0);       // 0 is the default colour

    // Read as numbers the order is -5, 9, 10, 20; as text, "10" would come before "9". The total's
    // 100 stays last here and in the descending sort below, where its value would put it first.
    SortListRows(rows, 1, true, total, colours);
    EXPECT_EQ(rows.Column(0), (std::vector<std::string>{"c", "b", "a", "d", total}));
    uint32_t c = 0;
    // Row a moved from 0 to 2 and took its red along; c moved from 2 to 0 with its green.
    ASSERT_TRUE(colours.Get(2, 1, 2, c));
    EXPECT_EQ(c, kRed);
    ASSERT_TRUE(colours.Get(0, 1, 2, c));
    EXPECT_EQ(c, kGreen);
    ASSERT_TRUE(colours.Get(1, 0, 2, c));
    EXPECT_EQ(c, 0u);  // the default colour, resolved when painted
    // The stored 0 counts as an entry too, and no colour is left at an old position.
    EXPECT_EQ(colours.Entries().size(), 3u);

    SortListRows(rows, 1, false, total, colours);
    EXPECT_EQ(rows.Column(0), (std::vector<std::string>{"d", "a", "b", "c", total}));
    ASSERT_TRUE(colours.Get(1, 1, 2, c));
    EXPECT_EQ(c, kRed);
    ASSERT_TRUE(colours.Get(3, 1, 2, c));
    EXPECT_EQ(c, kGreen);

    // A row whose sort text is the total's own text counts as a total too.
    CVectorRows named({{"x", "总计"}, {"y", "2"}, {"z", "1"}});
    SortListRows(named, 1, true, total, colours);
    // By its leading digits x would count as 0 and come first; as a total it goes last.
    EXPECT_EQ(named.Column(0), (std::vector<std::string>{"z", "y", "x"}));
    // Snapshots exist only during the sort, while the records themselves stay.
    for (int r = 0; r < named.RowCount(); ++r) EXPECT_EQ(named.RowData(r)->snapshot, nullptr);

    CVectorRows empty({});
    SortListRows(empty, 0, true, total, colours);
}

TEST(ListColours, StripesSelectionAndInsertShift) {
    EXPECT_EQ(ListRowBackground(0xFF2A2B2D, 0xFF3E3F41, 0, false), 0xFF2A2B2Du);
    // Odd rows are darker by 5 in each channel: 2A, 2B, 2D become 25, 26, 28.
    EXPECT_EQ(ListRowBackground(0xFF2A2B2D, 0xFF3E3F41, 1, false), 0xFF252628u);
    EXPECT_EQ(ListRowBackground(0x80030A04, 0xFF3E3F41, 3, false), 0x80000500u);  // clamped, alpha kept
    EXPECT_EQ(ListRowBackground(0xFF2A2B2D, 0xFF3E3F41, 5, true), 0xFF3E3F41u);

    const uint32_t c16 = 0xFF101010, c18 = 0xFF181818;
    EXPECT_EQ(ListCellTextColour(false, 0, false, c16, c18), c16);
    EXPECT_EQ(ListCellTextColour(false, 0, true, c16, c18), c18);
    EXPECT_EQ(ListCellTextColour(true, 0, true, c16, c18), c18);
    // A stored colour equal to the default c16 gives way to the selection colour, as a stored 0
    // does; any other colour, like red below, survives selection.
    EXPECT_EQ(ListCellTextColour(true, c16, true, c16, c18), c18);
    EXPECT_EQ(ListCellTextColour(true, kRed, true, c16, c18), kRed);

    CCellColourMap m;
    m.Set(0, 0, 3, kRed);
    m.Set(1, 2, 3, kGreen);
    m.BeforeInsertRow(2, 3);  // appending moves nothing
    uint32_t c = 0;
    EXPECT_TRUE(m.Get(0, 0, 3, c));
    // The new row pushes both colours down by one: (0,0) to (1,0) and (1,2) to (2,2).
    m.BeforeInsertRow(0, 3);
    EXPECT_FALSE(m.Get(0, 0, 3, c));
    ASSERT_TRUE(m.Get(1, 0, 3, c));
    EXPECT_EQ(c, kRed);
    ASSERT_TRUE(m.Get(2, 2, 3, c));
    EXPECT_EQ(c, kGreen);
    m.Clear();
    m.Set(1, 1, 3, kRed);
    m.BeforeInsertRow(0, 3);  // no colour on the first cell: nothing moves
    EXPECT_TRUE(m.Get(1, 1, 3, c));
}
