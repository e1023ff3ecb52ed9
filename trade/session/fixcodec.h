// The FIX-4.2-style envelope of every trade message: building requests from an ordered field
// list, checking the trailer of a received body, splitting it into tag -> values, and reading
// fields and list rows back.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tagfield.h"

class CMyBuffer;

namespace trade {

constexpr char kFixSeparator = '\x01';

// Tags of the envelope and of every reply.
enum FIX_TAG {
    FIX_TAG_BEGIN = 1008,
    FIX_TAG_BODY_LENGTH = 1009,
    FIX_TAG_MSG_TYPE = 1035,
    FIX_TAG_SERIAL = 1053,
    FIX_TAG_SESSION = 336,
    FIX_TAG_CHECKSUM = 1010,
    FIX_TAG_RESULT = 9001,
    FIX_TAG_RESULT_TEXT = 9002,
    FIX_TAG_ROW_COUNT = 9003,
};

// No package of the trade link is this long (the frame refuses it), so no length inside one may be.
constexpr size_t kFixMaxValueLength = 0x500000;

// A received message: every tag with its values in arrival order. Owns a copy of the body and
// keeps each value as a slice of it; the per-tag index is built once, on the first read, so a
// long list reply costs a few allocations rather than one per value.
class FixReply {
public:
    FixReply() = default;

    void Clear();
    // Appends a value to the tag's list (a new tag gets a new list); the value is copied.
    void Add(int tag, std::string_view value);

    bool Has(int tag) const { return Find(tag) != nullptr; }
    size_t Count(int tag) const;
    // The i-th value of the tag; empty when the tag or that value is missing.
    std::string_view View(int tag, size_t i) const;
    std::string Value(int tag, size_t i) const { return std::string(View(tag, i)); }
    // The most values any one tag has: no list reply can hold more rows than this.
    size_t LongestValueList() const;
    size_t TagCount() const;
    size_t FieldCount() const { return fields_.size(); }

    // The values of one tag, resolved once for reading many rows.
    class Column {
    public:
        size_t Count() const { return count_; }
        std::string_view At(size_t i) const {
            if (i >= count_) return {};
            const Slice& s = reply_->slices_[start_ + i];
            return std::string_view(reply_->data_.data() + s.off, s.len);
        }
    private:
        friend class FixReply;
        const FixReply* reply_ = nullptr;
        size_t start_ = 0, count_ = 0;
    };
    Column GetColumn(int tag) const;

    // Used by the parser: takes the body over and adds slices of it.
    void AdoptBody(const char* data, size_t len);
    void AddSlice(int tag, uint32_t offset, uint32_t len) {
        uint32_t e;
        // Rows repeat their tags in the same order: the tag that followed the last one last
        // time is the likely next one.
        int32_t guess = last_ >= 0 ? entries_[static_cast<size_t>(last_)].next : -1;
        if (guess >= 0 && entries_[static_cast<size_t>(guess)].tag == tag) e = static_cast<uint32_t>(guess);
        else e = EntryOf(tag);
        ++entries_[e].count;
        if (last_ >= 0) entries_[static_cast<size_t>(last_)].next = static_cast<int32_t>(e);
        last_ = static_cast<int32_t>(e);
        fields_.push_back(Field{e, offset, len});
        finished_ = false;
    }

private:
    struct Field {
        uint32_t entry;  // which tag
        uint32_t off, len;
    };
    struct Slice {
        uint32_t off, len;
    };
    struct Entry {
        int tag;
        uint32_t start, count;
        int32_t next;  // the entry that followed this one last
    };
    uint32_t EntryOf(int tag);
    const Entry* Find(int tag) const;
    void Finish() const;
    void Rehash(size_t cap);

