/*
 * Reads XML text into a tree of elements by recursive descent, walks it with a stack of positions
 * and writes it back as text. SetDoc lets the parser fill a local tree and takes that over only
 * when the whole text was accepted. An entry of m_levels pairs a parent element with the index of
 * its current child; FindElem, IntoElem and OutOfElem move this position, while the getters and
 * SetData act on the element it names. The entries are raw pointers into the tree, so no children
 * may be added or removed while they exist.
 */
#include "xmldoc.h"

#include <cstdio>
#include <cstring>

// One forward pass with m_pos as the cursor: a step that succeeds leaves it just behind what it
// accepted. After a false result the parse is given up, since the cursor may then stand inside an
// element.
class CXmlDoc::Parser {
public:
    explicit Parser(const std::string& s) : m_s(s) {}

    bool Document(Node& root, std::string& prolog) {
        SkipMisc(&prolog);
        if (!Element(root, 0)) return false;
        SkipMisc(nullptr);
        // Anything left behind the document element, such as plain text or a second element,
        // leaves m_pos short of the end and refuses the document.
        return m_failed == false && m_pos == m_s.size();
    }

private:
    bool At(const char* token) const { return m_s.compare(m_pos, std::strlen(token), token) == 0; }
    bool Done() const { return m_pos >= m_s.size(); }
    // strchr also matches the terminating zero of its list, so the second test keeps a zero byte
    // in the text from counting as a blank.
    void SkipBlanks() {
        while (!Done() && std::strchr(" \t\r\n", m_s[m_pos]) && m_s[m_pos]) ++m_pos;
    }
    bool SkipPast(const char* token) {
        size_t at = m_s.find(token, m_pos);
        if (at == std::string::npos) return m_failed = true, false;
        m_pos = at + std::strlen(token);
        return true;
    }
    // Declarations, comments and blanks outside the document element.
    void SkipMisc(std::string* prolog) {
        for (;;) {
            SkipBlanks();
            size_t start = m_pos;
            if (At("<?")) {
                if (!SkipPast("?>")) return;
                // The first declaration is kept exactly as written for GetDoc; later ones,
                // comments and a document type are skipped and do not come back on writing.
                if (prolog && prolog->empty()) *prolog = m_s.substr(start, m_pos - start);
            } else if (At("<!--")) {
                // Comments are tested before the general "<!" case, which would match them too and
                // stop at the first '>' inside the comment.
                if (!SkipPast("-->")) return;
            } else if (At("<!")) {
                if (!SkipPast(">")) return;
            } else {
                return;
            }
        }
    }
    static bool NameChar(char c) {
        // Bytes from 0x80 up are accepted undecoded, so UTF-8 names pass.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.' || c == ':' || (c & 0x80);
    }
    bool Name(std::string& out) {
        size_t start = m_pos;
        while (!Done() && NameChar(m_s[m_pos])) ++m_pos;
        out = m_s.substr(start, m_pos - start);
        return !out.empty();
    }
    // Entity references; an unknown one is kept as written.
    std::string Decode(const std::string& raw) {
        std::string out;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != '&') {
                out += raw[i];
                continue;
            }
            size_t end = raw.find(';', i);
            // A ';' more than ten characters on is taken as ordinary text, and the '&' stays a
            // plain character.
            if (end == std::string::npos || end - i > 10) {
                out += raw[i];
                continue;
            }
            std::string ent = raw.substr(i + 1, end - i - 1);
            const char* named[][2] = {{"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"quot", "\""}, {"apos", "'"}};
            bool done = false;
            for (auto& n : named)
                if (ent == n[0]) out += n[1], done = true;
            if (!done && ent.size() > 1 && ent[0] == '#') {
                unsigned long v = 0;
                bool hex = ent[1] == 'x' || ent[1] == 'X';
                const char* digits = ent.c_str() + (hex ? 2 : 1);
                char* stop = nullptr;
                v = std::strtoul(digits, &stop, hex ? 16 : 10);
                // Only codes 1 to 127 are decoded, as they fit one byte in ASCII and UTF-8:
                // "&#65;" and "&#x41;" both give 'A', while "&#233;" stays as written.
                if (stop && *stop == '\0' && *digits && v > 0 && v < 0x80) out += static_cast<char>(v), done = true;
            }
            // Jumping to the ';' means a result is not decoded twice: "&amp;lt;" becomes "&lt;",
            // not '<'.
            if (done)
                i = end;
            else
                out += raw[i];
        }
        return out;
    }
    bool Element(Node& parent, int depth) {
        // The document element has depth 0, so 64 nested levels pass and the 65th is refused,
        // which bounds the recursion.
        if (depth >= kMaxDepth || !At("<")) return false;
        ++m_pos;
        // The element is built locally and moved into its parent once its end is reached, so a
        // half-read element is not attached.
        Node node;
        if (!Name(node.name)) return false;
        for (;;) {
            SkipBlanks();
            if (Done()) return false;
            if (At("/>")) {
                m_pos += 2;
                parent.children.push_back(std::move(node));
                return true;
            }
            if (At(">")) {
                ++m_pos;
                break;
            }
            std::string attr;
            if (!Name(attr)) return false;
            SkipBlanks();
            if (!At("=")) return false;
            ++m_pos;
            SkipBlanks();
            if (Done() || (m_s[m_pos] != '"' && m_s[m_pos] != '\'')) return false;
            char quote = m_s[m_pos++];
            size_t end = m_s.find(quote, m_pos);
            if (end == std::string::npos) return false;
            // Duplicate names are all kept in document order; GetAttrib returns the first.
            node.attributes.emplace_back(attr, Decode(m_s.substr(m_pos, end - m_pos)));
            m_pos = end + 1;
        }
        // Content: text, child elements, comments, CDATA, then the matching end tag.
        for (;;) {
            if (Done()) return false;
            // The longer tokens come before the plain "<", which would match each of them and be
            // read as a child element.
            if (At("</")) {
                m_pos += 2;
                std::string name;
                if (!Name(name) || name != node.name) return false;
                SkipBlanks();
                if (!At(">")) return false;
                ++m_pos;
                parent.children.push_back(std::move(node));
                return true;
            }
            if (At("<!--")) {
                if (!SkipPast("-->")) return false;
            } else if (At("<![CDATA[")) {
                m_pos += 9;
                size_t end = m_s.find("]]>", m_pos);
                if (end == std::string::npos) return false;
                // CDATA is appended undecoded to the same text as the ordinary runs: "a&lt;"
                // followed by a CDATA section holding "&lt;" gives "a<&lt;".
                node.text += m_s.substr(m_pos, end - m_pos);
                m_pos = end + 3;
            } else if (At("<?")) {
                if (!SkipPast("?>")) return false;
            } else if (At("<")) {
                if (!Element(node, depth + 1)) return false;
            } else {
                size_t end = m_s.find('<', m_pos);
                if (end == std::string::npos) return false;
                node.text += Decode(m_s.substr(m_pos, end - m_pos));
                m_pos = end;
            }
        }
    }

    // A reference, so the text must outlive the parser.
    const std::string& m_s;
    size_t m_pos = 0;
    // SkipMisc returns nothing, so an unclosed declaration or comment after the document element
    // is reported through this flag.
    bool m_failed = false;
};

