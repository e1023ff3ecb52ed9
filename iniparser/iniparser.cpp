// CIniParser: the exported face of a document and its cursor.
#include "iniparser.h"

#include <cstdio>
#include <cstring>

#include "ini_parser_impl.h"

namespace {
int ReadableNode(const KeyVals* n) {
    return n && n->text && n->kind != KeyVals::kList && n->kind != KeyVals::kEmpty &&
           n->kind != KeyVals::kEndMarker;
}
}  // namespace

CIniParser::CIniParser() : impl_(new CIniParserImpl) {}

// CIniParserImpl is only declared in the header, so the delete must stay here, where its
// definition is seen.
CIniParser::~CIniParser() { delete impl_; }

int CIniParser::SetIniFile(const char* path) { return impl_->LoadFile(path); }

int CIniParser::DumpIniFile() { return impl_->SaveFile(); }

void CIniParser::FreeRegion() { impl_->doc.FreeRegion(); }

int CIniParser::LocateRegion(const char* section, const char* domain) {
    return impl_->doc.LocateRegion(section, domain);
}

int CIniParser::operator<<=(const char* key) { return impl_->doc.SelectKey(key ? key : ""); }

// The lookup moves the cursor to key and, as <<= does, makes an entry when it is absent. The
// result is the first value's text itself, not a copy, and null for a list.
const char* CIniParser::ValOf(const char* key) {
    if (!(*this <<= key)) return nullptr;
    const std::vector<KeyVals>& own = impl_->doc.CursorEntry()->values.Nodes();
    if (own.empty() || own[0].kind == KeyVals::kList) return nullptr;
    return own[0].text;
}

// Whether key was found is not reported; the caller gets the cursor's list either way.
ValItor& CIniParser::operator[](const char* key) {
    *this <<= key;
    return *impl_->doc.CursorList();
}

KeyVals& CIniParser::operator[](int i) { return impl_->doc.NodeAt(i); }

int CIniParser::ReadText(char* out, size_t size) {
    if (out && size) out[0] = 0;
    const KeyVals* n = impl_->doc.CursorNode();
    if (!ReadableNode(n)) return 0;
    return n->ReadText(out, size);
}

// On failure out keeps its old value, where ReadText empties its buffer first.
int CIniParser::operator>>(int& out) {
    const KeyVals* n = impl_->doc.CursorNode();
    if (!ReadableNode(n)) return 0;
    return *n >> out;
}

int CIniParser::operator<<(const char* value) { return impl_->doc.StoreText(value ? value : ""); }

// The number is stored as decimal text; -2147483648 needs 12 of the 16 bytes with its terminator.
int CIniParser::operator<<(int value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", value);
    return impl_->doc.StoreText(buf);
}
