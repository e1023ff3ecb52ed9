// Reading the rows of a list reply into fresh records and the list updates the parsers share:
// merge on a key (overwrite the first equal record in place, else append) and remove on a key.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "fixcodec.h"

namespace trade {

// The tag table of a record with only the listed columns kept (the others 0: not read).
template <size_t N>
struct SColumnSubset {
    int tags[N] = {};
    SColumnSubset(const int (&all)[N], std::initializer_list<size_t> cols) {
        for (size_t c : cols)
            if (c < N) tags[c] = all[c];
    }
    // Columns first..last, both included.
    SColumnSubset(const int (&all)[N], size_t first, size_t last) {
        for (size_t c = first; c <= last && c < N; ++c) tags[c] = all[c];
    }
};

// The rows of the reply (tag 9003) as fresh records read through a tag table.
template <class Record, size_t N>
std::vector<Record> ReadRecords(const FixReply& reply, const int (&tags)[N]) {
    static_assert(N == Record::kColumns, "one tag per column");
    std::vector<Record> out;
    long rows = GetRowCount(reply);
    if (rows <= 0) return out;
    FixColumns cols(reply, tags, N);
    out.resize(static_cast<size_t>(rows));
    for (size_t i = 0; i < out.size(); ++i) cols.Fill(i, out[i].col);
    return out;
}

template <class Record>
std::vector<Record> ReadRecords(const FixReply& reply) {
    return ReadRecords<Record>(reply, Record::kTags);
}

template <class T, class Eq>
void MergeOnKey(std::vector<T>& list, const T& row, Eq sameKey) {
    for (T& rec : list)
        if (sameKey(rec, row)) {
            rec = row;
            return;
        }
    list.push_back(row);
}

template <class T, class Eq>
bool RemoveFirstOnKey(std::vector<T>& list, const T& row, Eq sameKey) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (sameKey(*it, row)) {
            list.erase(it);
            return true;
        }
    return false;
}

// Key comparison on one column.
template <size_t Col>
struct SameColumn {
    template <class T>
    bool operator()(const T& a, const T& b) const { return a.col[Col] == b.col[Col]; }
};

}  // namespace trade
