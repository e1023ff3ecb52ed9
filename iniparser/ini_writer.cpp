#include "ini_writer.h"

#include <cstring>
#include <utility>
#include <vector>

#include "ini_document.h"
#include "ini_lexer.h"

namespace {

// Appends into the string's own storage through a cursor: the writer emits many short
// pieces, and a bounds test inline is far cheaper than a library append per piece.
class Sink {
public:
    explicit Sink(std::string& s) : s_(s) {
        size_t used = s_.size();
        s_.resize(s_.capacity() > used + 4096 ? s_.capacity() : used + 4096);
        p_ = &s_[0] + used;
        end_ = &s_[0] + s_.size();
    }
    void Add(const char* t, size_t n) {
        if (static_cast<size_t>(end_ - p_) < n) Grow(n);
        std::memcpy(p_, t, n);
        p_ += n;
    }
    void Add(const char* t) { Add(t, std::strlen(t)); }
    // Appends a NUL-terminated text and gives its length. Most texts are a few bytes: they
    // are copied byte by byte without a library call; a long one goes on by memcpy.
    size_t AddText(const char* t) {
        char* p = p_;
        const char* stop = t + 16;
        if (static_cast<size_t>(end_ - p) >= 16) {
            for (const char* q = t; q != stop; ++q) {
                if (!*q) {
                    p_ = p;
                    return static_cast<size_t>(q - t);
                }
                *p++ = *q;
            }
            p_ = p;
            size_t rest = std::strlen(stop);
            Add(stop, rest);
            return 16 + rest;
        }
        size_t n = std::strlen(t);
        Add(t, n);
        return n;
    }
    void Add(char c) {
        if (p_ == end_) Grow(1);
        *p_++ = c;
    }
    void Fill(size_t n, char c) {
        if (!n) return;  // the common case: an entry at indent 0
        if (static_cast<size_t>(end_ - p_) < n) Grow(n);
        std::memset(p_, c, n);
        p_ += n;
    }
    size_t Size() const { return static_cast<size_t>(p_ - s_.data()); }
    bool Empty() const { return p_ == s_.data(); }
    char Back() const { return p_[-1]; }
    // Cuts the string to what was written; the sink is done.
    void Finish() { s_.resize(Size()); }

private:
    void Grow(size_t n) {
        size_t used = Size();
        size_t grown = s_.size() + s_.size() / 2;
        size_t want = grown > used + n + 4096 ? grown : used + n + 4096;
        s_.resize(want);
        p_ = &s_[0] + used;
        end_ = &s_[0] + s_.size();
    }

    std::string& s_;
    char* p_;
    char* end_;
};

bool EndsInHigh(const char* text, size_t n) {
    unsigned char last = n ? static_cast<unsigned char>(text[n - 1]) : 0;
    return last >= 0x80 && last <= 0xFE;
}

class Writer {
public:
    explicit Writer(std::string& out) : str_(out), out_(out) {}

    bool Document(const CIniDocument& doc) {
        Entries(doc.TopEntries(), 0);
        Domains(doc.TopDomains(), 0);
        for (const SIniRegion& sec : doc.Sections()) {
            const SIniRegion* s = &sec;
            if (s->made && !FitsAsSectionName(s->name)) ok_ = false;
            Separator();
            bool spaced = NeedsSpacedSectionHeader(s->name);
            Put(spaced ? "[ " : "[", spaced ? 2 : 1);
            Watch(s->name);
            size_t n = std::strlen(s->name);
            out_.Add(s->name, n);
            if (spaced || EndsInHigh(s->name, n))
                out_.Add(" ]\r\n", 4);
            else
                out_.Add("]\r\n", 3);
            Entries(s->entries, 0);
            Domains(s->children, 0);
        }
        Separator();
        out_.Finish();
        for (const auto& w : openQuotes_)
            if (str_.find(w.second, w.first + 1) != std::string::npos) ok_ = false;
        return ok_;
    }

private:
    // What the text written so far ends with, as far as a following line end is concerned:
    // a comment swallows every line-end byte after it when the file is read again.
    enum Tail { kOther, kCommentWithLineEnd, kCommentOpen };

    // Remembers a token that would read as the start of a quoted string if a quote of its
    // kind came after it anywhere in the text.
    void Watch(const char* token) {
        if ((token[0] == '\'' || token[0] == '"') && OpensUnclosedQuote(token))
            openQuotes_.emplace_back(out_.Size(), token[0]);
    }

