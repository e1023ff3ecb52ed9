/*
 * Splits formula text into coloured tokens and works out what to colour again after an edit.
 * AddWords fills a word list and rebuilds its hash table, which Run searches for each word it
 * meets; StyleRuns then fills the gaps between tokens with the plain style. Apart from that, the
 * edit tracker pairs the notice before an edit with the change after it, so OnProtected has to
 * come before the OnChange it describes.
 */
#include "script_scan.h"

#include <algorithm>
#include <cstring>

#include "gbk_case.h"

namespace formula {

namespace {

inline unsigned char LowerByte(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; }
inline bool IsLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
inline bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// This is the FNV-1a step over the lower-cased byte, so "close" and "CLOSE" hash alike.
// Case-sensitive searches use the same hash and leave the difference to the byte comparison.
inline uint32_t HashStep(uint32_t h, unsigned char c) { return (h ^ LowerByte(c)) * 16777619u; }
constexpr uint32_t kHashSeed = 2166136261u;

// The end of the decimal number starting at text[i] (a digit): digits, an optional fraction
// and an optional exponent that has digits, as the standard conversion reads them.
size_t NumberEnd(const char* text, size_t i, size_t n) {
  while (i < n && IsDigit(static_cast<unsigned char>(text[i]))) ++i;
  // The point belongs to the number even with no digit after it, so "5." is one token.
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && IsDigit(static_cast<unsigned char>(text[i]))) ++i;
  }
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    // j looks ahead and i moves only once a digit is found. "1.5e3" is one number, but in "1e+x"
    // the number is just "1" and the "e" starts a word.
    size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < n && IsDigit(static_cast<unsigned char>(text[j]))) {
      while (j < n && IsDigit(static_cast<unsigned char>(text[j]))) ++j;
      i = j;
    }
  }
  return i;
}

size_t LineEndFrom(const char* text, size_t i, size_t n) {
  while (i < n && !IsLineEnd(text[i])) ++i;
  return i;
}

