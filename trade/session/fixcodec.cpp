#include "fixcodec.h"

#include <climits>
#include <cstdio>
#include <cstring>

namespace trade {

namespace {

// atoi without its undefined overflow: leading blanks, an optional sign, digits, saturating.
long ParseLong(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        int d = s[i] - '0';
        if (v > (LONG_MAX - d) / 10) { v = LONG_MAX; break; }
        v = v * 10 + d;
    }
    return neg ? -v : v;
}

int ParseInt(std::string_view s) {
    long v = ParseLong(s);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// A length or count read from the wire: only decimal digits, none other, at least one.
bool ParseCount(std::string_view s, size_t limit, size_t& out) {
    if (s.empty() || s.size() > 10) return false;
    size_t v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + static_cast<size_t>(c - '0');
    }
    if (v > limit) return false;
    out = v;
    return true;
}

int PartnerTag(int tag) {
    for (const SLengthTagPair& p : LengthTagTable()) {
        if (p.dataTag == tag) return p.lengthTag;
        if (p.lengthTag == tag) return p.dataTag;
    }
    return 0;
}

void AppendInt(std::string& out, long v) {
    char buf[24];
    int n = snprintf(buf, sizeof buf, "%ld", v);
    out.append(buf, static_cast<size_t>(n));
}

}  // namespace

// --- FixReply ---

void FixReply::Clear() {
    data_.clear();
    tags_.clear();
    index_.clear();
    hint_ = 0;
    longest_ = 0;
}

FixReply::Entry* FixReply::Find(int tag) {
    return const_cast<Entry*>(static_cast<const FixReply*>(this)->Find(tag));
}

const FixReply::Entry* FixReply::Find(int tag) const {
    auto it = index_.find(tag);
    return it == index_.end() ? nullptr : &tags_[it->second];
}

FixReply::Entry& FixReply::Slot(int tag) {
    if (hint_ < tags_.size() && tags_[hint_].tag == tag) return tags_[hint_++];
    auto it = index_.find(tag);
    if (it != index_.end()) {
        hint_ = it->second + 1;
        return tags_[it->second];
    }
    index_.emplace(tag, static_cast<uint32_t>(tags_.size()));
    tags_.push_back(Entry{tag, {}});
    hint_ = tags_.size();
    return tags_.back();
}

void FixReply::AdoptBody(const char* data, size_t len) {
    Clear();
    data_.assign(data, len);
}

void FixReply::AddSlice(int tag, uint32_t offset, uint32_t len) {
    Entry& e = Slot(tag);
    e.values.push_back(Slice{offset, len});
    if (e.values.size() > longest_) longest_ = e.values.size();
}

void FixReply::Add(int tag, std::string_view value) {
    uint32_t off = static_cast<uint32_t>(data_.size());
    data_.append(value.data(), value.size());
    AddSlice(tag, off, static_cast<uint32_t>(value.size()));
}

size_t FixReply::Count(int tag) const {
    const Entry* e = Find(tag);
    return e ? e->values.size() : 0;
}

std::string_view FixReply::View(int tag, size_t i) const {
    const Entry* e = Find(tag);
    if (!e || i >= e->values.size()) return {};
    const Slice& s = e->values[i];
    return std::string_view(data_.data() + s.off, s.len);
}

const std::vector<SLengthTagPair>& LengthTagTable() {
    static const std::vector<SLengthTagPair> table = {
        {91, 90}, {89, 93}, {213, 212}, {355, 354}, {349, 348}, {351, 350}, {10073, 10072},
    };
    return table;
}

// --- building ---

void AddField(const char* label, std::vector<STagField>& fields, int tag, const char* value) {
    fields.emplace_back(tag, value ? std::string(value) : std::string(), label ? std::string(label) : std::string());
}

void AddFieldStr(const char* label, std::vector<STagField>& fields, int tag, const std::string& value) {
    fields.emplace_back(tag, value, label ? std::string(label) : std::string());
}

void AddSerNo(std::vector<STagField>& fields) {
    char buf[8];
    snprintf(buf, sizeof buf, "%d", 0);
    AddField("SerNo", fields, FIX_TAG_SERIAL, buf);
}