    void Put(const char* s, size_t n) {
        if (tail_ == kCommentOpen) out_.Add("\r\n", 2);
        tail_ = kOther;
        out_.Add(s, n);
    }
    void Tabs(int n) {
        if (tail_ == kCommentOpen) out_.Add("\r\n", 2);
        tail_ = kOther;
        out_.Fill(static_cast<size_t>(n), '\t');
    }
    // The line end before a section header and at the very end; a comment that ends in a
    // line end already holds it.
    void Separator() {
        if (tail_ != kCommentWithLineEnd) out_.Add("\r\n", 2);
        tail_ = kOther;
    }
    void Comment(const char* text) {
        // A comment is one only at a line start.
        if (!out_.Empty() && out_.Back() != '\n') out_.Add("\r\n", 2);
        Watch(text);
        size_t n = std::strlen(text);
        out_.Add(text, n);
        // Only an LF closes a comment for sure: one that ends the text without it (even in a
        // CR) would run on into whatever is written next.
        tail_ = n && text[n - 1] == '\n' ? kCommentWithLineEnd : kCommentOpen;
    }

    void Entries(const EntryList& entries, int indent) {
        for (const SIniEntry& e : entries) {
            if (e.kind == SIniEntry::kComment) {
                Comment(e.text);
                continue;
            }
            if (!e.IsWrittenKey()) continue;
            if (e.kind == SIniEntry::kMade && !FitsAsKeyName(e.text)) ok_ = false;
            Tabs(indent);
            // At a line start '#' and "//" open a comment; a lone '>' in front is skipped by
            // the scanner and keeps the key a key.
            if (e.text[0] == '#' || (e.text[0] == '/' && e.text[1] == '/')) out_.Add('>');
            Watch(e.text);
            out_.AddText(e.text);
            out_.Add('=');
            Values(e.values, 0, indent);
        }
    }

    static bool NoText(const KeyVals& v) {
        return v.kind != KeyVals::kList && v.kind != KeyVals::kFileText && v.kind != KeyVals::kDocText &&
               v.kind != KeyVals::kOwnText;
    }

    void Values(const ValItor& list, int depth, int indent) {
        const IniNodeList& nodes = list.Nodes();
        // Only a key's sole value may be left out: elsewhere an empty item does not read back.
        bool mayOmit = depth == 0 && nodes.size() == 1;
        bool holdsList = false;
        for (size_t i = 0; i < nodes.size(); ++i) {
            const KeyVals& v = nodes[i];
            if (i) out_.Add(',');
            if (v.kind == KeyVals::kList) {
                holdsList = true;
                if (depth == 1) {
                    out_.Add("\r\n", 2);
                    out_.Fill(static_cast<size_t>(indent + 1), '\t');
                }
                out_.Add('{');
                if (v.children.Nodes().empty())
                    out_.Add("\"\"", 2);
                else
                    Values(v.children, depth + 1, indent + 1);
                out_.Add('}');
            } else if (NoText(v) || !v.text || !*v.text) {
                if (!mayOmit) out_.Add("\"\"", 2);
            } else {
                Watch(v.text);
                size_t n = out_.AddText(v.text);
                if (depth > 0 && EndsInHigh(v.text, n)) out_.Add(' ');
            }
        }
        if (depth == 0) {
            if (holdsList)
                out_.Add(";\r\n", 3);
            else
                out_.Add("\r\n", 2);
        }
    }

    void Domains(const RegionList& list, int depth) {
        for (const SIniRegion& reg : list) {
            const SIniRegion* r = &reg;
            if (r->made && !FitsAsDomainName(r->name)) ok_ = false;
            Tabs(depth);
            out_.Add("domain<<", 8);
            Watch(r->name);
            out_.Add(r->name);
            out_.Add(">>\r\n", 4);
            Tabs(depth);
            out_.Add("{\r\n", 3);
            Entries(r->entries, depth + 1);
            Domains(r->children, depth + 1);
            Tabs(depth);
            out_.Add("};\r\n", 4);
        }
    }

    std::string& str_;
    Sink out_;
    std::vector<std::pair<size_t, char>> openQuotes_;
    Tail tail_ = kOther;
    bool ok_ = true;
};

}  // namespace

bool WriteIniDocument(const CIniDocument& doc, std::string& out) { return Writer(out).Document(doc); }
