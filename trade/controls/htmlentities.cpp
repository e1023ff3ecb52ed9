/*
 * Copies the text to a new string one whole character at a time, putting an entity where a
 * character's bytes equal one of the ten encoded vowels.
 */
#include "htmlentities.h"

namespace trade {

const wchar_t kAccentedVowels[10] = {0xE0, 0xE1, 0xE8, 0xE9, 0xEC, 0xED, 0xF2, 0xF3, 0xF9, 0xFA};

namespace {

// Same order as kAccentedVowels: one index serves both.
const char* const kEntities[10] = {"&agrave;", "&aacute;", "&egrave;", "&eacute;", "&igrave;",
                                   "&iacute;", "&ograve;", "&oacute;", "&ugrave;", "&uacute;"};

}  // namespace

std::string FixAccentEntities(const std::string& text, const std::string encoded[10], bool (*isLeadByte)(unsigned char)) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // A lead byte that ends the text counts as one byte, so len stays inside it.
        const size_t len = isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        bool replaced = false;
        for (int v = 0; v < 10 && !replaced; ++v) {
            if (encoded[v].size() != len || text.compare(i, len, encoded[v]) != 0) continue;
            out += kEntities[v];
            replaced = true;
        }
        if (!replaced) out.append(text, i, len);
        i += len;
    }
    return out;
}

}  // namespace trade
