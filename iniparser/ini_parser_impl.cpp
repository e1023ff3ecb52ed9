/*
 * Loads INI text into the lexer and the document, and writes the document back to its file.
 * LoadFile reads all bytes and passes them to LoadText, which resets both halves, fills text_ and
 * runs the grammar; SaveFile goes the other way through Render. whole_ links the two directions:
 * SaveFile refuses unless the last load took in everything or found no file at all.
 */
#include "ini_parser_impl.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "ini_grammar.hpp"
#include "ini_report.h"
#include "ini_writer.h"

namespace {
const char kCaption[] = "INI错误";
const char kNotFound[] = "读取INI文件失败，找不到文件，请确认文件名是否正确!";
const char kBadConfig[] = "INI配置不对!";
}  // namespace

int CIniParserImpl::LoadText(const char* text, size_t len) {
    lexer.Reset();
    doc.Reset();
    whole_ = false;
    try {
        // The two spare zero bytes are those SetInput asks for; text_ must stay unchanged while
        // the lexer uses it.
        text_.assign(len + 2, 0);
    } catch (const std::bad_alloc&) {
        text_.clear();
        length_ = 0;
        return 0;
    }
    if (len) std::memcpy(text_.data(), text, len);
    length_ = len;
    size_t end = strnlen(text_.data(), len);
    // Bytes after a zero byte are not read; a document missing them must not be saved.
    bool cut = false;
    // Zeros at the end are no loss: "ab" followed by two zeros counts as whole, but "ab", a zero
    // and "c" as cut.
    for (size_t i = end; i < len && !cut; ++i) cut = text_[i] != 0;
    // text_[end] is zero already; this sets the second one.
    text_[end + 1] = 0;
    lexer.SetInput(text_.data(), end);
    IniParseContext ctx{&lexer, &doc};
    int accepted = IniParse(&ctx) == 0;
    whole_ = accepted && !cut;
    return accepted;
}

int CIniParserImpl::LoadFile(const char* path) {
    lexer.Reset();
    doc.Reset();
    whole_ = false;
    path_ = path ? path : "";
    // Opening for update also fails on a file that may only be read; the second open below tells
    // that from a missing one.
    std::FILE* f = path ? std::fopen(path, "r+b") : nullptr;
    if (!f) {
        // Saving may create a missing file, but never replace one that exists and could
        // not be read.
        std::FILE* exists = path ? std::fopen(path, "rb") : nullptr;
        if (exists) std::fclose(exists);
        whole_ = path && !exists;
        voltrane::ShowMessageBox(kNotFound, kCaption);
        return 0;
    }
    std::vector<char> data;
    bool ok = true;
    try {
        char chunk[65536];
        size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) data.insert(data.end(), chunk, chunk + n);
        // A count of zero can mean the end or an error, and a partly read file must not be parsed.
        ok = !std::ferror(f);
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    std::fclose(f);
    if (!ok) {
        voltrane::ShowMessageBox(kNotFound, kCaption);
        return 0;
    }
    if (!LoadText(data.data(), data.size())) {
        voltrane::ShowMessageBox(kBadConfig, kCaption);
        return 0;
    }
    return 1;
}

bool CIniParserImpl::Render(std::string& out) const {
    out.clear();
    out.reserve(length_ + 1024);
    return WriteIniDocument(doc, out);
}

int CIniParserImpl::SaveFile() {
    if (path_.empty() || !whole_) return 0;
    std::string out;
    // Rendering comes before the open, because "w+b" empties the file: a failed render leaves the
    // old contents in place.
    if (!Render(out)) return 0;
    std::FILE* f = std::fopen(path_.c_str(), "w+b");
    if (!f) return 0;
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // fclose stands first so that it runs even after a failed write; it can also report an error
    // while flushing.
    ok = std::fclose(f) == 0 && ok;
    return ok ? 1 : 0;
}
