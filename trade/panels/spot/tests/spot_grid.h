// A report list kept in vectors, for the list pages' tests and the benchmark.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "lstlogic.h"
#include "spotlistrows.h"

// Stands in for the list control behind ISpotGrid, so that row-filling code can run without a
// window. That code writes through the overridden methods, and tests read the result with At and
// Colour or reorder rows directly. Row and column numbers are not checked, so they must lie inside
// the grid.
struct CVectorGrid : trade::ISpotGrid {
    struct Row {
        std::vector<std::string> text;
        std::vector<uint32_t> colour;
    };
    int columns;
    std::string totalText;
    std::vector<Row> rows;
    int clears = 0;

    explicit CVectorGrid(int c, std::string total = "") : columns(c), totalText(std::move(total)) {}
    int RowCount() const override { return static_cast<int>(rows.size()); }
    std::string Text(int row, int column) const override { return rows[row].text[column]; }
    bool CellEquals(int row, int column, const std::string& text) const override {
        return rows[row].text[column] == text;
    }
    void Clear() override {
        rows.clear();
        ++clears;
    }
    void InsertRow(int row, const char* text, uint32_t colour) override {
        // A new row gets its full width at once, so a cell nobody sets reads as empty text with
        // colour 0. A row number equal to RowCount appends.
        Row r{std::vector<std::string>(columns), std::vector<uint32_t>(columns, 0)};
        r.text[0] = text;
        r.colour[0] = colour;
        rows.insert(rows.begin() + row, r);
    }
    void SetCell(int row, int column, const char* text, uint32_t colour) override {
        rows[row].text[column] = text;
        rows[row].colour[column] = colour;
    }
    void SortFirstColumnDescending() override {
        std::stable_sort(rows.begin(), rows.end(), [this](const Row& a, const Row& b) {
            const bool ta = a.text[0] == totalText, tb = b.text[0] == totalText;
            // The total sorts after every other row whatever its text. Other rows go from larger
            // to smaller, and the stable sort keeps equal ones in their order.
            if (ta != tb) return tb;
            return trade::CompareSortTexts(a.text[0].c_str(), b.text[0].c_str()) > 0;
        });
    }
    const std::string& At(int row, int column) const { return rows[row].text[column]; }
    uint32_t Colour(int row, int column) const { return rows[row].colour[column]; }
};
