/*
 * Builds and reads the tag=value messages of the trade protocol. For sending, fields are collected
 * in a vector, BuildFixMessage measures them with EncodedSize and writes them with PutField into a
 * string of exactly that size, so measuring and writing must agree byte for byte. For receiving,
 * DecodeReply checks the trailer, then ParseFixMessage copies the body into a FixReply and records
 * each value as an offset and length. The first lookup groups these slices by tag in arrival
 * order, and the list helpers at the end read value i of a tag as row i.
 */
#include "fixcodec.h"

#include <atomic>
#include <climits>
#include <cstdio>
#include <cstring>

#include "mytoolkit_buffer.h"
#include "sessionlocks.h"

namespace trade {

namespace {

// atoi without its undefined overflow: leading blanks, an optional sign, digits, saturating.
long ParseLong(std::string_view s) {
    // Reading stops at the first character that is not a digit, so "12a" gives 12, and text
    // without leading digits gives 0.
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || (s[i] >= '\t' && s[i] <= '\r'))) ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    long v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        int d = s[i] - '0';
        // Tests before multiplying, so v never overflows. With a 32-bit long and v = 214748364, a
        // digit 7 passes and gives 2147483647, while a digit 8 makes the limit 214748363 and
        // saturates.
        if (v > (LONG_MAX - d) / 10) { v = LONG_MAX; break; }
        v = v * 10 + d;
    }
    // v is never negative here, so the negation cannot overflow; a saturated negative number ends
    // at -LONG_MAX.
    return neg ? -v : v;
}