bool CXmlDoc::SetDoc(const std::string& text) {
    m_root = Node();
    m_prolog.clear();
    m_levels.clear();
    Parser parser(text);
    Node root;
    std::string prolog;
    if (!parser.Document(root, prolog) || root.children.size() != 1) {
        // The bottom level stands before the first child of m_root even after a failure, so
        // searches then run on an empty tree and find nothing.
        m_levels.push_back(Level{&m_root, -1});
        return false;
    }
    m_root = std::move(root);
    m_prolog = prolog;
    m_levels.push_back(Level{&m_root, -1});
    return true;
}

CXmlDoc::Node* CXmlDoc::Current() const {
    if (m_levels.empty()) return nullptr;
    const Level& l = m_levels.back();
    if (l.current < 0 || l.current >= static_cast<int>(l.parent->children.size())) return nullptr;
    return &l.parent->children[static_cast<size_t>(l.current)];
}

// The search starts behind the current element and leaves the position alone when nothing matches.
// With siblings A, B, A and the first A current, a search for A moves to index 2; a search for B
// then fails and index 2 stays current until ResetMainPos.
bool CXmlDoc::FindElem(const std::string& name) {
    if (m_levels.empty()) m_levels.push_back(Level{&m_root, -1});
    Level& l = m_levels.back();
    for (int i = l.current + 1; i < static_cast<int>(l.parent->children.size()); ++i) {
        if (name.empty() || l.parent->children[static_cast<size_t>(i)].name == name) {
            l.current = i;
            return true;
        }
    }
    return false;
}

