/*
 * Rewrites an HTML text by one pass from left to right, copying only what it recognises.
 * SanitizeBulletinHtml finds each "<", copies the text before it unchanged, and then decides
 * whether the markup is dropped, dropped with its content, reduced to its tag, or written anew.
 * TagEnd and FindEndTag find where a piece of markup stops, and ReadAttributes splits a start tag
 * into name and value pairs. The kept-tag and kept-attribute lists decide what comes back out,
 * with SafeHref and SafeStyle as extra checks on two attributes. The functions share no changing
 * state.
 */
#include "htmlsanitizer.h"

#include <cstring>
#include <vector>

namespace trade {

namespace {

// Works on ASCII letters alone and ignores the locale, so bytes from 0x80 up come back unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }

// The list must end with nullptr, which stops the loop. The comparison is exact, so callers pass
// names already in lower case.
bool InList(const std::string& name, const char* const* list) {
    for (; *list; ++list)
        if (name == *list) return true;
    return false;
}

// Shown with their content removed.
const char* const kDropWithContent[] = {"script", "style", "iframe", "xmp", "noembed", "noframes", nullptr};
// Formatting markup that stays; every other element loses its tag (its text stays).
const char* const kKeptTags[] = {
    "html", "head", "body", "title", "p", "br", "hr", "b", "i", "u", "s", "strike", "strong", "em", "font", "span",
    "div", "center", "small", "big", "sub", "sup", "tt", "code", "pre", "blockquote", "q", "cite", "abbr", "address",
    "ins", "del", "h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol", "li", "dl", "dt", "dd", "table", "caption", "thead",
    "tbody", "tfoot", "tr", "td", "th", "col", "colgroup", "a", "nobr", "wbr", "label", "section", "article", nullptr};
// Attributes that stay (after their checks); every other one goes, event handlers included.
const char* const kKeptAttributes[] = {
    "align", "valign", "bgcolor", "color", "face", "size", "width", "height", "border", "cellpadding", "cellspacing",
    "colspan", "rowspan", "nowrap", "class", "id", "title", "name", "dir", "lang", "span", "start", "type", "clear",
    "noshade", "summary", "scope", "headers", "compact", "value", "href", "target", "style", nullptr};

// The case-insensitive position of "</name" at or after from, or npos.
size_t FindEndTag(const std::string& s, size_t from, const std::string& name) {
    for (size_t i = s.find("</", from); i != std::string::npos; i = s.find("</", i + 2)) {
        size_t k = 0;
        while (k < name.size() && i + 2 + k < s.size() && Lower(s[i + 2 + k]) == name[k]) ++k;
        // The name must not run on into a letter or digit, so "</scripts>" does not close "script"
        // while "</script >" does. A name that reaches the end of the text also counts; the caller
        // then finds no ">" and drops the rest.
        if (k == name.size() && (i + 2 + k >= s.size() || (!IsAlpha(s[i + 2 + k]) && !IsDigit(s[i + 2 + k]))))
            return i;
    }
    return std::string::npos;
}

// The end of the tag that starts at from ('>' position), quotes respected; npos when unclosed.
size_t TagEnd(const std::string& s, size_t from) {
    // Holds the open quote character, or 0 outside quotes. In title="a>b"> the first ">" is
    // skipped and the second one is returned; a ' inside "..." is plain text.
    char quote = 0;
    for (size_t i = from; i < s.size(); ++i) {
        const char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string::npos;
}

// Stands for a character reference that could be any character.
const char kUnknownCharacter = '\x01';

// The value as a browser would read it for its address scheme: numeric character references
// to ASCII and "&amp;" decoded, any other reference marked unknown, blanks and control
// characters dropped, lower case.
std::string SchemeView(const std::string& v) {
    // The result serves only for judging the address. The attribute itself is written from the
    // original value.
    std::string out;
    for (size_t i = 0; i < v.size(); ++i) {
        char c = v[i];
        if (c == '&' && v.compare(i, 5, "&amp;") == 0) {
            out += '&';
            // Skips the four characters after "&"; the loop's own step skips the fifth.
            i += 4;
            continue;
        }
        if (c == '&' && i + 1 < v.size() && v[i + 1] == '#') {
            size_t j = i + 2;
            const bool hex = j < v.size() && (v[j] == 'x' || v[j] == 'X');
            if (hex) ++j;
            unsigned long code = 0;
            // Reads at most 12 digits. "&#x3A;" gives 3 * 16 + 10 = 58, which is ":", so a colon
            // written as a reference is still seen as a colon.
            for (size_t digits = 0; j < v.size() && digits < 12; ++j, ++digits) {
                const char d = Lower(v[j]);
                if (IsDigit(d)) code = code * (hex ? 16 : 10) + static_cast<unsigned long>(d - '0');
                else if (hex && d >= 'a' && d <= 'f') code = code * 16 + static_cast<unsigned long>(d - 'a' + 10);
                else break;
            }
            if (j < v.size() && v[j] == ';') ++j;
            // The final ";" is optional, so j stands just after the reference with or without it.
            // One is taken off because the loop adds it again.
            i = j - 1;
            if (code == 0 || code >= 0x80) {
                out += kUnknownCharacter;
                continue;
            }
            c = static_cast<char>(code);
        } else if (c == '&') {
            out += kUnknownCharacter;  // &colon; &Tab; ... may spell a scheme
            continue;
        }
        // The cast matters where char is signed: GBK bytes would be negative there and would be
        // dropped as control characters. Dropping real control characters also means that
        // kUnknownCharacter in the result can come only from a reference. "Java Script:" becomes
        // "javascript:".
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) continue;
        out += Lower(c);
    }
    return out;
}

// Only web, mail and page-relative addresses: no scripting or inline-data scheme.
bool SafeHref(const std::string& value) {
    if (value.find_first_of("<>\"") != std::string::npos) return false;
    const std::string v = SchemeView(value);
    // A scheme can stand only before the first "/", "?" or "#", so later text is not judged. In
    // "list?a=1&b=2" the "&" turns into the unknown mark, but the head is just "list" and the link
    // stays.
    const std::string head = v.substr(0, v.find_first_of("/?#"));
    if (head.find(kUnknownCharacter) != std::string::npos) return false;
    const size_t colon = head.find(':');
    if (colon == std::string::npos) return true;  // relative to the page
    const std::string scheme = head.substr(0, colon);
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

// Inline CSS that can fetch or run something: url(), expression(), imports, behaviours, and
// escapes or references that could spell them.
bool SafeStyle(const std::string& value) {
    std::string v;
    for (char c : value) v += Lower(c);
    // One match rejects the whole style; nothing is cut out of it. "(" covers every CSS function,
    // so "color:rgb(1,2,3)" goes as well, while "color:red" stays. A GBK trail byte can equal "\"
    // or "@", so a style with such a character may be dropped too.
    for (const char* bad : {"(", "\\", "&", "@", "<", ">", "\"", "behavior", "binding", "/*"})
        if (v.find(bad) != std::string::npos) return false;
    return true;
}

// "&" is left alone because the value is still in source form: "&amp;" would otherwise become
// "&amp;amp;". Escaping the double quote lets the caller put the value between double quotes,
// whatever quoting the source used.
void AppendEscaped(std::string& out, const std::string& value) {
    for (char c : value) {
        if (c == '"') out += "&quot;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
}

// Tells an attribute without a value, such as nowrap, from one with an empty value; the two are
// written back differently.
struct SAttribute {
    std::string name;  // lower case
    std::string value;
    bool hasValue = false;
};

// The attributes between from and end (the tag's '>'); a trailing "/" is noted.
void ReadAttributes(const std::string& s, size_t from, size_t end, std::vector<SAttribute>& attrs, bool& selfClosing) {
    size_t i = from;
    selfClosing = false;
    while (i < end) {
        if (IsSpace(s[i])) {
            ++i;
            continue;
        }
        if (s[i] == '/') {
            // Holds only if no attribute follows, since each attribute found resets it: "<br />"
            // is self-closing, "<br / class=x>" is not.
            selfClosing = true;
            ++i;
            continue;
        }
        SAttribute a;
        while (i < end && !IsSpace(s[i]) && s[i] != '=' && s[i] != '/' ) a.name += Lower(s[i++]);
        if (a.name.empty()) {  // a stray "=": skip it
            ++i;
            continue;
        }
        selfClosing = false;
        // Looks ahead past blanks with j and leaves i in place until "=" is found. In "nowrap
        // width=5" the blank is followed by "w", so nowrap gets no value and width is read next.
        size_t j = i;
        while (j < end && IsSpace(s[j])) ++j;
        if (j < end && s[j] == '=') {
            ++j;
            while (j < end && IsSpace(s[j])) ++j;
            a.hasValue = true;
            if (j < end && (s[j] == '"' || s[j] == '\'')) {
                const char q = s[j++];
                const size_t close = s.find(q, j);
                // Keeps the value inside this tag: a closing quote that is missing or lies beyond
                // end is replaced by end.
                const size_t stop = close == std::string::npos || close > end ? end : close;
                a.value = s.substr(j, stop - j);
                j = stop < end ? stop + 1 : end;
            } else {
                // Only a blank or the end of the tag stops an unquoted value, so href=a/b keeps
                // its slash, and a "/" just before ">" belongs to the value.
                const size_t start = j;
                while (j < end && !IsSpace(s[j])) ++j;
                a.value = s.substr(start, j - start);
            }
            i = j;
        }
        attrs.push_back(std::move(a));
    }
}

// A name may hold stray quotes or other signs, because ReadAttributes stops only at blanks, "="
// and "/". Such names, and empty ones, are refused here.
bool ValidAttributeName(const std::string& n) {
    for (char c : n)
        if (!IsAlpha(c) && !IsDigit(c) && c != '-' && c != '_') return false;
    return !n.empty();
}

}  // namespace

// Each turn of the loop moves i past one piece of markup or one literal "<". Where an end cannot
// be found, the loop stops and the remaining input is left out, so a cut-off text loses its tail
// instead of passing unread markup.
std::string SanitizeBulletinHtml(const std::string& html) {
    const std::string& s = html;
    std::string out;
    out.reserve(s.size());
    std::vector<SAttribute> attrs;
    size_t i = 0;
    while (i < s.size()) {
        const size_t lt = s.find('<', i);
        if (lt == std::string::npos) {
            out.append(s, i, std::string::npos);
            break;
        }
        out.append(s, i, lt - i);
        i = lt;
        if (s.compare(i, 4, "<!--") == 0) {  // comments (conditional ones included) go
            const size_t close = s.find("-->", i + 4);
            // Comments are handled before TagEnd because they may hold ">" and unpaired quotes.
            // Without "-->" everything after the opening goes.
            i = close == std::string::npos ? s.size() : close + 3;
            continue;
        }
        const bool endTag = i + 1 < s.size() && s[i + 1] == '/';
        const size_t nameStart = i + (endTag ? 2 : 1);
        const bool declaration = nameStart < s.size() && (s[nameStart] == '!' || s[nameStart] == '?');
        // "a < b" becomes "a &lt; b". Only the "<" is used up; the next character is looked at as
        // ordinary text.
        if (!declaration && (nameStart >= s.size() || !IsAlpha(s[nameStart]))) {
            out += "&lt;";  // a "<" that starts no tag is text
            ++i;
            continue;
        }
        const size_t end = TagEnd(s, nameStart);
        if (end == std::string::npos) break;  // an unclosed tag: the rest goes
        if (declaration) {
            i = end + 1;
            continue;
        }
        size_t n = nameStart;
        std::string name;
        while (n < end && (IsAlpha(s[n]) || IsDigit(s[n]))) name += Lower(s[n++]);
        // From here i stands after the tag, so every continue below drops the tag unless something
        // was written first.
        i = end + 1;
        if (!endTag && InList(name, kDropWithContent)) {
            // The content is skipped without being parsed, so tags inside it have no effect. Only
            // an end tag of the same name ends it.
            const size_t close = FindEndTag(s, i, name);
            if (close == std::string::npos) break;
            const size_t closeEnd = TagEnd(s, close + 2);
            if (closeEnd == std::string::npos) break;
            i = closeEnd + 1;
            continue;
        }
        if (name == "img" && !endTag) {
            attrs.clear();
            bool selfClosing = false;
            ReadAttributes(s, n, end, attrs, selfClosing);
            // The alt value leaves its quotes and becomes page text, so it is escaped to keep a
            // "<" in it from starting a tag.
            for (const SAttribute& a : attrs)
                if (a.name == "alt") AppendEscaped(out, a.value);
            continue;
        }
        // The name stops at the first character that is no letter or digit, so "<o:p>" is looked
        // up as "o" and dropped.
        if (!InList(name, kKeptTags)) continue;
        if (endTag) {
            // End tags are built from the name alone; anything else inside them is lost.
            out += "</" + name + ">";
            continue;
        }
        attrs.clear();
        bool selfClosing = false;
        ReadAttributes(s, n, end, attrs, selfClosing);
        out += "<" + name;
        for (const SAttribute& a : attrs) {
            if (!ValidAttributeName(a.name) || !InList(a.name, kKeptAttributes)) continue;
            // A refused attribute goes alone; the element and its text stay.
            if (a.name == "href" && (name != "a" || !SafeHref(a.value))) continue;
            if (a.name == "style" && !SafeStyle(a.value)) continue;
            out += " " + a.name;
            if (a.hasValue) {
                out += "=\"";
                AppendEscaped(out, a.value);
                out += "\"";
            }
        }
        out += selfClosing ? " />" : ">";
    }
    return out;
}

}  // namespace trade