void EncodeFields(const std::vector<STagField>& fields, std::string& out) {
    for (const STagField& f : fields) {
        AppendInt(out, f.tag);
        bool withLength = f.lengthMode == 1 ||
                          (f.lengthMode == 2 && f.value.find(kFixSeparator) != std::string::npos);
        if (withLength) {
            out.push_back('(');
            AppendInt(out, static_cast<long>(f.value.size()));
            out.push_back(')');
        }
        out.push_back('=');
        out.append(f.value);
        out.push_back(kFixSeparator);
    }
}

bool BuildFixMessage(const char* msgType, const std::vector<STagField>* fields, const void* context,
                     const std::string& sessionId, std::string& out) {
    if (!context) return false;
    std::vector<STagField> header;
    header.reserve(3);
    AddField("MsgType", header, FIX_TAG_MSG_TYPE, msgType);
    AddSerNo(header);
    AddFieldStr("Session", header, FIX_TAG_SESSION, sessionId);

    std::string body;
    body.reserve(64 + (fields ? fields->size() * 24 : 0));
    EncodeFields(header, body);
    if (fields) EncodeFields(*fields, body);

    out.clear();
    out.reserve(body.size() + 128);
    AppendInt(out, FIX_TAG_BEGIN);
    out.append("=FIX.4.2");
    out.push_back(kFixSeparator);
    AppendInt(out, FIX_TAG_BODY_LENGTH);
    out.push_back('=');
    AppendInt(out, static_cast<long>(body.size()));
    out.push_back(kFixSeparator);
    out.append(body);
    std::string digits = ComputeTrailerDigits(out.data(), out.size());
    AppendInt(out, FIX_TAG_CHECKSUM);
    out.push_back('=');
    out.append(digits);
    out.push_back(kFixSeparator);
    return true;
}

uint8_t ComputeCheckSum(const char* data, size_t len) {
    unsigned sum = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    for (size_t i = 0; i < len; ++i) sum += p[i];
    return static_cast<uint8_t>(sum & 0xFF);
}

std::string ComputeTrailerDigits(const char* data, size_t len) {
    char buf[8];
    snprintf(buf, sizeof buf, "%03d", ComputeCheckSum(data, len));
    return std::string(buf, 3);
}

// --- receiving ---

int VerifyCheckSum(const char* data, size_t len) {
    if (!data || len < 9) return 0;
    const char* t = data + len - 9;  // t[0], t[1] are not looked at
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (t[8] != kFixSeparator || !digit(t[7]) || !digit(t[6]) || t[5] < '0' || t[5] > '2') return 0;
    if (t[2] != '1' || t[3] != '0' || t[4] != '=') return 0;
    int want = ((t[5] - '0') * 100 + (t[6] - '0') * 10 + (t[7] - '0')) % 256;
    return ComputeCheckSum(data, len - 9) == want ? 1 : 0;
}

