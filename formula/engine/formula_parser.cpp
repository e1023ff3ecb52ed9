// Parser state, the two passes, tokens and their values, the name lookup and the error text.
#include "formula_parser.h"

#include <cstdio>
#include <cstring>

#include "formula_store.h"
#include "invalidvalue.h"
#include "series_pool.h"

namespace formula {

namespace {

// One sink serves all parsers of the library. While it is null, WriteLog drops its lines.
CompileLogSink g_logSink = nullptr;
// Handed back to the sink unchanged, so what it points to has to live as long as the sink is set.
void* g_logContext = nullptr;

// The length is tested first, so memcmp does not read past the end of the text.
bool StartsWith(const std::string& s, size_t at, const char* prefix, size_t length) {
  return at + length <= s.size() && std::memcmp(s.data() + at, prefix, length) == 0;
}

}  // namespace

void SetCompileLogSink(CompileLogSink sink, void* context) {
  g_logSink = sink;
  g_logContext = context;
}

// The lexer calls this from inside NextToken. Only the token code goes back through it; the
// details stay in lookup_, where Lex picks them up.
int CFormulaScanner::ClassifyName(const char* text, int length, bool dotted) {
  return parser_->LookupName(text, length, dotted);
}

CKPPar_NoPrint::CKPPar_NoPrint() : lexer_(this), store_(&TheFormulaStore()) {}

// Gives the parser's series back, so values that point to them end here. CallFormula therefore
// copies the chosen output before its nested parser goes.
CKPPar_NoPrint::~CKPPar_NoPrint() { ResetState(false, false); }

std::unique_ptr<CKPPar_NoPrint> CKPPar_NoPrint::NewNested() const { return std::make_unique<CKPPar_NoPrint>(); }

// A CKPPar nests parsers of its own class, so called formulas run in the same kind of parser as
// the caller.
std::unique_ptr<CKPPar_NoPrint> CKPPar::NewNested() const { return std::make_unique<CKPPar>(); }

// Returns the parser to its empty state. Load keeps the outside values through it, because they
// may be set before the text is loaded.
void CKPPar_NoPrint::ResetState(bool keepOutside, bool keepError) {
  lexer_.Reset();
  // Each array is given back with the length it was taken with, which is why release_ stores both.
  for (const auto& s : release_) GiveSeries(s.first, s.second);
  release_.clear();
  prepared_.clear();
  params_.clear();
  temps_.clear();
  outputs_.clear();
  numbers_.clear();
  arguments_.clear();
  symbols_.clear();
  symbolIndex_.clear();
  refs_.clear();
  // Symbols and string values point into this pool, so it is emptied together with them.
  pool_.clear();
  if (!keepOutside) outside_.clear();
  barCount_ = 0;
  formula_ = nullptr;
  evaluate_ = false;
  display_[0] = '\0';
  if (!keepError) error_[0] = '\0';
  cursor_ = tokenStart_ = 0;
  inComment_ = false;
  lookup_ = SParseValue{};
  currentText_.clear();
}

void CKPPar_NoPrint::ResetIt() { ResetState(false, false); }

bool CKPPar_NoPrint::Load(const SFormulaRec* record) {
  ResetState(true, !Printing());
  if (record == nullptr) {
    SetError("公式内容空，无法分析!");
    return false;
  }
  formula_ = record;
  // The parameter declarations go directly in front of the body, so the grammar reads both as one
  // text. The field may be full and without a terminator, hence strnlen.
  prepared_.assign(record->paramDecl, strnlen(record->paramDecl, sizeof record->paramDecl));
  prepared_ += record->textA.c_str();
  // Names and keywords reach the parser in lower case, and the words compared in LookupName and
  // ArrangeTradingOutputs are written that way.
  CFormulaLexer::LowerCase(prepared_);
  lexer_.SetInput(prepared_.c_str());
  return true;
}

void CKPPar_NoPrint::SetOutsideValue(int position, const SFormulaValue& value) {
  // A parameter text of 500 bytes declares a few dozen parameters at most; a position far
  // beyond is a caller's mistake and must not grow the list without bound.
  if (position < 0 || position >= kMaxOutsidePositions) return;
  // Positions skipped on the way are entered as not set: setting position 3 first leaves 0 to 2
  // marked false.
  if (outside_.size() <= static_cast<size_t>(position)) outside_.resize(static_cast<size_t>(position) + 1, {false, {}});
  outside_[static_cast<size_t>(position)] = {true, value};
}

void CKPPar_NoPrint::SetError(const char* text) { std::snprintf(error_, sizeof error_, "%s", text ? text : ""); }

void CKPPar_NoPrint::WriteLog(const char* line) {
  if (g_logSink != nullptr) g_logSink(g_logContext, line);
}

void CKPPar_NoPrint::SetDisplayText(const char* text) { std::snprintf(display_, sizeof display_, "%s", text); }

bool CKPPar_NoPrint::RunPass() {
  if (formula_ == nullptr) {
    SetError("公式内容空，无法分析!");
    return false;
  }
  if (depth_ == 0) {  // the outermost pass starts the counts of its calls and series
    // A nested parser must leave the counts alone, since its pointers lead to the totals of the
    // outer one.
    ownCalls_ = 0;
    ownFloats_ = 0;
  }
  // The grammar returns 0 when the whole text was accepted.
  return RunFormulaGrammar(*this) == 0;
}

// Returns true when there are outputs. The error is set without line or word because no single
// token is to blame.
bool CKPPar_NoPrint::CheckNoOutputs() {
  if (!outputs_.empty()) return true;
  SetError("公式没有输出");
  if (Printing()) WriteLog(error_);
  return false;
}

bool CKPPar_NoPrint::CompilePass() {
  evaluate_ = false;
  error_[0] = '\0';
  if (!RunPass()) return false;
  return CheckNoOutputs();
}

bool CKPPar_NoPrint::EvaluatePass(int barCount) {
  evaluate_ = true;
  // A negative count becomes 0. Series then still have one element, the marker at the end.
  barCount_ = barCount > 0 ? barCount : 0;
  error_[0] = '\0';
  if (!RunPass() || !CheckNoOutputs()) return false;
  // Done only when the pass succeeded, so the compile pass keeps the outputs in declared order.
  // formula_ is not null here because RunPass refuses that.
  if (formula_->kind == 2) ArrangeTradingOutputs();
  return true;
}

// Leaves exactly four outputs in the order of kWords and drops all others. A formula that declares
// only exitlong ends up with zeros, exitlong, zeros, zeros.
void CKPPar_NoPrint::ArrangeTradingOutputs() {
  static const char* const kWords[4] = {"enterlong", "exitlong", "entershort", "exitshort"};
  std::vector<SFormulaOutput> arranged;
  for (const char* word : kWords) {
    const SFormulaOutput* found = nullptr;
    for (const SFormulaOutput& o : outputs_)
      if (std::strcmp(o.name, word) == 0) found = &o;  // the last declaration wins
    if (found != nullptr) {
      arranged.push_back(*found);
    } else {
      float* zeros = NewSeries();
      for (int i = 0; i < barCount_; ++i) zeros[i] = 0.0f;
      arranged.push_back({"", 0, SeriesValue(zeros)});
    }
  }
  // found points into outputs_, so the list may be replaced only after the loop.
  outputs_ = std::move(arranged);
}

// Takes an array one element longer than the bars, 251 floats for 250 bars, and puts the marker in
// the last. The bars themselves are not initialised; the caller fills them. The array is entered
// in release_ and counted in the shared total.
float* CKPPar_NoPrint::NewSeries() {
  const size_t length = static_cast<size_t>(barCount_) + 1;
  float* s = TakeSeries(length);
  release_.emplace_back(s, length);
  *floats_ += length;
  SetInvalid(s + barCount_);
  return s;
}

// Only checks that the series would fit and sets nothing aside; the total grows in NewSeries. Two
// series over 250 bars need 502 floats. The compile pass takes no arrays, so it always passes.
bool CKPPar_NoPrint::ReserveSeries(int count) {
  if (!evaluate_) return true;
  const size_t need = (static_cast<size_t>(barCount_) + 1) * static_cast<size_t>(count);
  if (*floats_ + need <= budget_) return true;
  return ReportError("公式运算所需内存过多,无法继续运算!");
}

// Equal texts share one entry, so interning a text again returns the same pointer. It holds until
// ResetState empties the pool.
const char* CKPPar_NoPrint::Intern(const char* text, size_t length) {
  return pool_.emplace(text, length).first->c_str();
}

int CKPPar_NoPrint::FindSymbol(const char* name) const {
  auto it = symbolIndex_.find(name);
  return it == symbolIndex_.end() ? -1 : it->second;
}

// With indexed false the symbol can be reached only by the returned index, not by FindSymbol.
// Repeated signal words and dotted texts are entered that way.
int CKPPar_NoPrint::AddSymbol(const char* name, char kind, bool indexed) {
  SFormulaSymbol s{kUndeclared, name, SFormulaValue{kind, 0.0f, nullptr, nullptr}};
  symbols_.push_back(s);
  const int index = static_cast<int>(symbols_.size()) - 1;
  if (indexed) symbolIndex_.emplace(name, index);  // keeps the first entry of a name
  return index;
}

// ---- Tokens ----

// The lexer skips blanks, comments and stray bytes without telling where; this follows it
// over the same text to learn where the token it returned starts.
void CKPPar_NoPrint::LocateToken(const char* text, int length) {
  const std::string& s = prepared_;
  size_t p = cursor_;
  // A token without text matches nowhere, so the search runs on to the end.
  const size_t n = length > 0 ? static_cast<size_t>(length) : 0;
  while (p < s.size()) {
    if (StartsWith(s, p, "/*", 2)) {
      const size_t eol = s.find('\n', p);
      const size_t lineEnd = eol == std::string::npos ? s.size() : eol;
      const size_t last = lineEnd >= p + 4 ? s.rfind("*/", lineEnd - 2) : std::string::npos;
      if (last != std::string::npos && last >= p + 2) {
        p = last + 2;  // closed on its own line: up to the line's last "*/"
      } else {
        const size_t close = s.find("*/", p + 2);
        p = close == std::string::npos ? s.size() : close + 2;
      }
      continue;
    }
    if (n > 0 && StartsWith(s, p, text, n)) {
      tokenStart_ = p;
      // Moving past the token makes a repeated word match its next place: in "a+a" the second
      // search for "a" starts behind the first.
      cursor_ = p + n;
      return;
    }
    ++p;  // white space or a byte the lexer drops
  }
  tokenStart_ = cursor_ = s.size();
}

int CKPPar_NoPrint::Lex(SParseValue* value) {
  // Cleared before NextToken, because the lexer fills it during that call through ClassifyName.
  // The symbol starts at -1 since 0 is a valid index.
  lookup_ = SParseValue{};
  lookup_.symbol = -1;
  const int code = lexer_.NextToken();
  SParseValue v{};
  v.symbol = -1;
  if (code == ftok::END) {
    currentText_.clear();
    tokenStart_ = cursor_ = prepared_.size();
    *value = v;
    return 0;
  }
  if (code == ftok::LEXER_ERROR) {
    currentText_.clear();
    ReportError(lexer_.ErrorLine());
    *value = v;
    return ftok::LEXER_ERROR;  // bison's error token: the parse fails without another report
  }
  const char* text = lexer_.TokenText();
  const int length = lexer_.TokenLength();
  currentText_.assign(text, static_cast<size_t>(length));
  LocateToken(text, length);
  switch (code) {
    case ftok::NUMBER:
      v.value = NumberValue(lexer_.TokenNumber());
      break;
    case ftok::STRING:
      v.value = SFormulaValue{kKindString, 0.0f, nullptr, Intern(text, static_cast<size_t>(length))};
      break;
    case ftok::NAME:
    case ftok::BUILTIN:
    case ftok::FORMULA_REF:
      v = lookup_;
      break;
    case ftok::ENTERLONG:
    case ftok::EXITLONG:
    case ftok::ENTERSHORT:
    case ftok::EXITSHORT:
    case ftok::RETURN: {
      // A fresh entry every time, so that each such output can be declared.
      const char* name = Intern(text, static_cast<size_t>(length));
      // Only the first entry of a word goes into the index, so FindSymbol keeps giving that one
      // while the token carries the new one.
      v.symbol = AddSymbol(name, kKindSeries, FindSymbol(name) < 0);
      break;
    }
    default:
      // All remaining tokens carry their own code as their value.
      v.style = code;
      break;
  }
  *value = v;
  return code;
}

// Sorts a name in a fixed order: built-in, other formula, variable. A name taken by either of the
// first two therefore does not become a variable, which is the mistake ReportError hints at.
int CKPPar_NoPrint::LookupName(const char* text, int length, bool dotted) {
  lookup_ = SParseValue{};
  lookup_.symbol = -1;
  const std::string whole(text, static_cast<size_t>(length));

  SFormulaRef ref{};
  std::string name = whole;
  ref.kind = 0;
  if (dotted) {
    size_t start = 0;
    // At most five parts are kept and anything behind them is dropped. Each part is cut to the
    // size of its field.
    while (ref.partCount < 5) {
      const size_t dot = whole.find('.', start);
      const std::string part = whole.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      std::snprintf(ref.parts[ref.partCount++], sizeof ref.parts[0], "%s", part.c_str());
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    static const struct { const char* word; int kind; } kKinds[] = {
        {"system", 2}, {"condition", 1}, {"fivek", 3}, {"function", 4}};
    name = ref.parts[0];
    // A leading kind word moves the name to the second part: "system.x" looks for x in kind 2,
    // while "x.y" looks for x in kind 0 and leaves y to CallFormula as the output's name.
    if (ref.partCount >= 2)
      for (const auto& k : kKinds)
        if (std::strcmp(ref.parts[0], k.word) == 0) {
          name = ref.parts[1];
          ref.kind = k.kind;
        }
  }

  // 1. Built-ins (a dotted text is never a call of one).
  const SBuiltinFunc* func = FindBuiltinFunc(name.c_str());
  if (func != nullptr && !dotted) {
    lookup_.func = func;
    lookup_.value.kind = func->signature[0];
    return ftok::BUILTIN;
  }
  // 2. Other formulas, but never the one being compiled: its own name is a variable.
  if (func == nullptr && store_ != nullptr) {
    // With a dotted text the kind has to match too, so a kind 0 formula x may still call
    // "system.x".
    const bool self = formula_ != nullptr && FormulaNameEquals(name.c_str(), formula_->name) &&
                      (!dotted || ref.kind == formula_->kind);
    const SFormulaRec* found = self ? nullptr : store_->FindFormula(ref.kind, name.c_str());
    if (found != nullptr) {
      ref.record = found;
      // Every mention gets its own entry, because the parts differ from one to the next. The token
      // carries the index, which stays valid when the list grows.
      refs_.push_back(ref);
      lookup_.ref = static_cast<int>(refs_.size()) - 1;
      lookup_.value.kind = kKindNumber;
      return ftok::FORMULA_REF;
    }
  }
  // 3. Variables.
  if (!dotted) {
    const char* pooled = Intern(whole.c_str(), whole.size());
    int index = FindSymbol(pooled);
    if (index < 0) index = AddSymbol(pooled, kKindNumber, true);
    lookup_.symbol = index;
    return ftok::NAME;
  }
  // A dotted text that names no formula: a name of its own that carries the looked-up
  // part's declaration (the part is entered as a variable when new).
  int16_t type = kUndeclared;
  // When the looked-up part is a built-in, no variable is entered for it and the type stays
  // undeclared.
  if (func == nullptr) {
    const char* part = Intern(name.c_str(), name.size());
    int index = FindSymbol(part);
    if (index < 0) index = AddSymbol(part, kKindNumber, true);
    type = symbols_[static_cast<size_t>(index)].type;
  }
  const char* pooled = Intern(whole.c_str(), whole.size());
  // Each mention makes a new entry outside the index. The type is copied at this moment, so a
  // later change to the part's symbol does not reach it.
  lookup_.symbol = AddSymbol(pooled, kKindNumber, false);
  symbols_[static_cast<size_t>(lookup_.symbol)].type = type;
  return ftok::NAME;
}

// ---- Errors ----

void CKPPar_NoPrint::SyntaxError(const char* message) {
  // This is bison's wording for a parser stack that reached its limit; it is replaced by a text
  // that gives the limit.
  if (std::strcmp(message, "memory exhausted") == 0) {
    char text[64];
    std::snprintf(text, sizeof text, "parser stack overflow (%d)", kGrammarStackLimit);
    ReportError(text);
    return;
  }
  ReportError(message);
}

// Always returns false, so a caller can report and fail in one statement. The text holds the line,
// the current word, the message and up to 499 bytes of the formula from the current token on.
bool CKPPar_NoPrint::ReportError(const char* message) {
  std::string following =
      tokenStart_ < prepared_.size() ? prepared_.substr(tokenStart_, 499) : std::string();
  if (!currentText_.empty() && store_ != nullptr) {
    for (const auto& f : store_->Formulas(0)) {
      // An empty name ends the search through the kind 0 formulas.
      if (f->name[0] == '\0') break;
      if (FormulaNameEquals(f->name, currentText_.c_str()))
        following += "\r\n【推断】可能错误原因在于，用指标名\"" + currentText_ + "\"作为变量";
    }
  }
  // The hint stands at the end of the text, so it is the first to be cut when the buffer is too
  // small.
  std::snprintf(error_, sizeof error_, "[错误行号]：%d\r\n[错误单词]：%s\r\n[错误信息]：%s\r\n[参考下文]：%s\r\n",
                lexer_.Line(), currentText_.c_str(), message ? message : "", following.c_str());
  if (Printing()) WriteLog(error_);
  return false;
}

}  // namespace formula
