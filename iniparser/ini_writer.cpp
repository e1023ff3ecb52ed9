#include "ini_writer.h"

#include <cstring>
#include <utility>
#include <vector>

#include "ini_document.h"
#include "ini_lexer.h"

namespace {

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    bool Document(const CIniDocument& doc) {
        Entries(doc.TopEntries(), 0);
        Domains(doc.TopDomains(), 0);
        for (const SIniRegion& sec : doc.Sections()) {
            const SIniRegion* s = &sec;
            if (s->made && !FitsAsSectionName(s->name)) ok_ = false;
            Separator();
            Put("[");
            Watch(s->name);
            out_ += s->name;
            out_ += EndsInHighByte(s->name) ? " ]\r\n" : "]\r\n";
            Entries(s->entries, 0);
            Domains(s->children, 0);
        }
        Separator();
        for (const auto& w : openQuotes_)
            if (out_.find(w.second, w.first + 1) != std::string::npos) ok_ = false;
        return ok_;
    }

private:
    // What the text written so far ends with, as far as a following line end is concerned:
    // a comment swallows every line-end byte after it when the file is read again.
    enum Tail { kOther, kCommentWithLineEnd, kCommentOpen };

    // Remembers a token that would read as the start of a quoted string if a quote of its
    // kind came after it anywhere in the text.
    void Watch(const char* token) {
        if (OpensUnclosedQuote(token)) openQuotes_.emplace_back(out_.size(), token[0]);
    }

    void Put(const char* s) {
        if (tail_ == kCommentOpen) out_ += "\r\n";
        tail_ = kOther;
        out_ += s;
    }
    void Tabs(int n) {
        if (tail_ == kCommentOpen) out_ += "\r\n";
        tail_ = kOther;
        out_.append(static_cast<size_t>(n), '\t');
    }
    // The line end before a section header and at the very end; a comment that ends in a
    // line end already holds it.
    void Separator() {
        if (tail_ != kCommentWithLineEnd) out_ += "\r\n";
        tail_ = kOther;
    }
    void Comment(const char* text) {
        // A comment is one only at a line start.
        if (!out_.empty() && out_.back() != '\n') out_ += "\r\n";
        Watch(text);
        out_ += text;
        // Only an LF closes a comment for sure: one that ends the text without it (even in a
        // CR) would run on into whatever is written next.
        size_t n = std::strlen(text);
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
            if (e.text[0] == '#' || (e.text[0] == '/' && e.text[1] == '/')) out_ += '>';
            Watch(e.text);
            out_ += e.text;
            out_ += '=';
            Values(e.values, 0, indent);
        }
    }

    static bool NoText(const KeyVals& v) {
        return v.kind != KeyVals::kList && v.kind != KeyVals::kFileText && v.kind != KeyVals::kDocText &&
               v.kind != KeyVals::kOwnText;
    }

    void Values(const ValItor& list, int depth, int indent) {
        const std::vector<KeyVals>& nodes = list.Nodes();
        // Only a key's sole value may be left out: elsewhere an empty item does not read back.
        bool mayOmit = depth == 0 && nodes.size() == 1;
        bool holdsList = false;
        for (size_t i = 0; i < nodes.size(); ++i) {
            const KeyVals& v = nodes[i];
            if (i) out_ += ',';
            if (v.kind == KeyVals::kList) {
                holdsList = true;
                if (depth == 1) {
                    out_ += "\r\n";
                    out_.append(static_cast<size_t>(indent + 1), '\t');
                }
                out_ += '{';
                if (v.children.Nodes().empty())
                    out_ += "\"\"";
                else
                    Values(v.children, depth + 1, indent + 1);
                out_ += '}';
            } else if (NoText(v) || !v.text || !*v.text) {
                if (!mayOmit) out_ += "\"\"";
            } else {
                Watch(v.text);
                out_ += v.text;
                if (depth > 0 && EndsInHighByte(v.text)) out_ += ' ';
            }
        }
        if (depth == 0) out_ += holdsList ? ";\r\n" : "\r\n";
    }

    void Domains(const RegionList& list, int depth) {
        for (const SIniRegion& reg : list) {
            const SIniRegion* r = &reg;
            if (r->made && !FitsAsDomainName(r->name)) ok_ = false;
            Tabs(depth);
            out_ += "domain<<";
            Watch(r->name);
            out_ += r->name;
            out_ += ">>\r\n";
            Tabs(depth);
            out_ += "{\r\n";
            Entries(r->entries, depth + 1);
            Domains(r->children, depth + 1);
            Tabs(depth);
            out_ += "};\r\n";
        }
    }

    std::string& out_;
    std::vector<std::pair<size_t, char>> openQuotes_;
    Tail tail_ = kOther;
    bool ok_ = true;
};

}  // namespace

bool WriteIniDocument(const CIniDocument& doc, std::string& out) { return Writer(out).Document(doc); }