int ParseFixMessage(const char* data, size_t len, FixReply& reply, std::string& error) {
    reply.Clear();
    error.clear();
    if (!data || len == 0) return 0;
    if (len > UINT32_MAX / 2) {
        error = "The message is too long";
        return -1;
    }
    reply.AdoptBody(data, len);
    size_t pos = 0;
    while (pos < len) {
        const char* eq = static_cast<const char*>(memchr(data + pos, '=', len - pos));
        if (!eq) return 0;  // nothing more that could be a field
        size_t eqPos = static_cast<size_t>(eq - data);
        size_t tagStart = pos;
        while (tagStart < eqPos && data[tagStart] == kFixSeparator) ++tagStart;
        std::string_view tagText(data + tagStart, eqPos - tagStart);
        size_t valueStart = eqPos + 1;
        size_t remaining = len - valueStart;

        bool knownLength = false;
        size_t valueLen = 0;
        int tag;
        size_t paren = tagText.find('(');
        if (paren != std::string_view::npos) {
            size_t close = tagText.find(')', paren + 1);
            if (close == std::string_view::npos) {
                error = "There maybe some error at TagID[" + std::string(tagText) + "]";
                return -1;
            }
            tag = ParseInt(tagText.substr(0, paren));
            if (!ParseCount(tagText.substr(paren + 1, close - paren - 1), kFixMaxValueLength, valueLen) ||
                valueLen >= remaining) {
                error = "Bad value length at TagID[" + std::string(tagText) + "]";
                return -1;
            }
            knownLength = true;
        } else {
            tag = ParseInt(tagText);
            int partner = PartnerTag(tag);
            size_t n = partner ? reply.Count(partner) : 0;
            if (n > 0) {
                std::string_view lenText = reply.View(partner, n - 1);
                if (!ParseCount(lenText, kFixMaxValueLength, valueLen) || valueLen >= remaining) {
                    error = "Bad value length for tag[" + std::string(tagText) + "]";
                    return -1;
                }
                knownLength = true;
            }
        }

        size_t valueEnd;
        if (knownLength) {
            valueEnd = valueStart + valueLen;  // < len, checked above
            if (data[valueEnd] != kFixSeparator) {
                error = "The value end pos of tag[" + std::string(tagText) + "] should be separator";
                return -1;
            }
        } else {
            const char* sep = static_cast<const char*>(memchr(data + valueStart, kFixSeparator, remaining));
            if (!sep) {
                error = "The value of tag[" + std::string(tagText) + "] has no separator";
                return -1;
            }
            valueEnd = static_cast<size_t>(sep - data);
        }
        reply.AddSlice(tag, static_cast<uint32_t>(valueStart), static_cast<uint32_t>(valueEnd - valueStart));
        pos = valueEnd + 1;
    }
    return 0;
}

int GetField(const FixReply& reply, int tag, std::string& out) {
    out.clear();
    if (!reply.Has(tag)) return -1;
    out.assign(reply.View(tag, 0));
    return 0;
}

int GetFieldInt(const FixReply& reply, int tag, int& out) {
    if (!reply.Has(tag)) return -1;
    out = ParseInt(reply.View(tag, 0));
    return 0;
}

void AddParsedField(FixReply& reply, int tag, const std::string& value) { reply.Add(tag, value); }

// --- list replies ---

long GetRowCount(const FixReply& reply) {
    if (!reply.Has(FIX_TAG_ROW_COUNT)) return 0;
    std::string_view text = reply.View(FIX_TAG_ROW_COUNT, 0);
    if (text.empty()) return 0;
    size_t rows = 0;
    if (!ParseCount(text, SIZE_MAX / 16, rows)) return -1;
    size_t longest = reply.LongestValueList();
    if (rows > longest) rows = longest;
    return static_cast<long>(rows);
}

bool GetGroupSize(const FixReply& reply, int tag, long& size) {
    size = 0;
    if (!reply.Has(tag)) return true;
    std::string_view text = reply.View(tag, 0);
    if (text.empty()) return true;
    size_t v = 0;
    if (!ParseCount(text, kFixMaxValueLength, v)) return false;
    size = static_cast<long>(v);
    return true;
}

bool ReadGroupSizes(const FixReply& reply, const int* groupTags, size_t groups, long* sizes) {
    size_t rows = 0;
    if (reply.Has(FIX_TAG_ROW_COUNT)) {
        std::string_view text = reply.View(FIX_TAG_ROW_COUNT, 0);
        if (!text.empty() && !ParseCount(text, kFixMaxValueLength, rows)) return false;
    }
    size_t total = 0;
    for (size_t g = 0; g < groups; ++g) {
        if (!GetGroupSize(reply, groupTags[g], sizes[g])) return false;
        total += static_cast<size_t>(sizes[g]);
    }
    // A count beyond the values that arrived would make rows of nothing: refuse it as well.
    return total == rows && rows <= reply.LongestValueList();
}

void FillColumns(const FixReply& reply, size_t row, const int* columnTags, size_t columns, std::string* out) {
    for (size_t k = 0; k < columns; ++k) {
        if (columnTags[k] > 0) out[k].assign(reply.View(columnTags[k], row));
    }
}

}  // namespace trade
