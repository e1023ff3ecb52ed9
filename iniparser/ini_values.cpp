// KeyVals and ValItor: value nodes and lists, usable on their own or inside a document.
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "iniparser.h"
#include "ini_lexer.h"

namespace {

char* DupText(const char* s) {
    size_t n = std::strlen(s);
    char* p = static_cast<char*>(std::malloc(n + 1));
    if (p) std::memcpy(p, s, n + 1);
    return p;
}

// A decimal long as atol reads it, held to the range of int.
int ReadDecimal(const char* s) {
    while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
    bool neg = false;
    if (*s == '+' || *s == '-') neg = *s++ == '-';
    long long v = 0;
    for (; *s >= '0' && *s <= '9'; ++s) {
        v = v * 10 + (*s - '0');
        // Holding v at 2147483648 after each digit keeps a long run of digits from overflowing,
        // yet leaves room for -2147483648; a positive value of that size is cut to INT_MAX below.
        if (v > 1LL + INT_MAX) v = 1LL + INT_MAX;
    }
    if (neg) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    return static_cast<int>(v);
}

// A text that does not fit is refused whole, never cut: out is left empty. The terminator counts,
// so "12" needs size 3.
int CopyOut(const char* text, char* out, size_t size) {
    if (!out || !size) return 0;
    out[0] = 0;
    if (!text) return 0;
    size_t n = std::strlen(text);
    if (n >= size) return 0;
    std::memcpy(out, text, n + 1);
    return 1;
}

KeyVals& Outside() {
    static KeyVals marker = [] {
        KeyVals k;
        k.kind = KeyVals::kEndMarker;
        k.depth = 0;
        return k;
    }();
    return marker;
}

}  // namespace

// ---- ValItor ------------------------------------------------------------------------

ValItor::ValItor() = default;
ValItor::~ValItor() = default;
ValItor::ValItor(const ValItor& other) = default;
ValItor& ValItor::operator=(const ValItor& other) = default;
ValItor::ValItor(ValItor&& other) noexcept = default;
ValItor& ValItor::operator=(ValItor&& other) noexcept = default;

KeyVals& ValItor::operator[](int i) {
    if (i < 0 || static_cast<size_t>(i) >= nodes_.size()) return Outside();
    return nodes_[static_cast<size_t>(i)];
}

int ValItor::size() const { return static_cast<int>(nodes_.size()); }

int ValItor::ReadText(char* out, size_t size) const {
    if (nodes_.empty()) {
        if (out && size) out[0] = 0;
        return 0;
    }
    return CopyOut(nodes_[0].text, out, size);
}

// On failure out keeps its old value, unlike the text reads, which empty their buffer. Text
// without leading digits still counts as read: "x" gives 0 and returns 1.
int ValItor::operator>>(int& out) const {
    if (nodes_.empty() || !nodes_[0].text) return 0;
    out = ReadDecimal(nodes_[0].text);
    return 1;
}

// ---- KeyVals ------------------------------------------------------------------------

KeyVals::KeyVals() : depth(0), kind(kEmpty), text(nullptr) {}

KeyVals::~KeyVals() {
    if (kind == kOwnText) std::free(text);
}

KeyVals::KeyVals(const KeyVals& other)
    : depth(other.depth), kind(other.kind), text(other.text), children(other.children) {
    // The initializer copied only the pointer; without a copy of the text both destructors would
    // free one block.
    if (kind == kOwnText && text) text = DupText(text);
}

KeyVals& KeyVals::operator=(const KeyVals& other) {
    if (this == &other) return *this;
    // The copy is complete before this node's text and children are replaced, so other may be one
    // of its own children, as in a = a[0].
    KeyVals copy(other);
    *this = std::move(copy);
    return *this;
}

KeyVals::KeyVals(KeyVals&& other) noexcept
    : depth(other.depth), kind(other.kind), text(other.text), children(std::move(other.children)) {
    // The source gives up the text here, or its destructor would free what this node now holds.
    other.kind = kEmpty;
    other.text = nullptr;
}

KeyVals& KeyVals::operator=(KeyVals&& other) noexcept {
    if (this == &other) return *this;
    ReleaseOwnText();
    depth = other.depth;
    kind = other.kind;
    text = other.text;
    children = std::move(other.children);
    other.kind = kEmpty;
    other.text = nullptr;
    return *this;
}

// kind stays as it was, so a caller must set text and kind afterwards; until then the null text is
// harmless to free.
void KeyVals::ReleaseOwnText() {
    if (kind == kOwnText) {
        std::free(text);
        text = nullptr;
    }
}

KeyVals& KeyVals::operator[](int i) {
    std::vector<KeyVals>& nodes = children.Nodes();
    if (nodes.empty()) return *this;
    // As unsigned, a negative index becomes huge and falls to the last child too: with three
    // children, -1 and 7 both give child 2.
    size_t at = static_cast<unsigned>(i);
    if (at >= nodes.size()) at = nodes.size() - 1;
    return nodes[at];
}

int KeyVals::ReadText(char* out, size_t size) const { return CopyOut(text, out, size); }

int KeyVals::operator>>(int& out) const {
    if (!text) return 0;
    out = ReadDecimal(text);
    return 1;
}

int KeyVals::operator<<(const char* value) {
    // The end marker is shared; writing into it would turn "no value" into a value.
    if (kind == kList || kind == kEndMarker) return 0;
    std::string safe = SafeValueText(value ? value : "");
    char* copy = DupText(safe.c_str());
    if (!copy) return 0;
    // Freed only now: a failed allocation above leaves the old value in place, and value may point
    // into the old text.
    ReleaseOwnText();
    text = copy;
    kind = kOwnText;
    return 1;
}

int KeyVals::operator<<(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    return *this << static_cast<const char*>(buf);
}

int KeyVals::isvalid() const { return kind != kEndMarker; }

// Counts children, so a plain text gives 0 even though n[0] returns the node itself.
int KeyVals::size() const { return children.size(); }
