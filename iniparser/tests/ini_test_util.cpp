/*
 * Turns what the lexer, the document and the report sink produce into plain strings, so a test can
 * check a whole result with one comparison. Tokens runs a lexer of its own over a private copy of
 * the text, while Tree walks a loaded document through recursive helpers that append to one shared
 * string. Reports arrive through a global sink, so a ReportCapture must be alive before the call
 * whose messages are wanted.
 */
#include "ini_test_util.h"

#include <cstdio>

#include "ini_grammar.hpp"

namespace {
// The sink is a plain function with no context argument, so it finds its capture here. Captures
// must not overlap: the inner destructor clears the pointer, and the outer one gets nothing more.
ReportCapture* g_capture = nullptr;

void Sink(voltrane::ReportKind kind, const char* text, const char* caption) {
    if (!g_capture) return;
    if (kind == voltrane::ReportKind::MessageBox)
        g_capture->boxes.push_back(std::string(caption) + "|" + text);
    else
        g_capture->lines.push_back(text);
}

void Items(const ValItor& list, std::string& out) {
    bool first = true;
    for (const KeyVals& v : list.Nodes()) {
        if (!first) out += ',';
        first = false;
        if (v.kind == KeyVals::kList) {
            out += '{';
            Items(v.children, out);
            out += '}';
        } else if (v.kind == KeyVals::kEmpty) {
            out += "~";
        } else {
            out += v.text ? v.text : "?";
        }
    }
}

// The parentheses stand for the key's own list, so k=a gives k=(a) and k={a} gives k=({a}).
void Values(const ValItor& list, std::string& out) {
    out += '(';
    Items(list, out);
    out += ')';
}

void Trim(std::string& out) {
    while (!out.empty() && out.back() == ' ') out.pop_back();
}

void Entries(const EntryList& list, std::string& out) {
    for (const SIniEntry& e : list) {
        if (e.kind == SIniEntry::kComment) {
            out += "#\"";
            out += e.text;
            out += "\" ";
            continue;
        }
        out += e.text;
        if (e.kind == SIniEntry::kMade) out += '?';
        out += '=';
        Values(e.values, out);
        out += ' ';
    }
}

void Regions(const RegionList& list, std::string& out) {
    for (const SIniRegion& reg : list) {
        const SIniRegion* r = &reg;
        out += "D<<";
        out += r->name;
        out += ">>(";
        // Entries come before nested blocks whatever their order in the text: a block D followed
        // by c=2 shows as c=(2) D<<D>>(...).
        Entries(r->entries, out);
        Regions(r->children, out);
        Trim(out);
        out += ") ";
    }
}

}  // namespace

ReportCapture::ReportCapture() {
    g_capture = this;
    voltrane::SetReportSink(Sink);
}

ReportCapture::~ReportCapture() {
    voltrane::SetReportSink(nullptr);
    g_capture = nullptr;
}

std::string Tokens(const std::string& text) {
    std::string buf = text;
    // The two zero bytes close the scan buffer and are not counted in the length given to
    // SetInput.
    buf.push_back(0);
    buf.push_back(0);
    CIniLexer lexer(4096);
    lexer.SetInput(&buf[0], text.size());
    std::string out;
    char* value = nullptr;
    while (int code = lexer.Next(&value)) {
        if (!out.empty()) out += ' ';
        std::string t(lexer.TokenStart(), lexer.TokenLength());
        switch (code) {
        case TK_WORD: out += "W:" + std::string(value); break;
        case TK_STRING: out += "S:" + std::string(value); break;
        case TK_COMMENT: out += "C:" + std::string(value); break;
        // Uses the scanned bytes rather than value, so the spelling in the text shows, as in
        // D:DoMaIn.
        case TK_DOMAIN: out += "D:" + t; break;
        case TK_EOL: out += "EOL"; break;
        case TK_LTLT: out += "<<"; break;
        case TK_GTGT: out += ">>"; break;
        default: out += static_cast<char>(code); break;
        }
    }
    return out;
}

std::string Tree(const CIniDocument& doc) {
    std::string out;
    Entries(doc.TopEntries(), out);
    Regions(doc.TopDomains(), out);
    for (const SIniRegion& sec : doc.Sections()) {
        const SIniRegion* s = &sec;
        out += "[";
        out += s->name;
        out += "](";
        Entries(s->entries, out);
        Regions(s->children, out);
        Trim(out);
        out += ") ";
    }
    Trim(out);
    return out;
}

int Load(CIniParserImpl& p, const std::string& text) { return p.LoadText(text.data(), text.size()); }

std::string Render(const CIniParserImpl& p) {
    std::string out;
    p.Render(out);
    return out;
}

std::string ReadFileBytes(const std::string& path) {
    std::string out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // A file that cannot be opened gives the same empty string as an empty file, so a test that
    // relies on content has to check for it.
    if (!f) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}
