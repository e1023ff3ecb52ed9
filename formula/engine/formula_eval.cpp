// Values of expressions: operators, selection, and calls of built-ins and other formulas.
// In the compile pass only kinds are worked out (a series has no array); in the evaluation
// pass every series is computed over all bars at once.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "formula_parser.h"
#include "formula_store.h"
#include "invalidvalue.h"

namespace formula {

namespace {

// Two values closer than this are equal for the comparisons and count as 0 for truth.
constexpr double kTolerance = 0.001;

// Strings have no numeric meaning: in arithmetic they are bars without a value.
inline float Scalar(const SFormulaValue& v) { return v.kind == kKindNumber ? v.number : InvalidValue(); }
// A series value whose array is null, as the compile pass makes them, is not a series here. It
// then goes through Scalar, which gives the "no value" marker for every kind but a number.
inline bool IsSeries(const SFormulaValue& v) { return v.kind == kKindSeries && v.series != nullptr; }
// A bar without a value is plainly false, and the sign does not matter: 0.0005 is false, -2 is
// true.
inline bool Truth(float v) { return !IsInvalid(v) && std::fabs(v) > kTolerance; }

// The "no value" marker passes through arithmetic as it is (its bits, not just some NaN).
struct Add { float operator()(float a, float b) const { return IsInvalid(a) || IsInvalid(b) ? InvalidValue() : float(double(a) + b); } };
struct Sub { float operator()(float a, float b) const { return IsInvalid(a) || IsInvalid(b) ? InvalidValue() : float(double(a) - b); } };
// The arithmetic operators work in double and round to float once, at the end.
struct Mul { float operator()(float a, float b) const { return IsInvalid(a) || IsInvalid(b) ? InvalidValue() : float(double(a) * b); } };
struct Div { float operator()(float a, float b) const { return IsInvalid(a) || IsInvalid(b) ? InvalidValue() : float(double(a) / b); } };
// Remainder of the truncated operands with the sign of A; no value where there is no
// integer remainder (a zero divisor, an operand without a value or beyond 32 bits).
struct Mod {
  float operator()(float a, float b) const {
    // Both operands lose their fraction before the division, so -7.9 and 3.2 become -7 and 3 and
    // the remainder is -1.
    const double x = std::trunc(double(a)), y = std::trunc(double(b));
    // The range tests are written negated because a NaN fails every comparison and so ends up here
    // too. They also keep the casts below within what long long can hold.
    if (!(std::fabs(x) < 2147483648.0) || !(std::fabs(y) < 2147483648.0) || y == 0.0) return InvalidValue();
    return float(static_cast<long long>(x) % static_cast<long long>(y));
  }
};
// Symmetric comparisons: values within the tolerance are equal, so "<" and ">" are false
// for them and "<=", ">=" and "=" true. A value without one (any NaN) compares false.
struct Lt { float operator()(float a, float b) const { return double(a) - b < -kTolerance ? 1.0f : 0.0f; } };
// With A = 1.0005 and B = 1 the difference lies within the tolerance, so ">" gives 0 while ">="
// gives 1.
struct Gt { float operator()(float a, float b) const { return double(a) - b > kTolerance ? 1.0f : 0.0f; } };
struct Le { float operator()(float a, float b) const { return double(a) - b <= kTolerance ? 1.0f : 0.0f; } };
struct Ge { float operator()(float a, float b) const { return double(a) - b >= -kTolerance ? 1.0f : 0.0f; } };
struct Eq { float operator()(float a, float b) const { return std::fabs(float(double(a) - b)) < kTolerance ? 1.0f : 0.0f; } };
// A NaN difference is not greater than the tolerance either, so a bar without a value is neither
// equal nor unequal to anything.
struct Ne { float operator()(float a, float b) const { return std::fabs(float(double(a) - b)) > kTolerance ? 1.0f : 0.0f; } };
// The logical operators give 0 or 1 and never the marker: a missing operand counts as false, so Or
// can still give 1 from the other side.
struct And { float operator()(float a, float b) const { return Truth(a) && Truth(b) ? 1.0f : 0.0f; } };
struct Or { float operator()(float a, float b) const { return Truth(a) || Truth(b) ? 1.0f : 0.0f; } };

// Fills r[0] to r[n-1] and leaves the element behind them alone, where NewSeries has put its
// marker. Each pairing of series and scalar has its own loop, so the scalar side is converted once
// and not for each bar.
template <class Op>
void Combine(float* r, const SFormulaValue& a, const SFormulaValue& b, int n, Op op) {
  if (IsSeries(a) && IsSeries(b)) {
    const float* x = a.series;
    const float* y = b.series;
    for (int i = 0; i < n; ++i) r[i] = op(x[i], y[i]);
  } else if (IsSeries(a)) {
    const float* x = a.series;
    const float y = Scalar(b);
    for (int i = 0; i < n; ++i) r[i] = op(x[i], y);
  } else if (IsSeries(b)) {
    const float x = Scalar(a);
    const float* y = b.series;
    for (int i = 0; i < n; ++i) r[i] = op(x, y[i]);
  } else {
    // Binary passes an array only when an operand is of series kind, so this branch means that
    // such an operand has a null array. Arithmetic then gives the marker on each bar, comparisons
    // 0.
    const float v = op(Scalar(a), Scalar(b));
    for (int i = 0; i < n; ++i) r[i] = v;
  }
}

// Returns false when op is not the operator it stands for, which lets the chain in Dispatch go on.
// A null r selects the scalar path, and then number must point somewhere; with r given, number is
// not written.
template <class Op>
bool Apply(int op, Op fn, int want, float* r, const SFormulaValue& a, const SFormulaValue& b, int n, float* number) {
  if (op != want) return false;
  if (r != nullptr)
    Combine(r, a, b, n, fn);
  else
    *number = fn(Scalar(a), Scalar(b));
  return true;
}

// The chain stops at the first match: for '-' the Add entry returns false, Sub computes, and the
// rest are skipped. An operator that is not listed returns false and writes nothing, and Binary
// does not look at the result, so a new operator needs its entry here.
bool Dispatch(int op, float* r, const SFormulaValue& a, const SFormulaValue& b, int n, float* number) {
  return Apply(op, Add(), '+', r, a, b, n, number) || Apply(op, Sub(), '-', r, a, b, n, number) ||
         Apply(op, Mul(), '*', r, a, b, n, number) || Apply(op, Div(), '/', r, a, b, n, number) ||
         Apply(op, Mod(), '%', r, a, b, n, number) || Apply(op, Lt(), '<', r, a, b, n, number) ||
         Apply(op, Gt(), '>', r, a, b, n, number) || Apply(op, Le(), ftok::LE, r, a, b, n, number) ||
         Apply(op, Ge(), ftok::GE, r, a, b, n, number) || Apply(op, Eq(), ftok::EQ, r, a, b, n, number) ||
         Apply(op, Ne(), ftok::NE, r, a, b, n, number) || Apply(op, And(), ftok::AND, r, a, b, n, number) ||
         Apply(op, Or(), ftok::OR, r, a, b, n, number);
}

// The limit is the size of the name's array, so a name that fills it without a terminator is still
// read within bounds.
std::string UpperAscii(const char* text, size_t limit) {
  std::string s(text, strnlen(text, limit));
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

void CKPPar_NoPrint::SpreadOver(float* series, const SFormulaValue& v) {
  const float x = Scalar(v);
  for (int i = 0; i < barCount_; ++i) series[i] = x;
}

// The result is a series as soon as one operand is of series kind, by the same rule in both
// passes, so the kind found when compiling also holds when evaluating.
bool CKPPar_NoPrint::Binary(int op, const SFormulaValue& a, const SFormulaValue& b, SFormulaValue* out) {
  const bool series = a.kind == kKindSeries || b.kind == kKindSeries;
  if (!series) {
    float number = 0.0f;
    // Two scalars are computed in the compile pass as well. The bar count of 0 plays no part
    // because the null array selects the scalar path.
    Dispatch(op, nullptr, a, b, 0, &number);
    *out = NumberValue(number);
    return true;
  }
  if (!evaluate_) {
    *out = SeriesValue(nullptr);
    return true;
  }
  // NewSeries does not look at the budget itself, so the check has to come before it.
  if (!ReserveSeries()) return false;
  float* r = NewSeries();
  float unused;
  Dispatch(op, r, a, b, barCount_, &unused);
  *out = SeriesValue(r);
  return true;
}

// The compile pass hands the operand on as it is, sign included. A string also passes through
// unchanged in both passes.
bool CKPPar_NoPrint::Negate(const SFormulaValue& a, SFormulaValue* out) {
  *out = a;
  if (!evaluate_) return true;
  if (a.kind == kKindNumber) {
    // Negation would flip the sign bit of the marker, which has to keep its exact bits.
    if (!IsInvalid(a.number)) out->number = -a.number;
  } else if (IsSeries(a)) {
    if (!ReserveSeries()) return false;
    float* r = NewSeries();
    for (int i = 0; i < barCount_; ++i) r[i] = IsInvalid(a.series[i]) ? a.series[i] : -a.series[i];
    *out = SeriesValue(r);
  }
  return true;
}

// The result is of series kind even when all three operands are numbers: a true condition with 2
// and 3 over four bars gives 2, 2, 2, 2.
bool CKPPar_NoPrint::Select(const SFormulaValue& c, const SFormulaValue& a, const SFormulaValue& b, SFormulaValue* out) {
  if (!evaluate_) {
    *out = SeriesValue(nullptr);
    return true;
  }
  if (!ReserveSeries()) return false;
  if (IsSeries(c)) {
    float* r = NewSeries();
    for (int i = 0; i < barCount_; ++i) {
      // Each bar chooses for itself, and a condition without a value takes b: the conditions 1,
      // marker, 0 give a, b, b.
      const SFormulaValue& v = Truth(c.series[i]) ? a : b;
      r[i] = IsSeries(v) ? v.series[i] : Scalar(v);
    }
    *out = SeriesValue(r);
    return true;
  }
  const SFormulaValue& chosen = Truth(Scalar(c)) ? a : b;
  // Values do not own their arrays; release_ does. Two values may therefore share one, and nothing
  // may write into an operand's series.
  if (IsSeries(chosen)) {
    *out = chosen;  // the operand's own series, not a copy
    return true;
  }
  float* r = NewSeries();
  SpreadOver(r, chosen);
  *out = SeriesValue(r);
  return true;
}

// The lists form a stack, so a call inside another call's arguments collects its own list and the
// outer one continues once the inner call has removed it.
void CKPPar_NoPrint::OpenArguments() { arguments_.emplace_back(); }

void CKPPar_NoPrint::AppendArgument(const SFormulaValue& value) {
  if (arguments_.empty()) arguments_.emplace_back();
  arguments_.back().push_back(value);
}

// Checks the collected argument kinds against the function, runs it in the evaluation pass and
// removes the argument list. A failing call leaves its list in place; ResetState clears it.
bool CKPPar_NoPrint::CallBuiltin(const SBuiltinFunc* func, SFormulaValue* out) {
  if (arguments_.empty()) arguments_.emplace_back();
  const std::vector<SFormulaValue>& args = arguments_.back();
  const int argc = static_cast<int>(args.size());
  std::string kinds;
  for (const SFormulaValue& a : args) kinds += a.kind;
  std::string error;
  if (!CheckBuiltinCall(*func, kinds.c_str(), argc, &error)) return ReportError(error.c_str());
  // The first character of the signature is the kind of the result, which is all the compile pass
  // needs.
  SFormulaValue result{func->signature[0], 0.0f, nullptr, nullptr};
  if (evaluate_) {
    if (!ReserveSeries()) return false;
    std::vector<SFuncArg> actual;
    actual.reserve(args.size());
    for (const SFormulaValue& a : args) {
      SFuncArg x{a.kind, a.number, a.series, a.text};
      // A series without an array is handed over as a number without a value, so the function
      // never gets a series argument with a null pointer.
      if (a.kind == kKindSeries && a.series == nullptr) x = SFuncArg{kKindNumber, InvalidValue(), nullptr, nullptr};
      if (a.kind == kKindString && a.text == nullptr) x.text = "";
      actual.push_back(x);
    }
    float* r = NewSeries();
    // Bars the function does not write then read as "no value" and not as old contents of the
    // array.
    FillInvalid(r, barCount_);
    RunBuiltinCall(*func, r, actual.data(), argc, barCount_);
    // A number result also comes back through the array, in its first element. With no bars that
    // element is the marker NewSeries puts at the end.
    if (result.kind == kKindSeries)
      result.series = r;
    else if (result.kind == kKindNumber)
      result.number = r[0];
  }
  // args refers to the list removed here, so nothing below may read it.
  arguments_.pop_back();
  *out = result;
  return true;
}

// Runs another formula in a parser of its own, in the same pass and over the same bars, and copies
// one of its outputs into this parser.
bool CKPPar_NoPrint::CallFormula(int refIndex, SFormulaValue* out) {
  if (arguments_.empty()) arguments_.emplace_back();
  const SFormulaRef ref = refs_[static_cast<size_t>(refIndex)];
  const std::vector<SFormulaValue> args = arguments_.back();
  const char* title = FormulaKindName(ref.kind);
  const std::string name = UpperAscii(ref.record->name, sizeof ref.record->name);
  char text[512];

  const char* decl = ref.record->paramDecl;
  int declared = 0;
  // Each ';' counts as one declared parameter. Only too many arguments are refused; with fewer,
  // the remaining positions get no outside value.
  for (size_t i = 0, n = strnlen(decl, sizeof ref.record->paramDecl); i < n; ++i) declared += decl[i] == ';';
  const int given = static_cast<int>(args.size());
  if (declared < given) {
    std::snprintf(text, sizeof text, "参数个太多，%s公式%s有%d个参数!", title, name.c_str(), declared);
    return ReportError(text);
  }
  if (Printing()) {
    std::snprintf(text, sizeof text, "------准备递规调用【%s】%s------", title, name.c_str());
    WriteLog(text);
    std::snprintf(text, sizeof text, "%s公式%s有%d个参数", title, name.c_str(), given);
    WriteLog(text);
  }
  for (int j = 0; j < given; ++j) {
    if (args[static_cast<size_t>(j)].kind == kKindNumber || args[static_cast<size_t>(j)].kind == kKindSeries) continue;
    std::snprintf(text, sizeof text, "%s公式%s的第%d个参数类型不匹配，应当是浮点常数", title, name.c_str(), j + 1);
    return ReportError(text);
  }
  // Formulas may reach themselves through others; such a chain ends here instead of nesting
  // parsers until the stack runs out.
  if (depth_ + 1 > kMaxFormulaCallDepth || *calls_ >= kMaxFormulaCallsPerPass) {
    std::snprintf(text, sizeof text, "%s公式%s的调用层次超过%d层或调用次数过多,公式之间可能循环调用!", title,
                  name.c_str(), kMaxFormulaCallDepth);
    return ReportError(text);
  }
  if (!ReserveSeries()) return false;
  // The counter is shared by all nested parsers of a pass, so it also bounds formulas that call
  // many others without nesting deeply.
  ++*calls_;

  std::unique_ptr<CKPPar_NoPrint> nested = NewNested();
  nested->store_ = store_;
  nested->depth_ = depth_ + 1;
  // Both counters are pointers to the outer totals. Together with the depth above 0, which keeps
  // RunPass from resetting them, the limits cover the whole tree of calls.
  nested->calls_ = calls_;
  nested->floats_ = floats_;
  nested->budget_ = budget_;
  bool ok = nested->Load(store_->FindFormula(ref.kind, ref.record->name));
  for (int j = 0; ok && j < given; ++j) nested->SetOutsideValue(j, args[static_cast<size_t>(j)]);
  if (ok) ok = evaluate_ ? nested->EvaluatePass(barCount_) : nested->CompilePass();
  if (!ok || nested->outputs_.empty()) {
    std::snprintf(text, sizeof text, "调用%s公式%s计算出错!", title, name.c_str());
    return ReportError(text);
  }

  const std::vector<SFormulaOutput>& outputs = nested->outputs_;
  // Without a named output the first one is taken. For a kind 2 formula in the evaluation pass
  // that is enterlong, since ArrangeTradingOutputs puts it first.
  const SFormulaOutput* chosen = &outputs.front();
  // In kind 0 the second part names an output; in the other kinds it is the formula's own name. A
  // part that matches no output leaves the first one chosen.
  if (ref.kind == 0 && ref.partCount >= 2) {
    for (const SFormulaOutput& o : outputs)
      if (FormulaNameEquals(o.name, ref.parts[1])) {
        chosen = &o;
        break;
      }
  }
  SFormulaValue v = chosen->value;
  // The text lies in the nested parser's pool, which goes when this method returns, so it is
  // copied into this parser's pool.
  if (v.kind == kKindString && v.text != nullptr) v.text = Intern(v.text, std::strlen(v.text));
  if (v.kind != kKindString) v.text = nullptr;
  v.series = nullptr;
  if (evaluate_ && chosen->value.kind == kKindSeries) {
    v.series = NewSeries();
    if (chosen->value.series != nullptr)
      std::memcpy(v.series, chosen->value.series, static_cast<size_t>(barCount_) * sizeof(float));
    else
      FillInvalid(v.series, barCount_);
  }
  arguments_.pop_back();
  if (Printing()) {
    std::snprintf(text, sizeof text, "------退出【%s】%s的递规调用------", title, name.c_str());
    WriteLog(text);
  }
  *out = v;
  return true;
}

}  // namespace formula
