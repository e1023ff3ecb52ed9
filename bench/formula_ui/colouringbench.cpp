// The colouring scan of the formula text control with the editor's two built-in word lists,
// over a 4,096-character formula, timed in the same run beside a split of the same text into
// the same tokens that looks no word up. Goal: the scan takes at most 4 times the split.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "alternating.h"
#include "builtinfunc.h"
#include "gbk_case.h"
#include "script_scan.h"

namespace {

formula::CScriptRules EditorRules() {
  formula::CScriptRules rules;
  rules.SetCommentStart('\'', 0);
  rules.SetCommentWord("//");
  std::string words[2] = {" ", " "};
  for (int i = 0; i < formula::kBuiltinFuncCount && formula::g_BuiltinFuncs[i].name[0]; ++i)
    words[formula::g_BuiltinFuncs[i].category == 0 ? 0 : 1] += std::string(formula::g_BuiltinFuncs[i].name) + " ";
  for (int list = 0; list < 2; ++list) {
    formula::GbkToUpper(words[list]);
    rules.AddWords(list, words[list].c_str());
  }
  return rules;
}

std::string Formula4096() {
  const char* lines[] = {"MA1:MA(CLOSE,N1);\r\n", "DIF:EMA(close,SHORT)-EMA(CLOSE,LONG);\r\n", "' a comment line\r\n",
                         "RSV:=(CLOSE-LLV(LOW,N))/(HHV(HIGH,N)-LLV(LOW,N))*100;\r\n", "X:IF(CROSS(K,D),1.5e3,\"up\");\r\n",
                         "VAR1:=SUM(MAX(HIGH-LOW,ABS(HIGH-REF(CLOSE,1))),N);\r\n"};
  std::string text;
  for (size_t i = 0; text.size() < 4096; ++i) text += lines[i % 6];
  text.resize(4096);
  return text;
}

void BM_Colouring(benchmark::State& state) {
  const formula::CScriptRules rules = EditorRules();
  const std::string text = Formula4096();
  std::vector<formula::SScriptToken> scanned, split;
  const auto t = yavbench::TimeAlternating(
      state, [&] { rules.Scan(text.data(), text.size(), scanned); }, [&] { rules.Split(text.data(), text.size(), split); },
      [&] { benchmark::DoNotOptimize(scanned.data()); benchmark::DoNotOptimize(split.data()); });
  const double ratio = t.subjectNs / t.handNs;
  state.counters["scan_us"] = t.subjectNs / double(state.iterations()) / 1000.0;
  state.counters["split_us"] = t.handNs / double(state.iterations()) / 1000.0;
  state.counters["ratio"] = ratio;
  char label[96];
  std::snprintf(label, sizeof label, "scan / split %.2f (goal 4)", ratio);
  state.SetLabel(label);
}

BENCHMARK(BM_Colouring)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
