// Declarations: temporaries, outputs and parameters, and the use of a declared name.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "formula_parser.h"
#include "formula_store.h"
#include "invalidvalue.h"

namespace formula {

namespace {

const char kTradingOnlyText[] =
    "交易系统公式的输出变量下列指定变量之一:\r\n ENTERLONG/BUYPOINT(多头买入)、EXITLONG/SELPOINT(多头卖出)；\r\n "
    "ENTERSHORT(空头买入)、EXITSHORT(空头卖出)! ";
const char kTradingNoStyleText[] =
    "交易系统公式的输出变量下列指定变量之一:\r\n ENTERLONG/BUYPOINT(多头买入)、EXITLONG/SELPOINT(多头卖出)；\r\n "
    "ENTERSHORT(空头买入)、EXITSHORT(空头卖出)! 并且交易系统没有修饰符号!";

// Folds only the letters A to Z, so all other bytes, such as those of Chinese names, must match
// exactly. Names that agree over all kParamNameBytes count as the same even without a terminator.
bool SameParamName(const char* a, const char* b) {
  for (int i = 0; i < kParamNameBytes; ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
    if (x == '\0') return true;
  }
  return true;
}

// Only the three kinds the language knows; anything else is taken as a number.
char ParamKind(float k) {
  // The fraction is dropped first: 1.9 means a string and 2.5 a series, while 0.5, 3 and -1 end up
  // as a number.
  const double t = std::trunc(static_cast<double>(k));
  if (t == 1.0) return kKindString;
  if (t == 2.0) return kKindSeries;
  return kKindNumber;
}

}  // namespace

// Lets a name through only if it has none of the three declared types; otherwise reports which one
// it has and passes on the result of ReportError. An overlong name is cut to fit the message.
bool CKPPar_NoPrint::CheckRedefinition(const SFormulaSymbol& s) {
  const char* format = nullptr;
  switch (s.type) {
    case kDeclTemporary: format = "变量%s已经定义为临时变量，不能重复定义!"; break;
    case kDeclOutput: format = "变量%s已经定义为输出变量，不能重复定义!"; break;
    case kDeclParameter: format = "变量%s已经定义为参数变量，不能重复定义!"; break;
    default: return true;
  }
  char text[255];
  std::snprintf(text, sizeof text, format, s.name);
  return ReportError(text);
}

bool CKPPar_NoPrint::DeclareTemporary(int symbol, const SFormulaValue& value) {
  SFormulaSymbol& s = symbols_[static_cast<size_t>(symbol)];
  if (!CheckRedefinition(s)) return false;
  // The value is kept twice: in the symbol, where UseName finds it, and in temps_ under its name.
  s.value = value;
  s.type = kDeclTemporary;
  temps_.push_back({s.name, value});
  char line[300];
  std::snprintf(line, sizeof line, "%s:=......OK", s.name);
  WriteLog(line);  // both parsers report their temporaries
  return true;
}

// Turns a number into a series, so that an output can be read bar by bar. The series is filled
// only when evaluate_ is set; otherwise the output is recorded with a null series.
bool CKPPar_NoPrint::DeclareOutput(OutputForm form, int symbol, const SFormulaValue& value, int style) {
  if (formula_ != nullptr && formula_->kind == 2) {
    if (form == kNameOutput || form == kReturnOutput) return ReportError(kTradingOnlyText);
    if (form == kStyledOutput) return ReportError(kTradingNoStyleText);
  }
  SFormulaSymbol& s = symbols_[static_cast<size_t>(symbol)];
  if (!CheckRedefinition(s)) return false;
  // Runs before the symbol or outputs_ is touched, so a refusal leaves both unchanged. A value
  // that is already a series needs no new one.
  if (value.kind != kKindSeries && !ReserveSeries()) return false;
  SFormulaValue v = value;
  if (v.kind == kKindNumber) {
    v.kind = kKindSeries;
    v.series = nullptr;
    if (evaluate_) {
      v.series = NewSeries();
      SpreadOver(v.series, value);
    }
  } else if (v.kind == kKindString && evaluate_) {
    // A string cannot be drawn; readers of the output still get bars, all without a value.
    v.series = NewSeries();
    FillInvalid(v.series, barCount_);
  }
  // The symbol gets the converted value, so an output declared from the number 5 is a series when
  // the formula uses its name later.
  s.value = v;
  s.type = kDeclOutput;
  outputs_.push_back({s.name, style, v});
  if (Printing()) {
    char line[300];
    if (form == kTradingOutput)
      std::snprintf(line, sizeof line, "[专家系统]%s......OK", display_);
    else if (form == kReturnOutput)
      std::snprintf(line, sizeof line, "[自定义函数]%s:... OK", display_);
    else
      std::snprintf(line, sizeof line, "%s:......OK", s.name);
    WriteLog(line);
  }
  return true;
}

// Outside values are matched by the parameter's place in the list, not by name, and replace the
// declared kind as well. Without one set for this position, the declared value stays. The series
// is taken over as a pointer, so its bars must stay alive while the parameter is in use.
void CKPPar_NoPrint::ApplyOutsideValue(size_t position, SFormulaParam& p) {
  if (position < outside_.size() && outside_[position].set) {
    const SFormulaValue& o = outside_[position].value;
    p.value.kind = o.kind;
    p.value.number = o.number;
    p.value.text = o.text;
    p.value.series = o.series;
  }
  // Every value the evaluation reads must be whole: a series parameter without bars of its
  // own gets its number on every bar, a string parameter without a text an empty one.
  if (p.value.kind == kKindSeries && p.value.series == nullptr && evaluate_) {
    p.value.series = NewSeries();
    SpreadOver(p.value.series, NumberValue(p.value.number));
  }
  if (p.value.kind == kKindString && p.value.text == nullptr) p.value.text = "";
}

bool CKPPar_NoPrint::DeclareParameter(int symbol) {
  SFormulaSymbol& s = symbols_[static_cast<size_t>(symbol)];
  // The check works on a copy, so the real symbol keeps its type if the declaration is refused.
  SFormulaSymbol check = s;
  if (check.type == kDeclParameter) check.type = kUndeclared;  // a parameter may be declared again
  if (!CheckRedefinition(check)) return false;
  if (numbers_.size() < 4)
    return ReportError("参数定义不对,至少要四个,依次:最小值，最大值，缺省值，测试步长，周期X...");
  SFormulaParam p{};
  std::snprintf(p.name, sizeof p.name, "%s", s.name);
  p.minimum = numbers_[0];
  p.maximum = numbers_[1];
  p.defaultValue = numbers_[2];
  p.testStep = numbers_[3];
  // Numbers beyond the first four go to extra as far as it has room, and the rest are ignored.
  // With 1, 100, 12, 1, 5 the range is 1 to 100, the default 12, the step 1 and extra[0] is 5.
  for (size_t i = 4; i < numbers_.size() && i < 4 + kParamExtraNumbers; ++i) p.extra[i - 4] = numbers_[i];
  p.value = NumberValue(p.defaultValue);
  // The list size means "not found". A parameter declared again is overwritten in its old place,
  // so the outside values keep matching by position.
  size_t position = params_.size();
  for (size_t i = 0; i < params_.size(); ++i)
    if (SameParamName(params_[i].name, p.name)) {
      position = i;
      break;
    }
  ApplyOutsideValue(position, p);
  if (position == params_.size())
    params_.push_back(p);
  else
    params_[position] = p;
  s.type = kDeclParameter;
  s.value = p.value;
  // Emptied so that the next parameter starts with its own numbers.
  numbers_.clear();
  return true;
}

// Declares a parameter by its kind alone. Unlike DeclareParameter it needs no numbers, and for a
// name already in the list it changes the kind and keeps the range, default and step.
bool CKPPar_NoPrint::DeclareTypedParameter(int symbol, float kindNumber) {
  const char kind = ParamKind(kindNumber);
  if (!ReserveSeries()) return false;
  SFormulaSymbol& s = symbols_[static_cast<size_t>(symbol)];
  SFormulaSymbol check = s;
  if (check.type == kDeclParameter) {
    // Declaring a parameter again is allowed only with the kind its symbol holds now.
    if (check.value.kind != kind) return ReportError("前后参数类型定义不一致");
    check.type = kUndeclared;
  }
  if (!CheckRedefinition(check)) return false;
  char name[kParamNameBytes + 1];
  std::snprintf(name, sizeof name, "%s", s.name);
  size_t position = params_.size();
  for (size_t i = 0; i < params_.size(); ++i)
    if (SameParamName(params_[i].name, name)) {
      position = i;
      break;
    }
  if (position == params_.size()) {
    SFormulaParam p{};
    std::memcpy(p.name, name, sizeof name);
    p.value = SFormulaValue{kind, 0.0f, nullptr, nullptr};
    params_.push_back(p);
  } else {
    params_[position].value.kind = kind;
  }
  // The reference is taken after the possible push_back, which can move the vector's elements.
  // ApplyOutsideValue then writes straight into the list, and the symbol receives the completed
  // value.
  SFormulaParam& p = params_[position];
  ApplyOutsideValue(position, p);
  s.type = kDeclParameter;
  s.value = p.value;
  return true;
}

// Hands out the value stored by the declaration, so a name must be declared before it is used. On
// failure *out is left unwritten.
bool CKPPar_NoPrint::UseName(int symbol, SFormulaValue* out) {
  const SFormulaSymbol& s = symbols_[static_cast<size_t>(symbol)];
  if (s.type == kUndeclared) {
    char text[255];
    std::snprintf(text, sizeof text, "发现未知变量---> %s", s.name);
    return ReportError(text);
  }
  *out = s.value;
  return true;
}

}  // namespace formula
