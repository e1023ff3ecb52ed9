// Outside text the editor's logic reads: parameter descriptions from ParamsDesc.tch and
// formula texts as the colouring scan and the compile log take them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "compile_log.h"
#include "param_layout.h"
#include "params_desc_parse.h"
#include "script_scan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* c = text.c_str();  // up to the first NUL, as the files' readers hand it over

  formula::CParamsDescParse desc;
  if (desc.Load(c)) {
    char buf[500];
    for (int i = 0; i < 9; ++i) {
      desc.GetLine(i, buf, sizeof buf);
      desc.GetLabel(i, buf, sizeof buf);
      desc.GetUnit(i, buf, sizeof buf);
    }
    const auto fields = formula::ParamFieldTexts({"a", "b", "c", "d", "e", "f", "g", "h"}, desc);
    formula::LayoutParamFields(fields, std::vector<formula::SParamFieldBox>(7, {0, 10, 20, 5}), 3, 2,
                               [](const std::string& s) { return static_cast<int>(s.size()); });
  }
  std::vector<char> quoted(text.begin(), text.end());
  quoted.resize(quoted.size() + 3, '\0');
  formula::CParamsDescParse::Quote(quoted.data(), quoted.size());

  formula::CScriptRules rules;
  rules.SetCommentStart('\'', 0);
  rules.SetCommentWord("//");
  rules.AddWords(0, " CLOSE OPEN ");
  rules.AddWords(1, " MA EMA ");
  std::vector<formula::SScriptToken> tokens;
  rules.Scan(text.data(), text.size(), tokens);
  size_t end = 0;
  for (const auto& t : formula::StyleRuns(tokens, text.size())) {
    if (t.start != end || t.start + t.length > text.size()) __builtin_trap();
    end = t.start + t.length;
  }

  std::string log(text);
  formula::PrependCompileLog(log, formula::CompileLogLine(c));
  if (log.size() > formula::kCompileLogLimit) __builtin_trap();
  return 0;
}
