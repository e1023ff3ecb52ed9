/*
 * Converts between a list of fields and text items of the form tag=value or tag(count)=value, each
 * ended by a separator. EncodeTagFields reserves worst-case room and then writes the fields in
 * order. DecodeTagField takes one item per call and moves the cursor past it: 0 means an item was
 * read, 1 that none is left, -1 that the item is malformed. The value's length comes from the
 * count in parentheses, else from a partner field already in the caller's table, else from the
 * next separator.
 */
#include "tagfield.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Room per field beyond its value: the longest prefix "-2147483648(2147483647)=" and the
// separator take 25 bytes.
constexpr size_t kFieldOverhead = 48;
// Added once per body, so an empty field list still gives a buffer of 32 zero bytes, with length
// 0.
constexpr size_t kBodyOverhead = 32;

// atoi without its undefined behaviour on overflow: out-of-range numbers saturate.
long long ToNumber(const std::string& s) { return std::strtoll(s.c_str(), nullptr, 10); }

bool WantsCount(const STagField& f) {
    if (f.lengthMode == TAG_LENGTH_ALWAYS) return true;
    // A value that contains the separator would be cut short by a reader looking for it, so its
    // length has to be written.
    if (f.lengthMode == TAG_LENGTH_IF_SEPARATOR)
        return f.value.find(kTagSeparator) != std::string::npos;
    return false;
}

// The count between the parentheses: decimal digits only, so "-1", "" or "x" are refused
// rather than read as atoi would read them.
bool ParseCount(const std::string& text, long long& count) {
    // Eighteen digits stay below 2^63, so the accumulation cannot overflow.
    if (text.empty() || text.size() > 18) return false;
    count = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        count = count * 10 + (c - '0');
    }
    return true;
}

// The partner of tag in pairs: as a key first, then as a value.
bool FindPartner(const TagLengthPairs& pairs, int tag, int& partner) {
    // A pair works in both directions: with {7, 8}, tag 7 yields 8 and tag 8 yields 7.
    auto it = pairs.find(tag);
    if (it != pairs.end()) {
        partner = it->second;
        return true;
    }
    for (const auto& p : pairs) {
        if (p.second == tag) {
            partner = p.first;
            return true;
        }
    }
    return false;
}

int Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return -1;
}

}  // namespace

int EncodeTagFields(std::vector<char>& out, int& length, const std::vector<STagField>* fields) {
    length = 0;
    if (!fields) return -1;
    size_t capacity = kBodyOverhead;
    for (const STagField& f : *fields) capacity += f.value.size() + kFieldOverhead;
    // Neither a value's size nor pos can exceed capacity, so this check also covers the later
    // casts to int.
    if (capacity > static_cast<size_t>(INT_MAX)) return -1;
    // The vector keeps its full size, so callers must go by length: tag 5 with value "abc" and no
    // count takes 6 bytes of 83.
    out.assign(capacity, 0);
    size_t pos = 0;
    for (const STagField& f : *fields) {
        char prefix[64];
        int n = WantsCount(f) ? std::snprintf(prefix, sizeof prefix, "%d(%d)=",
                                              static_cast<int>(f.tag),
                                              static_cast<int>(f.value.size()))
                              : std::snprintf(prefix, sizeof prefix, "%d=",
                                              static_cast<int>(f.tag));
        std::memcpy(&out[pos], prefix, static_cast<size_t>(n));
        pos += static_cast<size_t>(n);
        if (!f.value.empty()) std::memcpy(&out[pos], f.value.data(), f.value.size());
        pos += f.value.size();
        out[pos++] = kTagSeparator;
    }
    length = static_cast<int>(pos);
    return 0;
}

int DecodeTagField(std::string* value, const TagValueTable* fields, const char*& cursor,
                   const char* end, std::string* tag, const TagLengthPairs* pairs,
                   std::string* error, char separator) {
    if (!cursor || !end || cursor >= end) {
        cursor = end;
        return 1;
    }
    const char* eq = static_cast<const char*>(std::memchr(cursor, '=', end - cursor));
    // Remaining bytes without '=' are skipped and reported as the end of the input, not as an
    // error.
    if (!eq) {
        cursor = end;
        return 1;
    }
    const std::string tagText(cursor, eq);
    // Moved before the checks that follow, so after -1 the cursor stands at the start of the
    // value, not of the item.
    cursor = eq + 1;

    std::string tagName = tagText;
    bool counted = false;
    long long count = 0;
    // "12(5)" splits into the name "12" and the count 5.
    size_t open = tagText.rfind('(');
    if (open != std::string::npos) {
        size_t close = tagText.rfind(')');
        if (close == std::string::npos || close < open)
            return Fail(error, "There maybe some error at TagID[" + tagText + "]");
        tagName = tagText.substr(0, open);
        if (!ParseCount(tagText.substr(open + 1, close - open - 1), count))
            return Fail(error, "The value length of tag[" + tagName + "] is invalid");
        counted = true;
    } else if (pairs) {
        // A number beyond the range of int must be ruled out before the cast, or it could turn
        // into another tag.
        long long number = ToNumber(tagText);
        int partner = 0;
        if (number >= INT_MIN && number <= INT_MAX &&
            FindPartner(*pairs, static_cast<int>(number), partner) && fields) {
            auto it = fields->find(partner);
            // The partner must have been stored by the caller before this call. If it is absent,
            // the value ends at the next separator; if it has several values, the last one counts.
            if (it != fields->end() && !it->second.empty()) {
                count = ToNumber(it->second.back());
                counted = true;
            }
        }
    }

    const long long left = end - cursor;
    if (!counted) {
        const char* sep = static_cast<const char*>(std::memchr(cursor, separator, left));
        // Unlike the failures that go through Fail, this one leaves the error text as it was.
        if (!sep) return -1;
        if (value) value->assign(cursor, sep);
        cursor = sep + 1;
    } else {
        if (count < 0 || count > left)
            return Fail(error, "The value length of tag[" + tagName + "] is invalid");
        // When count equals left, cursor[count] would lie at end, so that test comes first. With |
        // as separator, "12(3)=a|b|" has left 4 and a separator at cursor[3], so the value is
        // "a|b".
        if (count == left || cursor[count] != separator)
            return Fail(error, "The value end pos of tag[" + tagName + "] should be separator");
        if (value) value->assign(cursor, cursor + count);
        cursor += count + 1;
    }
    // Set on success alone, and without the parenthesised count.
    if (tag) *tag = tagName;
    return 0;
}

int DecodeTagField(std::string* value, const TagValueTable* fields, char*& cursor,
                   const char* end, std::string* tag, const TagLengthPairs* pairs,
                   std::string* error, char separator) {
    // A char* cannot bind to the const char*& of the other overload, so a copy is passed and
    // written back, also after a failure.
    const char* c = cursor;
    int r = DecodeTagField(value, fields, c, end, tag, pairs, error, separator);
    cursor = const_cast<char*>(c);
    return r;
}