bool EqualsIgnoringCase(const char* a, size_t n, const std::string& b) {
  if (n != b.size()) return false;
  for (size_t i = 0; i < n; ++i)
    if (LowerByte(static_cast<unsigned char>(a[i])) != LowerByte(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

CScriptRules::CScriptRules() {
  // Find masks with size - 1 and stops at an empty slot, so the tables need a power-of-two size
  // and free slots even before a word is added.
  for (int list = 0; list < 2; ++list) table_[list].assign(16, SSlot{0, 0, 0});
}

void CScriptRules::AddWords(int list, const char* words) {
  list &= 1;
  if (words == nullptr) return;
  // Kept as " W1 W2 ... ": one blank before and after every word.
  std::string& w = words_[list];
  if (w.empty()) w = " ";
  const char* p = words;
  while (*p) {
    while (*p == ' ') ++p;
    const char* b = p;
    while (*p && *p != ' ') ++p;
    if (p > b) {
      w.append(b, static_cast<size_t>(p - b));
      w += ' ';
    }
  }
  // Lower-casing keeps every byte's position, so one slot offset serves both the spelling as given
  // and the lower-case copy.
  lowerWords_[list] = w;
  GbkToLower(lowerWords_[list]);
  Rehash(list);
}

void CScriptRules::Rehash(int list) {
  const std::string& w = words_[list];
  size_t count = 0;
  // The blanks number one more than the words. Ten words give 11 blanks and a table of 32, so at
  // least half of the slots stay empty and a search always reaches an end.
  for (char c : w) count += c == ' ';
  size_t size = 16;
  while (size < count * 2) size <<= 1;
  std::vector<SSlot>& table = table_[list];
  table.assign(size, SSlot{0, 0, 0});
  size_t i = 1;
  while (i < w.size()) {
    const size_t end = w.find(' ', i);
    if (end == std::string::npos) break;
    if (end > i) {
      uint32_t h = kHashSeed;
      for (size_t k = i; k < end; ++k) h = HashStep(h, static_cast<unsigned char>(w[k]));
      // On a collision the word takes the next free slot, wrapping around. Words that differ only
      // in case share a chain in the order they were added, so a search that ignores case returns
      // the first one's spelling.
      size_t at = h & (size - 1);
      while (table[at].length != 0) at = (at + 1) & (size - 1);
      table[at] = SSlot{h, static_cast<uint32_t>(i), static_cast<uint32_t>(end - i)};
    }
    i = end + 1;
  }
}

long CScriptRules::Find(int list, const char* word, size_t length, uint32_t hash) const {
  const std::vector<SSlot>& table = table_[list];
  const size_t mask = table.size() - 1;
  for (size_t at = hash & mask; table[at].length != 0; at = (at + 1) & mask) {
    const SSlot& s = table[at];
    // The stored hash and length rule out most slots before bytes are compared; length 0 marks an
    // empty slot, which ends the search.
    if (s.hash != hash || s.length != length) continue;
    if (caseSensitive_) {
      if (std::memcmp(words_[list].data() + s.offset, word, length) == 0) return s.offset;
    } else {
      const char* lw = lowerWords_[list].data() + s.offset;
      size_t k = 0;
      while (k < length && LowerByte(static_cast<unsigned char>(word[k])) == static_cast<unsigned char>(lw[k])) ++k;
      if (k == length) return s.offset;
    }
  }
  return -1;
}

// With kLookup false the hashing and searching are compiled out. Words are then passed over
// without a token, and a comment word no longer takes the rest of its line.
template <bool kLookup>
void CScriptRules::Run(const char* text, size_t n, std::vector<SScriptToken>& out) const {
  out.clear();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // The comment test comes before the quote test, so a character set for both starts a comment.
    // The token stops before the line end.
    if (text[i] == comment_[0] && (comment_[1] == 0 || (i + 1 < n && text[i + 1] == comment_[1]))) {
      const size_t end = LineEndFrom(text, i, n);
      out.push_back({i, end - i, kStyleComment, nullptr});
      i = end;
    } else if (c != 0 && quotes_.find(static_cast<char>(c)) != std::string::npos) {
      size_t j = i + 1;
      while (j < n && text[j] != text[i] && !IsLineEnd(text[j])) ++j;
      // The string closes with the same character that opened it, which belongs to the token;
      // without one, the string ends at the line end.
      if (j < n && text[j] == text[i]) ++j;
      out.push_back({i, j - i, kStyleString, nullptr});
      i = j;
    } else if (IsDigit(c)) {
      const size_t end = NumberEnd(text, i, n);
      out.push_back({i, end - i, kStyleNumber, nullptr});
      i = end;
    } else if (IsLetter(c)) {
      size_t j = i;
      uint32_t h = kHashSeed;
      while (j < n && (IsLetter(static_cast<unsigned char>(text[j])) || IsDigit(static_cast<unsigned char>(text[j])))) {
        if (kLookup) h = HashStep(h, static_cast<unsigned char>(text[j]));
        ++j;
      }
      const size_t len = j - i;
      if (kLookup) {
        // List 1 is searched first, so a word in both lists takes its style. A word in neither
        // gets no token and is left plain.
        for (int list = 0; list < 2; ++list) {
          const long at = Find(list, text + i, len, h);
          if (at < 0) continue;
          const char* spelling = words_[list].data() + at;
          // The pointer goes into the list's own text, so tokens must be used before AddWords
          // changes that list. For "close" against a listed "CLOSE" it points at "CLOSE"; an equal
          // spelling gives null.
          const char* respell = !caseSensitive_ && respell_ && std::memcmp(spelling, text + i, len) != 0 ? spelling : nullptr;
          // The comment word works only when it is also in list 1, because this test is reached
          // after a match there.
          if (list == 0 && !commentWord_.empty() && EqualsIgnoringCase(text + i, len, commentWord_)) {
            // The word and the rest of its line are two tokens: a respelling covers the word
            // alone (the list holds only the word's letters).
            const size_t end = LineEndFrom(text, j, n);
            out.push_back({i, len, kStyleComment, respell});
            if (end > j) out.push_back({j, end - j, kStyleComment, nullptr});
            j = end;
          } else {
            out.push_back({i, len, list == 0 ? kStyleWords1 : kStyleWords2, respell});
          }
          break;
        }
      }
      i = j;
    } else {
      // A double-byte character is skipped whole: its second byte may look like a letter.
      i += GbkLeadByte(c) && i + 1 < n ? 2 : 1;
    }
  }
}

void CScriptRules::Scan(const char* text, size_t length, std::vector<SScriptToken>& out) const { Run<true>(text, length, out); }
void CScriptRules::Split(const char* text, size_t length, std::vector<SScriptToken>& out) const { Run<false>(text, length, out); }

std::vector<SStyleRun> StyleRuns(const std::vector<SScriptToken>& tokens, size_t length) {
  std::vector<SStyleRun> runs;
  size_t at = 0;
  for (const SScriptToken& t : tokens) {
    // Tokens must be in order and must not overlap. Comment tokens at 2..5 and 5..9 in a text of
    // 12 give plain 0..2, comment 2..9 and plain 9..12.
    if (t.start > at) runs.push_back({at, t.start - at, kStylePlain});
    if (!runs.empty() && t.start == at && runs.back().style == t.style)
      runs.back().length += t.length;  // one run for a comment word and the rest of its line
    else
      runs.push_back({t.start, t.length, t.style});
    at = t.start + t.length;
  }
  if (at < length) runs.push_back({at, length - at, kStylePlain});
  return runs;
}

// ---- edit tracking -------------------------------------------------------------------------

namespace {
// The window messages a rich edit names in its notice before an edit.
constexpr unsigned kWmKeyDown = 0x0100, kWmChar = 0x0102, kWmCut = 0x0300, kWmPaste = 0x0302;
constexpr unsigned kEmReplaceSel = 0x00C2, kEmSetCharFormat = 0x0400 + 68;
constexpr uintptr_t kVkBack = 0x08, kVkDelete = 0x2E;
}  // namespace

// Classifies the coming edit by its message and keeps its range, since the positions it replaces
// can no longer be asked for after the change. A cut directly followed by a paste is one move; a
// second paste counts as an ordinary one.
void CScriptEditTracker::OnProtected(unsigned msg, uintptr_t wParam, long cpMin, long cpMax) {
  int kind = kOther;
  if (msg == kWmCut) kind = kCut;
  else if (msg == kWmPaste) kind = previous_ == kCut ? kPasteAfterCut : kPaste;
  else if (msg == kWmChar || msg == kEmReplaceSel) kind = kTyped;
  else if (msg == kWmKeyDown) kind = wParam == kVkBack ? kBackspace : wParam == kVkDelete ? kDelete : kOther;
  // A paste after a cut keeps the cut's range: the line it left must be coloured again too.
  if (msg != kEmSetCharFormat && kind != kPasteAfterCut) {
    recStart_ = cpMin;
    recEnd_ = cpMax;
  }
  kind_ = previous_ = kind;
}

std::vector<std::pair<long, long>> CScriptEditTracker::OnChange(long s, long e, long textLength,
                                                                const std::function<long(long)>& lineStart,
                                                                const std::function<long(long)>& lineEnd) {
  auto clamp = [textLength](long p) { return std::max(0L, std::min(p, textLength)); };
  auto lines = [&](long x, long y) {
    x = clamp(std::min(x, y));
    y = clamp(std::max(x, y));
    return std::make_pair(lineStart(x), lineEnd(y));
  };
  if (s > e) std::swap(s, e);
  if (kind_ == kPasteAfterCut && s == e) kind_ = kPaste;
  std::vector<std::pair<long, long>> ranges;
  switch (kind_) {
    case kNone:
    case kDelete:
    case kBackspace:
    case kCut:
      ranges.push_back(lines(s, e));
      break;
    case kTyped:
    case kPaste:
      // The selection after the edit shows only where it ended, so the start comes from the
      // notice. Text of 30 characters pasted at 10 with the caret at 40 colours the lines from 10
      // to 40.
      ranges.push_back(lines(recStart_, e));
      break;
    case kPasteAfterCut: {
      ranges.push_back(lines(s, e));
      // The second range is the single line that the cut left, found from the recorded start when
      // that lies before the selection, otherwise from the recorded end.
      const long p = recStart_ < s ? recStart_ : recEnd_;
      ranges.push_back(lines(p, p));
      break;
    }
    default:
      // An edit of another kind, such as one from a different key, may have changed text anywhere,
      // so the whole text is coloured.
      ranges.push_back({0, textLength});
      break;
  }
  // The kind serves one change; previous_ stays, so that a paste can still be recognised as
  // following a cut.
  kind_ = kNone;
  return ranges;
}

}  // namespace formula
