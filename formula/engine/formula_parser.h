// The formula parsers: the compiler and interpreter state of one formula, driven by the
// bison grammar (formula_grammar.y). The same parse runs twice: the compile pass declares
// and checks, the evaluation pass computes every value over the bars of the bar store as
// the grammar reduces it.
//
// CKPPar_NoPrint is silent; CKPPar also writes progress lines to the compile log. A formula
// that calls another formula parses it with a nested parser of its own class, so parsers
// share nothing but the formula store and the bar store.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "builtinfunc.h"
#include "formula_lexer.h"
#include "formula_value.h"

struct SFormulaRec;
class CFormulaStore;

namespace formula {

class CKPPar_NoPrint;

// The semantic value of one grammar symbol: an expression's value, a name's symbol entry,
// a built-in's table row, a formula reference or a style code, as the symbol needs.
struct SParseValue {
  SFormulaValue value;
  int symbol;                // index into the symbol table; -1 for none
  const SBuiltinFunc* func;  // a built-in name
  int ref;                   // index of a formula reference record
  int style;                 // a style word's token code
};

// The compile log of the formula editor. Lines arrive in GBK; the editor installs the sink.
using CompileLogSink = void (*)(void* context, const char* line);
void SetCompileLogSink(CompileLogSink sink, void* context);

// Formulas reaching formulas nest parsers; a chain deeper than this is refused (a cycle of
// formulas calling each other would otherwise nest without end).
constexpr int kMaxFormulaCallDepth = 16;
// And this many nested calls in one top-level pass at most, so that a web of formulas each
// referring to others many times cannot run away either.
constexpr int kMaxFormulaCallsPerPass = 2000;
// Series floats one outermost pass may hold at once (its nested calls included); a text
// that would need more fails instead of exhausting memory.
constexpr size_t kMaxSeriesFloatsPerPass = size_t(64) << 20;
// The grammar's stack grows up to this many entries (deeper nesting is "parser stack overflow").
constexpr int kGrammarStackLimit = 10000;

// The lexer of one parser: its identifiers go through the parser's name lookup.
class CFormulaScanner : public CFormulaLexer {
 public:
  explicit CFormulaScanner(CKPPar_NoPrint* parser) : parser_(parser) {}
  int ClassifyName(const char* text, int length, bool dotted) override;

 private:
  CKPPar_NoPrint* parser_;
};

class CKPPar_NoPrint {
 public:
  enum OutputForm { kNameOutput, kStyledOutput, kTradingOutput, kReturnOutput };

  CKPPar_NoPrint();
  virtual ~CKPPar_NoPrint();
  CKPPar_NoPrint(const CKPPar_NoPrint&) = delete;
  CKPPar_NoPrint& operator=(const CKPPar_NoPrint&) = delete;

  // The store formulas are looked up in (the process-wide one unless told otherwise).
  void SetStore(CFormulaStore* store) { store_ = store; }
  // The limit of kMaxSeriesFloatsPerPass, for tests.
  void SetSeriesBudget(size_t floats) { budget_ = floats; }
  CFormulaStore* Store() const { return store_; }

  // Everything back to the start, the values set from outside included.
  void ResetIt();
  // Reset (keeping the values set from outside) and prepare the record's text for parsing.
  // False with "公式内容空，无法分析!" when there is no record.
  bool Load(const SFormulaRec* record);
  // The two passes over the loaded text. False with the error text set.
  bool CompilePass();
  bool EvaluatePass(int barCount);

  // Records a value for parameter position i; later compilations give it to the i-th
  // declared parameter. A position outside 0..kMaxOutsidePositions-1 is ignored.
  static constexpr int kMaxOutsidePositions = 1024;
  void SetOutsideValue(int position, const SFormulaValue& value);

  const char* LastError() const { return error_; }
  void SetError(const char* text);
  const SFormulaRec* Formula() const { return formula_; }
  int BarCount() const { return barCount_; }

  const std::vector<SFormulaOutput>& Outputs() const { return outputs_; }
  const std::vector<SFormulaParam>& Params() const { return params_; }
  const std::vector<SFormulaTemp>& Temporaries() const { return temps_; }