    std::string data_;
    std::vector<Field> fields_;    // arrival order
    mutable std::vector<Entry> entries_;  // tags by first arrival, with their value counts
    std::vector<int32_t> table_;   // open addressing over entries_: entry number or -1
    int32_t last_ = -1;            // entry of the last field added
    // Values grouped by tag, rebuilt on the first read after a change.
    mutable bool finished_ = false;
    mutable std::vector<Slice> slices_;
    mutable std::vector<uint32_t> starts_;
    mutable size_t longest_ = 0;
};

// Data tag -> length tag pairs whose values may hold any byte, the separator included.
struct SLengthTagPair {
    int dataTag;
    int lengthTag;
};
const std::vector<SLengthTagPair>& LengthTagTable();

// --- building ---
void AddField(const char* label, std::vector<STagField>& fields, int tag, const char* value);
void AddFieldStr(const char* label, std::vector<STagField>& fields, int tag, const std::string& value);
void AddSerNo(std::vector<STagField>& fields);
inline void AddFixField(const char* label, std::vector<STagField>& fields, int tag, const std::string& value) {
    AddFieldStr(label, fields, tag, value);
}
inline void AddFixField(const char* label, std::vector<STagField>& fields, int tag, const char* value) {
    AddField(label, fields, tag, value);
}

// Writes every field in list order in the plain form "tag=value" or the length form
// "tag(n)=value" (mode 1 always, mode 2 when the value holds a separator), each followed by
// the separator. Appends to out.
void EncodeFields(const std::vector<STagField>& fields, std::string& out);

// The complete message text (prefix, header, body, trailer). False, and out untouched, when
// context is null.
bool BuildFixMessage(const char* msgType, const std::vector<STagField>* fields, const void* context,
                     const std::string& sessionId, std::string& out);

// The same as a new package buffer for the link (sized once: the message and 128 bytes), owned
// by the caller; null when context is null.
CMyBuffer* BuildFixMessage(const char* msgType, const std::vector<STagField>* fields, const void* context,
                           const std::string& sessionId);

uint8_t ComputeCheckSum(const char* data, size_t len);
std::string ComputeTrailerDigits(const char* data, size_t len);

// --- receiving ---
// 1 when the body ends with "1010=ddd" and a separator and ddd (mod 256) is the byte sum of
// everything before those nine bytes; else 0.
int VerifyCheckSum(const char* data, size_t len);
// 0 parsed, -1 malformed (error holds the reason). A malformed body is never read past its end.
int ParseFixMessage(const char* data, size_t len, FixReply& reply, std::string& error);

// The dispatcher's first step: trailer check and parse. False for a body to drop; the reason
// goes to the log as one line and nothing of the body is read past its end.
bool DecodeReply(const char* data, size_t len, FixReply& reply);
// Where those lines go (standard output unless set); null restores the default.
void SetReplyLogSink(void (*sink)(const char* line));

int GetField(const FixReply& reply, int tag, std::string& out);
int GetFieldInt(const FixReply& reply, int tag, int& out);
void AddParsedField(FixReply& reply, int tag, const std::string& value);
inline int GetFixField(int tag, std::string& out, const FixReply& reply) { return GetField(reply, tag, out); }
inline int GetFixIntField(int tag, const FixReply& reply, int& out) { return GetFieldInt(reply, tag, out); }

// --- list replies ---
// Rows of a list reply (tag 9003). 0 when the tag is missing or empty; -1 when the count is
// not a plain decimal number (a negative one included); otherwise the count, capped by the
// longest value list of the reply.
long GetRowCount(const FixReply& reply);
// Reads a group size tag of a combined update into size (0 when missing). False when present
// and not a non-negative decimal number.
bool GetGroupSize(const FixReply& reply, int tag, long& size);
// The sizes of a combined update (one tag per group) must each be valid and add up to the row
// count, and the rows must be there; false rejects the whole reply.
bool ReadGroupSizes(const FixReply& reply, const int* groupTags, size_t groups, long* sizes);

// Fills text columns of a record from row `row` of a reply: column k takes tag columnTags[k]
// (0 = a column no reply fills).
void FillColumns(const FixReply& reply, size_t row, const int* columnTags, size_t columns, std::string* out);
// The same for many rows of fresh records: resolves each column's values once and writes only
// the columns the row has.
class FixColumns {
public:
    FixColumns(const FixReply& reply, const int* columnTags, size_t columns);
    void Fill(size_t row, std::string* out) const;
private:
    std::vector<std::pair<size_t, FixReply::Column>> cols_;  // record column, values
};

}  // namespace trade