bool CXmlDoc::IntoElem() {
    Node* n = Current();
    if (!n) return false;
    // The new level starts before its first child, so there is no current element until FindElem
    // succeeds.
    m_levels.push_back(Level{n, -1});
    return true;
}

bool CXmlDoc::OutOfElem() {
    if (m_levels.size() <= 1) return false;
    // The level below kept its index, so the element that was entered is current again. The bottom
    // level is not popped.
    m_levels.pop_back();
    return true;
}

void CXmlDoc::ResetMainPos() {
    if (!m_levels.empty()) m_levels.back().current = -1;
}

std::string CXmlDoc::GetTagName() const {
    Node* n = Current();
    return n ? n->name : std::string();
}

std::string CXmlDoc::GetData() const {
    Node* n = Current();
    return n ? n->text : std::string();
}

std::string CXmlDoc::GetAttrib(const std::string& name) const {
    Node* n = Current();
    if (!n) return std::string();
    for (const auto& a : n->attributes)
        if (a.first == name) return a.second;
    return std::string();
}

bool CXmlDoc::SetData(const std::string& text) {
    Node* n = Current();
    // Write leaves out the text of an element with children, so text set on one would be lost on
    // saving.
    if (!n || !n->children.empty()) return false;
    n->text = text;
    return true;
}

namespace {
std::string Escape(const std::string& s, bool attribute) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        // Write puts attribute values in double quotes whatever the source used, so a double quote
        // needs escaping there and an apostrophe does not.
        case '"': out += attribute ? "&quot;" : "\""; break;
        default: out += c;
        }
    }
    return out;
}
}  // namespace

void CXmlDoc::Write(const Node& n, std::string& out) {
    out += "<" + n.name;
    for (const auto& a : n.attributes) out += " " + a.first + "=\"" + Escape(a.second, true) + "\"";
    if (n.children.empty() && n.text.empty()) {
        out += "/>";
        return;
    }
    out += ">";
    // Line breaks are added between children but not around the text of a leaf, where they would
    // be read back as part of its data. Those between children land in the parent's text on the
    // next read and are not written again, so they do not pile up.
    if (!n.children.empty()) {
        out += "\r\n";
        for (const Node& c : n.children) {
            Write(c, out);
            out += "\r\n";
        }
    } else {
        out += Escape(n.text, false);
    }
    out += "</" + n.name + ">";
}

std::string CXmlDoc::GetDoc() const {
    std::string out = m_prolog.empty() ? std::string("<?xml version=\"1.0\"?>") : m_prolog;
    out += "\r\n";
    for (const Node& c : m_root.children) {
        Write(c, out);
        out += "\r\n";
    }
    return out;
}

bool CXmlDoc::Save(const std::string& path) const {
    // Binary mode keeps the "\r\n" that Write and GetDoc produce from becoming "\r\r\n" on
    // Windows.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    std::string doc = GetDoc();
    bool ok = std::fwrite(doc.data(), 1, doc.size(), f) == doc.size();
    // fclose stands first so the file is closed even after a short write, and its result counts
    // because buffered data may fail only then.
    return std::fclose(f) == 0 && ok;
}