// Where long is 32 bits wide these tests never fire, as ParseLong has already saturated. A hugely
// negative text then gives -2147483647, and INT_MIN where long is 64 bits.
int ParseInt(std::string_view s) {
    long v = ParseLong(s);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// A length or count read from the wire: only decimal digits, none other, at least one.
bool ParseCount(std::string_view s, size_t limit, size_t& out) {
    // The cap counts characters, not significant digits: ten zeros followed by a 7 are refused. On
    // failure out keeps its old value.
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

// Position of a tag in the length-tag table, pairs side by side (data tag even, its length tag
// odd), so the partner of slot k is slot k ^ 1; -1 for the other tags.
int LengthSlot(int tag) {
    // Apart from the two named here, 355 is the highest tag in the switch. A new pair above it
    // must be added to this line as well, or the switch is never reached for it.
    if (tag > 355 && tag != 10072 && tag != 10073) return -1;  // the usual tag, at once
    // Must list the same pairs as LengthTagTable, and ParseFixMessage keeps 14 places, one per
    // slot. Tag 90 has slot 1, and 1 ^ 1 = 0 is its data tag 91.
    switch (tag) {
    case 91: return 0;
    case 90: return 1;
    case 89: return 2;
    case 93: return 3;
    case 213: return 4;
    case 212: return 5;
    case 355: return 6;
    case 354: return 7;
    case 349: return 8;
    case 348: return 9;
    case 351: return 10;
    case 350: return 11;
    case 10073: return 12;
    case 10072: return 13;
    default: return -1;
    }
}

// memchr for the short distances between separators, without a library call for each.
inline const char* FindByte(const char* p, size_t n, char c) {
    size_t i = 0;
    // After 24 bytes without a match memchr takes over for the rest; if the range ends first, the
    // result is null without a call.
    for (; i < n && i < 24; ++i)
        if (p[i] == c) return p + i;
    return i < n ? static_cast<const char*>(memchr(p + i, c, n - i)) : nullptr;
}

void AppendInt(std::string& out, long v) {
    char buf[24];
    char* end = buf + sizeof buf;
    char* p = end;
    // Negating in unsigned arithmetic keeps the most negative long well defined, which -v would
    // not be.
    unsigned long u = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
    // Digits come out lowest first, so they are written backwards from the end of the buffer. The
    // loop runs at least once, which makes 0 print as "0".
    do {
        *--p = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0) *--p = '-';
    out.append(p, static_cast<size_t>(end - p));
}

// Starts at 2 for a negative number to count the sign: -35 gives 3. PutInt relies on this width to
// place its last digit.
size_t DecimalWidth(long v) {
    size_t n = v < 0 ? 2 : 1;
    unsigned long u = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
    while (u >= 10) {
        u /= 10;
        ++n;
    }
    return n;
}

// Mode 1 always writes a length, mode 2 only when the value contains the separator, which would
// otherwise end the value early for the reader. Other modes never write one.
bool NeedsLength(const STagField& f) {
    return f.lengthMode == 1 || (f.lengthMode == 2 && f.value.find(kFixSeparator) != std::string::npos);
}

size_t EncodedSize(const STagField& f) {
    size_t n = DecimalWidth(f.tag) + 2 + f.value.size();  // tag, '=', value, separator
    // The length form adds two parentheses and the digits of the size. Tag 58 with "abc" takes 7
    // bytes plain and 10 as 58(3)=abc plus separator.
    if (NeedsLength(f)) n += 2 + DecimalWidth(static_cast<long>(f.value.size()));
    return n;
}

// Growing-string twin of PutField, used by EncodeFields; a change to the field format has to be
// made in both.
void EncodeOne(std::string& out, int tag, const std::string& value, bool withLength) {
    AppendInt(out, tag);
    if (withLength) {
        out.push_back('(');
        AppendInt(out, static_cast<long>(value.size()));
        out.push_back(')');
    }
    out.push_back('=');
    out.append(value);
    out.push_back(kFixSeparator);
}

// The same into a buffer that EncodedSize has measured.
char* PutInt(char* p, long v) {
    // Fills the number from its last digit back to p and returns the position after it. The caller
    // must have reserved DecimalWidth(v) bytes, as nothing is checked here.
    size_t n = DecimalWidth(v);
    unsigned long u = v < 0 ? 0UL - static_cast<unsigned long>(v) : static_cast<unsigned long>(v);
    char* q = p + n;
    do {
        *--q = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0) *--q = '-';
    return p + n;
}

char* PutField(char* p, int tag, const std::string& value, bool withLength) {
    p = PutInt(p, tag);
    if (withLength) {
        *p++ = '(';
        p = PutInt(p, static_cast<long>(value.size()));
        *p++ = ')';
    }
    *p++ = '=';
    const size_t n = value.size();
    const char* v = value.data();
    if (n <= 16) {  // most values are short: skip the library call
        for (size_t i = 0; i < n; ++i) p[i] = v[i];
    } else {
        memcpy(p, v, n);
    }
    p += n;
    *p++ = kFixSeparator;
    return p;
}

}  // namespace

// --- FixReply ---

void FixReply::Clear() {
    data_.clear();
    fields_.clear();
    entries_.clear();
    // The size must stay a power of two, because probing wraps with size - 1 as a mask; -1 marks a
    // free slot.
    table_.assign(32, -1);  // grows with the number of distinct tags, not of fields
    last_ = -1;
    finished_ = false;
}

// Keeps a copy, so the caller's buffer may go away after parsing. Positions in the input are
// equally valid in data_, which lets the parser record them unchanged.
void FixReply::AdoptBody(const char* data, size_t len) {
    Clear();
    data_.assign(data, len);
}

void FixReply::Add(int tag, std::string_view value) {
    // Offsets survive when data_ grows and moves, so earlier fields stay valid. Views handed out
    // before the call point into the old memory and must not be used after it.
    uint32_t off = static_cast<uint32_t>(data_.size());
    data_.append(value.data(), value.size());
    AddSlice(tag, off, static_cast<uint32_t>(value.size()));
}

namespace {
inline size_t HashSlot(int tag, size_t mask) {
    // The multiplication is done in 32 bits and the mask picks the slot: tag 1 in a table of 32
    // lands in slot 19.
    return (static_cast<uint32_t>(tag) * 2654435761u >> 7) & mask;
}
}  // namespace

// Only the table is rebuilt. Entries keep their index, so the entry numbers stored in the fields
// stay right, and as tags are distinct no comparison is needed.
void FixReply::Rehash(size_t cap) {
    table_.assign(cap, -1);
    const size_t mask = cap - 1;
    for (size_t e = 0; e < entries_.size(); ++e) {
        size_t h = HashSlot(entries_[e].tag, mask);
        while (table_[h] >= 0) h = (h + 1) & mask;
        table_[h] = static_cast<int32_t>(e);
    }
}

// Finds the entry of a tag or creates it, probing slot by slot from its hash. The table is at most
// half full, so a free slot always ends the search.
uint32_t FixReply::EntryOf(int tag) {
    if (table_.empty()) table_.assign(32, -1);
    size_t mask = table_.size() - 1;
    size_t h = HashSlot(tag, mask);
    while (table_[h] >= 0) {
        if (entries_[static_cast<size_t>(table_[h])].tag == tag) return static_cast<uint32_t>(table_[h]);
        h = (h + 1) & mask;
    }
    uint32_t e = static_cast<uint32_t>(entries_.size());
    entries_.push_back(Entry{tag, 0, 0, -1});
    table_[h] = static_cast<int32_t>(e);
    // The 17th distinct tag in a table of 32 gives 34 > 32 and doubles it to 64. The returned
    // index is not affected.
    if (entries_.size() * 2 > table_.size()) Rehash(table_.size() * 2);
    return e;
}

// Groups the values by tag with a counting sort, keeping arrival order within each tag. Fields 55,
// 44, 55 give starts 0 and 2, and the slices become 55, 55, 44. It is const but writes to members,
// so the first lookup on a reply must not run on two threads at once.
void FixReply::Finish() const {
    starts_.resize(entries_.size());
    uint32_t start = 0;
    longest_ = 0;
    for (size_t e = 0; e < entries_.size(); ++e) {
        starts_[e] = start;
        entries_[e].start = start;
        start += entries_[e].count;
        if (entries_[e].count > longest_) longest_ = entries_[e].count;
    }
    slices_.resize(fields_.size());
    // starts_ serves as a moving write position for each tag, while the entry keeps the true start
    // for later lookups.
    for (const Field& f : fields_) slices_[starts_[f.entry]++] = Slice{f.off, f.len};
    finished_ = true;
}

const FixReply::Entry* FixReply::Find(int tag) const {
    if (!finished_) Finish();
    // A reply that was never filled has no table; without this test the mask would be computed
    // from size 0.
    if (table_.empty()) return nullptr;
    const size_t mask = table_.size() - 1;
    for (size_t h = HashSlot(tag, mask);; h = (h + 1) & mask) {
        int32_t e = table_[h];
        if (e < 0) return nullptr;
        if (entries_[static_cast<size_t>(e)].tag == tag) return &entries_[static_cast<size_t>(e)];
    }
}

size_t FixReply::Count(int tag) const {
    const Entry* e = Find(tag);
    return e ? e->count : 0;
}

// An absent tag, an index past the last value and an empty value all give an empty view; use Has
// or Count to tell them apart. The view points into the reply and must not outlive it.
std::string_view FixReply::View(int tag, size_t i) const {
    const Entry* e = Find(tag);
    if (!e || i >= e->count) return {};
    const Slice& s = slices_[e->start + i];
    return std::string_view(data_.data() + s.off, s.len);
}

size_t FixReply::LongestValueList() const {
    if (!finished_) Finish();
    return longest_;
}

size_t FixReply::TagCount() const { return entries_.size(); }

// Looks the tag up once, so that reading many rows needs no further hashing. The column keeps a
// pointer to the reply, which must outlive it.
FixReply::Column FixReply::GetColumn(int tag) const {
    Column c;
    c.reply_ = this;
    if (const Entry* e = Find(tag)) {
        c.start_ = e->start;
        c.count_ = e->count;
    }
    return c;
}

// Each pair is the data tag followed by its length tag, in the order of the slots in LengthSlot.
const std::vector<SLengthTagPair>& LengthTagTable() {
    static const std::vector<SLengthTagPair> table = {
        {91, 90}, {89, 93}, {213, 212}, {355, 354}, {349, 348}, {351, 350}, {10073, 10072},
    };
    return table;
}

// --- building ---

// Filled in place: no temporaries to build and move for each field.
void AddField(const char* label, std::vector<STagField>& fields, int tag, const char* value) {
    fields.emplace_back();
    STagField& f = fields.back();
    f.tag = tag;
    // A null value still adds the field, which is then sent as the tag, '=' and nothing before the
    // separator.
    if (value) f.value.append(value);
    if (label) f.name.append(label);
}

void AddFieldStr(const char* label, std::vector<STagField>& fields, int tag, const std::string& value) {
    fields.emplace_back();
    STagField& f = fields.back();
    f.tag = tag;
    f.value = value;
    if (label) f.name.append(label);
}

void AddSerNo(std::vector<STagField>& fields) {
    char buf[8];
    snprintf(buf, sizeof buf, "%d", 0);
    AddField("SerNo", fields, FIX_TAG_SERIAL, buf);
}

// Appends the bare fields, without header, body length or trailer.
void EncodeFields(const std::vector<STagField>& fields, std::string& out) {
    for (const STagField& f : fields) EncodeOne(out, f.tag, f.value, NeedsLength(f));
}

bool BuildFixMessage(const char* msgType, const std::vector<STagField>* fields, const void* context,
                     const std::string& sessionId, std::string& out) {
    // The context is only tested for null; nothing is read from it.
    if (!context) return false;
    // The header fields 1035, 1053 and 336, always in the plain form.
    const std::string type = msgType ? msgType : "";
    const std::string serial = "0";
    // Counts from the message type field to the last field, leaving out the begin part and the
    // trailer. Each header field takes tag, '=', value and separator: type "1002" under tag 1035
    // makes 4 + 2 + 4 = 10 bytes.
    size_t bodyLen = DecimalWidth(FIX_TAG_MSG_TYPE) + 2 + type.size() + DecimalWidth(FIX_TAG_SERIAL) + 2 +
                     serial.size() + DecimalWidth(FIX_TAG_SESSION) + 2 + sessionId.size();
    if (fields)
        for (const STagField& f : *fields) bodyLen += EncodedSize(f);

    // The literal is split because a hex escape takes in all hex digits that follow, and 1009
    // would become part of \x01.
    static const char kBegin[] = "1008=FIX.4.2\x01" "1009=";
    const size_t beginLen = sizeof kBegin - 1;
    const size_t prefixLen = beginLen + DecimalWidth(static_cast<long>(bodyLen)) + 1;
    // The 9 bytes are the trailer: "1010=", three digits and the separator.
    out.resize(prefixLen + bodyLen + 9);
    char* p = &out[0];
    memcpy(p, kBegin, beginLen);
    p = PutInt(p + beginLen, static_cast<long>(bodyLen));
    *p++ = kFixSeparator;
    p = PutField(p, FIX_TAG_MSG_TYPE, type, false);
    p = PutField(p, FIX_TAG_SERIAL, serial, false);
    p = PutField(p, FIX_TAG_SESSION, sessionId, false);
    if (fields)
        for (const STagField& f : *fields) p = PutField(p, f.tag, f.value, NeedsLength(f));
    const size_t used = static_cast<size_t>(p - out.data());
    // Taken over everything written so far, begin part and body length included, so it must come
    // after the last field and before the trailer.
    uint8_t sum = ComputeCheckSum(out.data(), used);
    // Always three digits, padded with zeros: 7 becomes "007" and 203 becomes "203".
    const char trailer[9] = {'1', '0', '1', '0', '=', static_cast<char>('0' + sum / 100),
                             static_cast<char>('0' + sum / 10 % 10), static_cast<char>('0' + sum % 10), kFixSeparator};
    memcpy(p, trailer, sizeof trailer);
    return true;
}

// Returns a new buffer that the caller then owns, or null when the message cannot be built or the
// buffer cannot take it.
CMyBuffer* BuildFixMessage(const char* msgType, const std::vector<STagField>* fields, const void* context,
                           const std::string& sessionId) {
    std::string text;
    if (!BuildFixMessage(msgType, fields, context, sessionId, text)) return nullptr;
    // Keeps the size plus the 128 spare bytes within int32_t for the Create call below.
    if (text.size() > static_cast<size_t>(INT32_MAX - 128)) return nullptr;
    CMyBuffer* buf = new CMyBuffer();
    if (buf->Create(static_cast<int32_t>(text.size()) + 128) != 0 ||
        buf->Append(text.data(), static_cast<int32_t>(text.size())) != 0) {
        CMyBuffer::Delete(buf);
        return nullptr;
    }
    return buf;
}

uint8_t ComputeCheckSum(const char* data, size_t len) {
    // Eight bytes at a time in four 16-bit lanes; a lane that wraps loses only multiples of 256.
    const uint64_t kLow = 0x00FF00FF00FF00FFull;
    uint64_t lanes = 0;
    size_t i = 0;
    for (; i + 8 <= len; i += 8) {
        uint64_t x;
        memcpy(&x, data + i, 8);
        lanes += (x & kLow) + ((x >> 8) & kLow);
    }
    unsigned sum = static_cast<unsigned>((lanes & 0xFFFF) + ((lanes >> 16) & 0xFFFF) + ((lanes >> 32) & 0xFFFF) +
                                         (lanes >> 48));
    // Read as unsigned, because bytes from 0x80 up would count as negative where char is signed.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    for (; i < len; ++i) sum += p[i];
    return static_cast<uint8_t>(sum & 0xFF);
}

std::string ComputeTrailerDigits(const char* data, size_t len) {
    char buf[8];
    snprintf(buf, sizeof buf, "%03d", ComputeCheckSum(data, len));
    return std::string(buf, 3);
}

// --- receiving ---

int VerifyCheckSum(const char* data, size_t len) {
    // The trailer has a fixed place, the last 9 bytes, so a shorter body fails at once and the
    // reads below stay inside the data.
    if (!data || len < 9) return 0;
    const char* t = data + len - 9;  // t[0], t[1] are not looked at
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (t[8] != kFixSeparator || !digit(t[7]) || !digit(t[6]) || t[5] < '0' || t[5] > '2') return 0;
    if (t[2] != '1' || t[3] != '0' || t[4] != '=') return 0;
    // Digits from 256 to 299 pass the test above and are reduced here: 299 is compared as 43.
    int want = ((t[5] - '0') * 100 + (t[6] - '0') * 10 + (t[7] - '0')) % 256;
    return ComputeCheckSum(data, len - 9) == want ? 1 : 0;
}

// Returns 0 with the fields in reply, or -1 with error set. After -1 the reply can still hold the
// fields read so far, which is why DecodeReply clears it. Empty input is no error and gives an
// empty reply.
int ParseFixMessage(const char* data, size_t len, FixReply& reply, std::string& error) {
    reply.Clear();
    error.clear();
    if (!data || len == 0) return 0;
    // Offsets are stored in 32 bits; half their range is the limit.
    if (len > UINT32_MAX / 2) {
        error = "The message is too long";
        return -1;
    }
    reply.AdoptBody(data, len);
    struct LastValue {
        bool seen = false;
        uint32_t off = 0, len = 0;
    } pairs[14];

    size_t pos = 0;
    while (pos < len) {
        // The usual field is digits, '=', value: read the tag while looking for the '='.
        size_t tagStart = pos;
        while (tagStart < len && data[tagStart] == kFixSeparator) ++tagStart;
        // At most nine digits are read, so the tag cannot exceed 999999999 and fits an int. A
        // longer number does not stop at '=' and takes the general path below, where ParseInt
        // saturates.
        int tag = 0;
        size_t q = tagStart;
        while (q < len && q - tagStart < 9 && data[q] >= '0' && data[q] <= '9') tag = tag * 10 + (data[q++] - '0');
        bool plain = q > tagStart && q < len && data[q] == '=';
        size_t eqPos;
        if (plain) {
            eqPos = q;
        } else {
            const char* eq = FindByte(data + pos, len - pos, '=');
            // Trailing bytes without '=', such as extra separators, end the message successfully
            // and are ignored.
            if (!eq) return 0;  // nothing more that could be a field
            eqPos = static_cast<size_t>(eq - data);
            if (tagStart > eqPos) tagStart = eqPos;
        }
        std::string_view tagText(data + tagStart, eqPos - tagStart);
        size_t valueStart = eqPos + 1;
        size_t remaining = len - valueStart;

        bool knownLength = false;
        size_t valueLen = 0;
        size_t paren = plain ? std::string_view::npos : tagText.find('(');
        if (paren != std::string_view::npos) {
            size_t close = tagText.find(')', paren + 1);
            if (close == std::string_view::npos) {
                error = "There maybe some error at TagID[" + std::string(tagText) + "]";
                return -1;
            }
            tag = ParseInt(tagText.substr(0, paren));
            // The length must leave room for the closing separator, hence >= and not >. In
            // 58(3)=a|b| with | as separator, 4 bytes remain, 3 is accepted and the value is
            // "a|b".
            if (!ParseCount(tagText.substr(paren + 1, close - paren - 1), kFixMaxValueLength, valueLen) ||
                valueLen >= remaining) {
                error = "Bad value length at TagID[" + std::string(tagText) + "]";
                return -1;
            }
            knownLength = true;
        } else if (!plain) {
            // Tag text that does not start with a number becomes tag 0 instead of an error.
            tag = ParseInt(tagText);
        }
        int slot = LengthSlot(tag);
        if (!knownLength && slot >= 0 && pairs[slot ^ 1].seen) {
            const LastValue& p = pairs[slot ^ 1];
            if (!ParseCount(std::string_view(data + p.off, p.len), kFixMaxValueLength, valueLen) ||
                valueLen >= remaining) {
                error = "Bad value length for tag[" + std::string(tagText) + "]";
                return -1;
            }
            knownLength = true;
        }

        size_t valueEnd;
        if (knownLength) {
            valueEnd = valueStart + valueLen;  // < len, checked above
            if (data[valueEnd] != kFixSeparator) {
                error = "The value end pos of tag[" + std::string(tagText) + "] should be separator";
                return -1;
            }
        } else {
            // The search starts at the value itself, so a separator right after '=' gives an empty
            // value, which is still recorded.
            const char* sep = FindByte(data + valueStart, remaining, kFixSeparator);
            if (!sep) {
                error = "The value of tag[" + std::string(tagText) + "] has no separator";
                return -1;
            }
            valueEnd = static_cast<size_t>(sep - data);
        }
        uint32_t off = static_cast<uint32_t>(valueStart), vlen = static_cast<uint32_t>(valueEnd - valueStart);
        // A repeated tag does not replace the earlier value; it becomes the next row of that tag,
        // which the list helpers depend on.
        reply.AddSlice(tag, off, vlen);
        if (slot >= 0) pairs[slot] = LastValue{true, off, vlen};
        pos = valueEnd + 1;
    }
    return 0;
}

namespace {
void StdoutLog(const char* line) {
    fprintf(stdout, "%s\n", line);
    fflush(stdout);
}
// Atomic, so the sink can be exchanged while another thread is logging.
std::atomic<void (*)(const char*)> g_replyLog{&StdoutLog};

void LogDrop(const char* why, size_t len, const std::string& detail) {
    // The detail can quote tag text of any length from the wire, so it is cut at 200 characters
    // and snprintf bounds the whole line.
    char line[320];
    snprintf(line, sizeof line, "trade reply dropped (%zu bytes): %s%s%.200s", len, why, detail.empty() ? "" : ": ",
             detail.c_str());
    g_replyLog.load()(line);
}
}  // namespace

// Only writes the log line; dropping the rows is up to the caller.
void LogListBounded(const char* list, size_t limit) {
    char line[160];
    snprintf(line, sizeof line, "trade list %s reached %zu rows: the oldest rows are dropped", list, limit);
    g_replyLog.load()(line);
}

// A null sink restores output to stdout.
void SetReplyLogSink(void (*sink)(const char* line)) { g_replyLog.store(sink ? sink : &StdoutLog); }

// Checks the trailer before looking at a single field. Both failures log the reason and leave the
// reply empty, so a caller cannot pick up half a message.
bool DecodeReply(const char* data, size_t len, FixReply& reply) {
    if (!VerifyCheckSum(data, len)) {
        reply.Clear();
        LogDrop("bad trailer", len, std::string());
        return false;
    }
    std::string err;
    if (ParseFixMessage(data, len, reply, err) != 0) {
        reply.Clear();
        LogDrop("malformed field", len, err);
        return false;
    }
    return true;
}

// Reads the first value of the tag. A missing tag gives -1 and an emptied out, whereas GetFieldInt
// leaves out as it was, so a default set beforehand survives there.
int GetField(const FixReply& reply, int tag, std::string& out) {
    out.clear();
    if (!reply.Has(tag)) return -1;
    out.assign(reply.View(tag, 0));
    return 0;
}

int GetFieldInt(const FixReply& reply, int tag, int& out) {
    if (!reply.Has(tag)) return -1;
    // Text that is no number counts as present and gives 0.
    out = ParseInt(reply.View(tag, 0));
    return 0;
}

void AddParsedField(FixReply& reply, int tag, const std::string& value) { reply.Add(tag, value); }

// --- list replies ---

long GetRowCount(const FixReply& reply) {
    // A missing or empty count means no rows; -1 is kept for text that is not a count.
    if (!reply.Has(FIX_TAG_ROW_COUNT)) return 0;
    std::string_view text = reply.View(FIX_TAG_ROW_COUNT, 0);
    if (text.empty()) return 0;
    for (char c : text)
        if (c < '0' || c > '9') return -1;  // a sign, a blank or a letter: not a count
    // However large the number, no more rows can be read than values arrived.
    size_t longest = reply.LongestValueList();
    size_t rows = 0;
    for (char c : text) {
        rows = rows * 10 + static_cast<size_t>(c - '0');
        // Returning as soon as the value passes longest also keeps the multiplication from
        // overflowing. Count "500" with at most 3 values per tag stops at the first digit and
        // gives 3.
        if (rows > longest) return static_cast<long>(longest);
    }
    return static_cast<long>(rows);
}

// False only for a malformed count. A missing or empty one is a group of size 0 and returns true.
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
    // Accepts the reply only when the group sizes add up to the row count: 5 rows with groups of 2
    // and 3 pass, 2 and 2 do not. After false, sizes may be only partly filled and must not be
    // used.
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
        // A tag of 0 or less marks a column with no source and leaves out[k] alone. A tag with no
        // value for this row empties it.
        if (columnTags[k] > 0) out[k].assign(reply.View(columnTags[k], row));
    }
}

FixColumns::FixColumns(const FixReply& reply, const int* columnTags, size_t columns) {
    for (size_t k = 0; k < columns; ++k) {
        if (columnTags[k] <= 0) continue;
        // One lookup per column here replaces one per cell in FillColumns. The index k is stored
        // along with it, because skipped columns would otherwise shift the targets.
        FixReply::Column c = reply.GetColumn(columnTags[k]);
        if (c.Count() > 0) cols_.emplace_back(k, c);  // only the columns that arrived
    }
}

void FixColumns::Fill(size_t row, std::string* out) const {
    for (const auto& c : cols_) {
        // A column that is too short leaves its target untouched, unlike FillColumns, so a reused
        // record would keep its old text there.
        if (c.second.Count() <= row) continue;
        std::string_view v = c.second.At(row);
        std::string& dst = out[c.first];
        if (dst.empty()) dst.append(v.data(), v.size());  // fresh records: the cheaper path
        else dst.assign(v.data(), v.size());
    }
}

}  // namespace trade
