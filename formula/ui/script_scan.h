// The colouring rules of the formula text control: comments, quoted strings, numbers and two
// lists of known words, and which part of the text an edit makes it colour again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace formula {

enum EScriptStyle { kStyleWords1 = 0, kStyleWords2, kStyleComment, kStyleNumber, kStyleString, kStylePlain };

struct SScriptToken {
  size_t start, length;
  int style;
  const char* respell;  // the list's spelling (same length) where the text differs; else null
};

struct SStyleRun {
  size_t start, length;
  int style;
};

class CScriptRules {
 public:
  CScriptRules();

  void SetCaseSensitive(bool on) { caseSensitive_ = on; }
  bool CaseSensitive() const { return caseSensitive_; }
  void SetRespell(bool on) { respell_ = on; }
  // A comment starts at `first`, directly followed by `second` unless that is 0.
  void SetCommentStart(char first, char second) { comment_[0] = first, comment_[1] = second; }
  // A word of list 1 that turns the rest of its line into a comment.
  void SetCommentWord(const char* word) { commentWord_ = word ? word : ""; }
  void SetQuoteChars(const char* quotes) { quotes_ = quotes ? quotes : ""; }
  // Appends words separated by blanks to list 1 or list 2 (lists only grow).
  void AddWords(int list, const char* words);
  // The list as kept: each word with a blank before and after it.
  const std::string& Words(int list) const { return words_[list & 1]; }

  // The tokens of text[0, length) in order.
  void Scan(const char* text, size_t length, std::vector<SScriptToken>& out) const;
  // The same tokens, every word taken as unknown (the benchmark's baseline).
  void Split(const char* text, size_t length, std::vector<SScriptToken>& out) const;

 private:
  struct SSlot {
    uint32_t hash;
    uint32_t offset;  // of the word in its list text
    uint32_t length;
  };
  template <bool kLookup>
  void Run(const char* text, size_t length, std::vector<SScriptToken>& out) const;
  // The word's offset in list `list`, or -1.
  long Find(int list, const char* word, size_t length, uint32_t hash) const;
  void Rehash(int list);

  bool caseSensitive_ = false;
  bool respell_ = true;
  char comment_[2] = {'\x01', 0};
  std::string commentWord_;
  std::string quotes_ = "\"";
  std::string words_[2];
  std::string lowerWords_[2];
  std::vector<SSlot> table_[2];
};

// Runs covering [0, length): each token's style, the plain style between tokens.
std::vector<SStyleRun> StyleRuns(const std::vector<SScriptToken>& tokens, size_t length);

// What the last edit was, from the rich edit's notice before an edit, and which ranges to
// colour again once the edit is done.
class CScriptEditTracker {
 public:
  enum Kind { kNone = 0, kOther = 1, kTyped = 2, kDelete = 3, kBackspace = 4, kCut = 5, kPaste = 6, kPasteAfterCut = 7 };

  // The notice: the message about to edit, its wParam and the range it is about to change.
  void OnProtected(unsigned msg, uintptr_t wParam, long cpMin, long cpMax);
  // After the change, with the selection [s, e]: the ranges [a, b) to colour again.
  // lineStart/lineEnd give the start and the end of the line holding a position.
  std::vector<std::pair<long, long>> OnChange(long s, long e, long textLength, const std::function<long(long)>& lineStart,
                                              const std::function<long(long)>& lineEnd);
  int LastKind() const { return kind_; }

 private:
  int kind_ = kNone;
  int previous_ = kNone;  // the kind of the notice before, kept across changes
  long recStart_ = 0, recEnd_ = 0;
};

}  // namespace formula
