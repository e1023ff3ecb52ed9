// The engine object and the exported interface over the process-wide store: selection,
// computation, results, parameters, period rows, and loading and saving the store.
#include <gtest/gtest.h>

#include <cstring>
#include <cmath>
#include <filesystem>

#include "calc_face.h"
#include "enginetesthelp.h"
#include "formula_face.h"
#include "invalidvalue.h"
#include "shipped_formulas.h"

using namespace formulatest;

namespace {

int32_t Callback(SCodeInfo, DATA_TYPE, void*, short) { return 0; }

// Appends a record to the process-wide store. The returned pointer belongs to the store and dies
// when SetUp clears that list.
SFormulaRec* AddFormula(int kind, const char* name, const char* decl, const char* text, const char* grid = "") {
  auto f = std::make_unique<SFormulaRec>();
  f->kind = int16_t(kind);
  SetFormulaField(f->name, name);
  SetFormulaField(f->paramDecl, decl);
  SetFormulaField(f->gridLines, grid);
  f->textA = text;
  TheFormulaStore().Formulas(kind).push_back(std::move(f));
  return TheFormulaStore().Formulas(kind).back().get();
}

// The engine object and the store outlive a test, so each test starts by emptying both and filling
// the store anew.
class Face : public ::testing::Test {
 protected:
  void SetUp() override {
    // The selection goes first, before the records it may refer to are destroyed below.
    formula::TheCalcFace().ClearSelection();
    formula::TheCalcFace().ResetIt();
    // Takes away a callback registered by an earlier test; CalcNeedsACallbackOnlyForBars relies on
    // starting without one.
    formula::TheCalcFace().RegisterDataIO(nullptr);
    for (int k = 0; k < kFormulaKinds; ++k) {
      TheFormulaStore().Formulas(k).clear();
      TheFormulaStore().Groups(k).clear();
      TheFormulaStore().ParamSets(k).clear();
    }
    TheFormulaStore().Formulas(0) = formula::ShippedIndicatorFormulas();
    TheFormulaStore().Groups(0) = DefaultIndicatorGroups();
    // The doubled semicolon makes this formula fail to compile. It is appended, so the shipped
    // indicators keep their positions.
    AddFormula(0, "BAD", "", "A:1;;");
    AddFormula(2, "SYS", "", "ENTERSHORT:C>2;");
    bars = BarsFromCloses({1, 2, 3, 4, 5});
  }
  void TearDown() override {
    formula::TheCalcFace().ClearSelection();
    formula::TheCalcFace().ResetIt();
  }
  CFormulaFace face;
  std::vector<SHistoryUnit> bars;
};

TEST_F(Face, SelectionByKindAndName) {
  // Selection ignores case, and names come back in lower case even though the formula writes them
  // in capitals.
  EXPECT_EQ(face.SelectFormular(0, "macd"), 1);
  EXPECT_EQ(face.GetOutVarSize(), 3);
  EXPECT_STREQ(face.GetOutVarWord(2), "macd");
  // MACD names the style COLORSTICK and reports 289; DIF names no style and reports 287.
  EXPECT_EQ(face.GetOutVarProperty(2), 289);
  EXPECT_EQ(face.GetOutVarProperty(0), 287);
  EXPECT_EQ(face.SelectFormular(0, "MACD"), 1);
  ASSERT_EQ(face.GetRegParSize(), 3);
  EXPECT_STREQ(face.GetParaName(1), "long");
  EXPECT_EQ(face.GetRegParFloat(1), 26.0f);

  // Copied into a string, because the returned pointer may show a later text after the next call.
  const std::string before = face.GetLastErr();
  EXPECT_EQ(face.SelectFormular(5, "MACD"), 0);
  EXPECT_EQ(face.SelectFormular(-1, "MACD"), 0);
  EXPECT_EQ(face.SelectFormular(0, "NOSUCH"), 0);
  EXPECT_EQ(face.GetLastErr(), before);  // not found: the error text stays
  EXPECT_EQ(face[0], nullptr);           // and nothing is selected

  EXPECT_EQ(face.SelectFormular(0, "BAD"), 0);
  EXPECT_STREQ(face.GetLastErr(), "公式编写有错,可能是与其他公式冲突,请察看公式,检查错误!");
}

TEST_F(Face, CalcNeedsACallbackOnlyForBars) {
  // Bars without a callback are refused, while the call with no bars needs none and still selects
  // the formula.
  EXPECT_EQ(face.Calc(0, "MACD", bars.data(), short(bars.size())), 0);
  EXPECT_STREQ(face.GetLastErr(), "取数据的回调函数指针为空,无法取得数据,不能计算!");
  EXPECT_EQ(face.Calc(0, "MACD", nullptr, 0), 1);
  EXPECT_EQ(face.GetOutVarSize(), 3);

  face.RegisterDataIO(Callback);
  EXPECT_EQ(face.Calc(0, "MA", bars.data(), 0), 1);  // selects, computes nothing
  EXPECT_EQ(face.GetOutVarSize(), 4);
  EXPECT_EQ(face[0], nullptr);

  ASSERT_EQ(face.Calc(0, "MA", bars.data(), short(bars.size())), 1);
  const float* ma1 = face[0];
  ASSERT_NE(ma1, nullptr);
  // N1 is 5, so the first four bars lack a full window and the fifth gives (1+2+3+4+5)/5 = 3.
  EXPECT_TRUE(SeriesEq(std::vector<float>(ma1, ma1 + 5), {NAN, NAN, NAN, NAN, 3}));
  EXPECT_EQ(face[4], nullptr);
  EXPECT_EQ(face[20], nullptr);
  EXPECT_EQ(face[-1], nullptr);
  EXPECT_EQ(face[265], nullptr);  // only trading systems answer the keyword codes
}

TEST_F(Face, TradingSystemOutputsByKeywordCode) {
  face.RegisterDataIO(Callback);
  ASSERT_EQ(face.Calc(2, "sys", bars.data(), short(bars.size())), 1) << face.GetLastErr();
  // SYS declares one output, yet a trading system answers with four slots; codes 265 to 268 stand
  // for slots 0 to 3.
  ASSERT_EQ(face.GetOutVarSize(), 4);
  EXPECT_EQ(face[265], face[0]);
  EXPECT_EQ(face[267], face[2]);
  // ENTERSHORT is C>2, so the closes 1 to 5 give 0,0,1,1,1. The undeclared slot behind 265 holds
  // zeros, not a null array.
  EXPECT_TRUE(SeriesEq(std::vector<float>(face[267], face[267] + 5), {0, 0, 1, 1, 1}));
  EXPECT_TRUE(SeriesEq(std::vector<float>(face[265], face[265] + 5), {0, 0, 0, 0, 0}));
  EXPECT_EQ(face[269], nullptr);
  EXPECT_EQ(face[20], nullptr);
}

TEST_F(Face, ParametersSetFromOutside) {
  face.RegisterDataIO(Callback);
  // Set before Calc because the value is applied when the formula is compiled. N1 becomes 2, so
  // the second bar gives (1+2)/2 = 1.5.
  EXPECT_EQ(face.SetRegParFloat(0, 2), 1);
  ASSERT_EQ(face.Calc(0, "MA", bars.data(), short(bars.size())), 1);
  EXPECT_TRUE(SeriesEq(std::vector<float>(face[0], face[0] + 5), {NAN, 1.5f, 2.5f, 3.5f, 4.5f}));
  EXPECT_EQ(face.GetRegParFloat(0), 5.0f);  // the declared default, not the value set
  // Forgets the outside value: N1 is 5 again, and the fourth bar has too few closes for an
  // average.
  face.ResetIt();
  ASSERT_EQ(face.Calc(0, "MA", bars.data(), short(bars.size())), 1);
  EXPECT_TRUE(formula::IsInvalid(face[0][3]));
}

TEST_F(Face, PeriodRowsAndGridText) {
  // With nothing selected the row holds the plain numbers 1 to 12.
  CFormulaFace::PeriodRow& none = face.PeriodsPar(0);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(none[i], float(i + 1));

  // The test owns this set and the record only points to it, so the last line must detach it
  // before `set` is destroyed.
  auto set = MakeInvalidParamSet(0, "KDJ");
  TheFormulaStore().FindFormula(0, "KDJ")->paramSet = set.get();
  ASSERT_EQ(face.SelectFormular(0, "KDJ"), 1);
  CFormulaFace::PeriodRow& row = face.PeriodsPar(9);  // beyond the last period: the last
  EXPECT_EQ(row[0], 9.0f);
  EXPECT_EQ(row[1], 3.0f);
  EXPECT_EQ(row[2], 3.0f);
  EXPECT_EQ(row[3], 0.0f);
  float stored;
  // Rows hold 12 floats, so row 7, the last, starts 7*12*4 = 336 bytes in. Asking for period 9
  // filled this row with the KDJ defaults 9, 3, 3 and then zeros.
  std::memcpy(&stored, reinterpret_cast<char*>(set->values) + 7 * 12 * sizeof(float), sizeof stored);
  EXPECT_EQ(stored, 9.0f);  // the unset row was filled in the store
  std::memcpy(&stored, reinterpret_cast<char*>(set->values), sizeof stored);
  EXPECT_TRUE(formula::IsInvalid(stored));  // other rows untouched

  // Writable arrays, as the function takes no string literal. Unlike selection, this lookup is
  // case-sensitive.
  char exact[] = "KDJ", other[] = "kdj";
  ASSERT_NE(face.GetFormulaGridInfo(exact), nullptr);
  EXPECT_STREQ(face.GetFormulaGridInfo(exact), "20,50,80");
  EXPECT_EQ(face.GetFormulaGridInfo(other), nullptr);
  TheFormulaStore().FindFormula(0, "KDJ")->paramSet = nullptr;
}

TEST_F(Face, StoreListings) {
  // The extra one is BAD, which the fixture adds after the shipped indicators.
  EXPECT_EQ(CFormulaFace::SizeAtSet(0), formula::kShippedIndicatorCount + 1);
  EXPECT_EQ(CFormulaFace::SizeAtSet(5), 0);
  EXPECT_EQ(CFormulaFace::SizeAtSet(-1), 0);
  EXPECT_STREQ(CFormulaFace::FormuCode(2, 0), "MACD");
  EXPECT_STREQ(CFormulaFace::FormuName(0, 0), "均线");
  EXPECT_STREQ(CFormulaFace::FormuEnumName(0), "均线型");
  EXPECT_STREQ(CFormulaFace::FormuEnumName(3), "超买超卖型");
  SDefineReturn ret{7, 7};
  EXPECT_EQ(CFormulaFace::OnOpenDefineTechDlg(ret, "MACD", nullptr), 0);  // no editor in this build
}

TEST_F(Face, FirstStartAndExitWriteTheFormulaFolder) {
  const std::filesystem::path program = std::filesystem::temp_directory_path() / "yav_formula_first_start";
  const std::string folder = (program / "formula").string();
  // Clears what an interrupted run may have left, since the test depends on the formula folder not
  // existing yet.
  std::filesystem::remove_all(program);
  std::filesystem::create_directories(program);
  // Must come before InitDefineTech, which looks for the formula folder below this one and
  // replaces the fixture's formulas.
  formula::SetFormulaProgramFolder(program.string());
  CFormulaFace::InitDefineTech();
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_EQ(CFormulaFace::SizeAtSet(0), 2);  // the two built-in formulas of an empty folder
  EXPECT_STREQ(CFormulaFace::FormuCode(1, 0), "ZB2Param");
  EXPECT_EQ(CFormulaFace::SizeAtSet(1), 0);
  face.RegisterDataIO(Callback);
  ASSERT_EQ(face.Calc(0, "zb2param", bars.data(), short(bars.size())), 1) << face.GetLastErr();
  EXPECT_EQ(face[1][4], 80.0f);
  CFormulaFace::ExitDefineTech();
  EXPECT_TRUE(std::filesystem::exists(folder + "/ZBFormu.dat"));
  EXPECT_EQ(std::filesystem::file_size(folder + "/TJFormu.dat"), 88u);
  // Reads back the files that ExitDefineTech has just written, so the count of two below checks
  // the round trip.
  CFormulaFace::InitDefineTech();  // reloading drops the selection
  EXPECT_EQ(face[0], nullptr);
  EXPECT_EQ(CFormulaFace::SizeAtSet(0), 2);
  // The folder setting is process-wide, so it is changed before the directory it names is deleted.
  formula::SetFormulaProgramFolder("");
  std::filesystem::remove_all(program);
}

}  // namespace