  // ---- Called by the grammar (formula_grammar.y) ----
  int Lex(SParseValue* value);
  void SyntaxError(const char* message);
  void SetDisplayText(const char* text);
  bool DeclareTemporary(int symbol, const SFormulaValue& value);
  bool DeclareOutput(OutputForm form, int symbol, const SFormulaValue& value, int style);
  bool DeclareParameter(int symbol);
  bool DeclareTypedParameter(int symbol, float kind);
  void AppendNumber(float number) { numbers_.push_back(number); }
  bool UseName(int symbol, SFormulaValue* out);
  bool Binary(int op, const SFormulaValue& a, const SFormulaValue& b, SFormulaValue* out);
  bool Negate(const SFormulaValue& a, SFormulaValue* out);
  bool Select(const SFormulaValue& c, const SFormulaValue& a, const SFormulaValue& b, SFormulaValue* out);
  void OpenArguments();
  void AppendArgument(const SFormulaValue& value);
  bool CallBuiltin(const SBuiltinFunc* func, SFormulaValue* out);
  bool CallFormula(int ref, SFormulaValue* out);

  // ---- Called by the lexer ----
  int LookupName(const char* text, int length, bool dotted);

 protected:
  // Writes the error text for a message (line, token, message, the text that follows) and
  // hands it to the log when this parser prints. Returns false, for the actions' use.
  bool ReportError(const char* message);
  // Printing parsers write every progress line; the silent one only the temporaries'.
  virtual bool Printing() const { return false; }
  void WriteLog(const char* line);
  virtual std::unique_ptr<CKPPar_NoPrint> NewNested() const;

 private:
  struct SFormulaRef {
    const SFormulaRec* record;
    int kind;
    int partCount;
    char parts[5][30];
  };
  struct SOutsideValue {
    bool set;
    SFormulaValue value;
  };

  void ResetState(bool keepOutside, bool keepError);
  const char* Intern(const char* text, size_t length);
  int AddSymbol(const char* name, char kind, bool indexed);
  int FindSymbol(const char* name) const;
  bool CheckRedefinition(const SFormulaSymbol& s);
  float* NewSeries();
  // Room for `count` more series in this pass, or the error (false).
  bool ReserveSeries(int count = 1);
  void SpreadOver(float* series, const SFormulaValue& v);
  bool CheckNoOutputs();
  void ArrangeTradingOutputs();
  void ApplyOutsideValue(size_t position, SFormulaParam& p);
  void LocateToken(const char* text, int length);
  bool RunPass();

  CFormulaScanner lexer_;
  CFormulaStore* store_;
  bool evaluate_ = false;
  int barCount_ = 0;
  char display_[255] = {};
  char error_[255] = {};
  std::string prepared_;
  const SFormulaRec* formula_ = nullptr;
  std::vector<std::pair<float*, size_t>> release_;  // arrays and their lengths
  std::deque<std::vector<SFormulaValue>> arguments_;
  std::vector<SFormulaTemp> temps_;
  std::vector<SFormulaOutput> outputs_;
  std::vector<SFormulaParam> params_;
  std::vector<SOutsideValue> outside_;
  std::vector<float> numbers_;
  std::vector<SFormulaSymbol> symbols_;
  std::unordered_map<std::string, int> symbolIndex_;
  std::unordered_set<std::string> pool_;
  std::vector<SFormulaRef> refs_;
  SParseValue lookup_{};  // what the name lookup found for the identifier just scanned
  std::string currentText_;  // the token the parser stands on, shown by errors

  // Where the current token starts in the prepared text (for the error's following text).
  size_t cursor_ = 0;
  size_t tokenStart_ = 0;
  bool inComment_ = false;

  // Nesting of formula calls: this parser's depth and the calls made in the outermost pass.
  int depth_ = 0;
  int ownCalls_ = 0;
  int* calls_ = &ownCalls_;
  size_t ownFloats_ = 0;
  size_t* floats_ = &ownFloats_;
  size_t budget_ = kMaxSeriesFloatsPerPass;
};

// The printing parser of the formula editor.
class CKPPar : public CKPPar_NoPrint {
 protected:
  bool Printing() const override { return true; }
  std::unique_ptr<CKPPar_NoPrint> NewNested() const override;
};

// Runs the generated parser over the loaded text: 0 accepted, otherwise failed.
int RunFormulaGrammar(CKPPar_NoPrint& parser);

}  // namespace formula
