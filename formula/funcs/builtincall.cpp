// Looking built-ins up, the compile checks of a call with their exact texts, and running a
// call over the bars.
#include <cstdio>
#include <vector>

#include "builtinfunc.h"
#include "invalidvalue.h"

namespace formula {

namespace {

// Indexed by category number, so the order must follow the numbers used in the table's rows.
const char* const kCategoryNames[kCategoryCount] = {
    "行情函数", "时间函数", "数学函数", "统计函数", "逻辑函数", "指数函数", "财务函数", "动态行情",
    "引用函数", "选择函数", "形态函数", "日线统计函数", "绘图函数", "线型与颜色", "操作符", "即时行情函数",
};

inline char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The loop stops at the shorter text's end, and the last comparison then tells a prefix from a
// match: "ma" against "MACD" compares '\0' with 'C' and fails.
bool EqualIgnoringCase(const char* a, const char* b) {
  for (; *a != '\0' && *b != '\0'; ++a, ++b)
    if (FoldCase(*a) != FoldCase(*b)) return false;
  return *a == *b;
}

bool IsNumeric(char kind) { return kind == kKindNumber || kind == kKindSeries; }

// A number and a series stand in for each other; a string fits only a string.
bool Fits(char actual, char declared) {
  return actual == declared || (IsNumeric(actual) && IsNumeric(declared));
}

std::string UpperName(const char* name) {
  std::string s(name);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

const char* BuiltinCategoryName(int category) {
  return category >= 0 && category < kCategoryCount ? kCategoryNames[category] : "";
}

const char* ValueKindName(char kind) {
  switch (kind) {
    case kKindNumber: return "浮点数";
    case kKindString: return "字符串";
    case kKindSeries: return "浮点数组";
    default: return "";
  }
}

const SBuiltinFunc* FindBuiltinFunc(const char* name) {
  if (name == nullptr) return nullptr;
  // The row with the empty name ends the scan, so an empty `name` finds nothing.
  for (const SBuiltinFunc* f = g_BuiltinFuncs; f->name[0] != '\0'; ++f)
    if (EqualIgnoringCase(f->name, name)) return f;
  return nullptr;
}

// Counts from signature[1], since signature[0] is the result: "220" gives 2. The size bound stops
// at 9 arguments even if the field is filled to its last character.
int BuiltinArgCount(const SBuiltinFunc& f) {
  int n = 0;
  while (n + 1 < static_cast<int>(sizeof f.signature) && f.signature[n + 1] != '\0') ++n;
  return n;
}

bool CheckBuiltinCall(const SBuiltinFunc& f, const char* argKinds, int argc, std::string* error) {
  const int declared = BuiltinArgCount(f);
  char num[16];
  // Null kinds for a call that has arguments are reported with the same text as a wrong count.
  if (argc != declared || (argc > 0 && argKinds == nullptr)) {
    // For a function F with signature "220" the text becomes "参数个不对，函数F( 浮点数组, 浮点数 ) 有2个参数"; the
    // number is the declared count, not the one passed. Without declared arguments the parentheses
    // are left out.
    std::string t = "参数个不对，函数";
    t += UpperName(f.name);
    if (declared > 0) {
      t += "( ";
      for (int i = 0; i < declared; ++i) {
        if (i > 0) t += ", ";
        t += ValueKindName(f.signature[i + 1]);
      }
      t += " )";
    }
    std::snprintf(num, sizeof num, "%d", declared);
    t += " 有";
    t += num;
    t += "个参数";
    if (error) *error = t;
    return false;
  }
  for (int i = 0; i < argc; ++i) {
    if (Fits(argKinds[i], f.signature[i + 1])) continue;
    // Arguments are numbered from 1 in the message, and the name keeps the table's spelling here,
    // unlike the upper-cased one above.
    std::snprintf(num, sizeof num, "%d", i + 1);
    if (error) *error = std::string("函数") + f.name + "的第" + num + "个参数类型不匹配，应当是" +
                        ValueKindName(f.signature[i + 1]) + "类型";
    return false;
  }
  if (f.routine == nullptr) {
    if (error) *error = std::string("函数") + f.name + "的指针为空，无法继续运算";
    return false;
  }
  return true;
}

bool RunBuiltinCall(const SBuiltinFunc& f, float* result, const SFuncArg* args, int argc, int barCount) {
  const int declared = BuiltinArgCount(f);
  // Checked before the loop below, which reads args[0] to args[argc - 1].
  if (argc != declared || (argc > 0 && args == nullptr)) return false;
  std::string kinds;
  for (int i = 0; i < argc; ++i) {
    kinds += args[i].kind;
    // Without bars no element is read, so only then may a series be absent.
    if (args[i].kind == kKindSeries && args[i].series == nullptr && barCount > 0) return false;
  }
  if (!CheckBuiltinCall(f, kinds.c_str(), argc, nullptr)) return false;
  // Comes after the checks, so a wrong call fails even without bars, while a correct one succeeds
  // with nothing written.
  if (barCount <= 0 || result == nullptr) return true;

  // Must precede the routine: routines such as RoutineMa return early or skip leading bars, and
  // those bars have to read as having no value.
  FillInvalid(result, barCount);
  // A number where a series is declared becomes that number on every bar.
  std::vector<SFuncArg> actual(args, args + argc);
  // Owns the spread-out numbers; `actual` points into these buffers, so they must live until the
  // routine returns.
  std::vector<std::vector<float>> spread;
  spread.reserve(argc);
  for (int i = 0; i < argc; ++i) {
    if (f.signature[i + 1] != kKindSeries || actual[i].kind != kKindNumber) continue;
    // The cast comes before the addition, so adding 1 to the largest bar count cannot overflow an
    // int.
    spread.emplace_back(static_cast<size_t>(barCount) + 1, actual[i].number);
    actual[i].kind = kKindSeries;
    actual[i].series = spread.back().data();
  }
  f.routine(result, actual.data(), barCount);
  return true;
}

}  // namespace formula
