// The accent fix of HTML texts handed to the HTML control: the ten accented Latin vowels
// become their entities. The text is walked character by character in its double-byte code
// page, so a trail byte that happens to equal an accented letter of another code page stays.
#pragma once
#include <string>

namespace trade {

// The vowels à á è é ì í ò ó ù ú, in this order, as UTF-16 characters.
extern const wchar_t kAccentedVowels[10];

// encoded[i]: kAccentedVowels[i] in the text's code page ("" when it has none); isLeadByte
// tells the code page's lead bytes.
std::string FixAccentEntities(const std::string& text, const std::string encoded[10], bool (*isLeadByte)(unsigned char));

}  // namespace trade
