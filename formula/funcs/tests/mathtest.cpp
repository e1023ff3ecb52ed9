// Element-wise mathematics: the first-valid-bar rule, markers passing through, and each
// row reaching its own function.
#include "funcstesthelp.h"

namespace formula::test {
namespace {

// One input per row is enough to show that a name is wired to its own function; the bar rules are
// tested separately below.
TEST(FormulaMath, EachRowComputesItsFunction) {
  struct Row {
    const char* name;
    float x;
    float expected;
  };
  // Values of the functions at 0.5 (correctly rounded to float), so that no two rows agree.
  const Row rows[] = {
      {"SQRT", 0.5f, 0.70710677f}, {"EXP", 0.5f, 1.6487212f},   {"LOG", 0.5f, -0.6931472f},
      {"LN", 0.5f, -0.6931472f},   {"LOG10", 0.5f, -0.30103f},  {"ABS", -0.5f, 0.5f},
      {"ACOS", 0.5f, 1.0471976f},  {"ASIN", 0.5f, 0.5235988f},  {"ATAN", 0.5f, 0.4636476f},
      {"COS", 0.5f, 0.87758255f},  {"COSH", 0.5f, 1.127626f},   {"SIN", 0.5f, 0.47942555f},
      {"SINH", 0.5f, 0.5210953f},  {"TAN", 0.5f, 0.5463025f},   {"TANH", 0.5f, 0.46211717f},
  };
  for (const Row& r : rows) {
    const Series y = Call(r.name, {r.x}, 3);  // a number stands for every bar
    // Stops here on a wrong length, since an empty result would let the loop below pass without
    // checking a value.
    ASSERT_EQ(3u, y.size());
    // Compares within a few units in the last place, because C libraries may round these functions
    // differently.
    for (float v : y) EXPECT_FLOAT_EQ(r.expected, v) << r.name;
  }
}

// The expected values here can be met bit for bit. The local Case hides the shared one, and the
// loop calls Call itself because rows such as MOD(7,3) hold no series to take a bar count from.
TEST(FormulaMath, ExactResults) {
  struct Case {
    const char* what;
    const char* name;
    std::vector<Arg> args;
    Series expected;
  };
  const Series sq = {1, 4, 9};
  const Series holes = {NV, 4, NV, 16};
  // The lead of px ends at bar 1, and the search through py goes on from there to bar 2, where 2^3
  // = 8. On bar 3 the exponent is a marker, which POW hands back unchanged.
  const Series px = {NV, 2, 2, 2};
  const Series py = {NV, NV, 3, NV};
  // Past the first valid bar a marker reaches MOD as a NaN, fails its range test and yields the
  // marker again.
  const Series mx = {7, NV, 8, -7};
  // 3e9 does not fit a signed 32-bit integer, so that bar gets the marker while 7 % 4 = 3 follows
  // normally.
  const Series big = {3e9f, 7, 7};
  // In the last row -2147483648 is still in range; the remainder is taken in 64 bits because the
  // 32-bit quotient by -1 would overflow.
  const std::vector<Case> cases = {
      {"SQRT(C)", "SQRT", {sq}, {1, 2, 3}},
      {"markers after the first valid bar stay markers", "SQRT", {holes}, {NV, 2, NV, 4}},
      {"ABS of a marker", "ABS", {holes}, {NV, 4, NV, 16}},
      {"POW(C,2)", "POW", {sq, 2}, {1, 16, 81}},
      {"POW skips the first argument's lead, then the second's", "POW", {px, py}, {NV, NV, 8, NV}},
      {"MAX(1,1)", "MAX", {1, 1}, {1, 1}},
      {"MAX(C,4)", "MAX", {sq, 4}, {4, 4, 9}},
      {"MIN(C,4)", "MIN", {sq, 4}, {1, 4, 4}},
      {"MAX of a marker gives the other value", "MAX", {holes, 5}, {NV, 5, 5, 16}},
      {"MIN of a marker gives the other value", "MIN", {holes, 5}, {NV, 4, 5, 5}},
      // The remainder of the truncated values, with the sign of X.
      {"FMOD(7,3)", "FMOD", {7, 3}, {1}},
      {"MOD(7,3)", "MOD", {7, 3}, {1}},
      {"MOD(-7,3)", "MOD", {-7, 3}, {-1}},
      {"MOD(7,-3)", "MOD", {7, -3}, {1}},
      {"MOD(7.9,2.5)", "MOD", {7.9, 2.5}, {1}},
      {"MOD(7,0) has no value", "MOD", {7, 0}, {NV}},
      {"FMOD(7,0.5) divides by 0", "FMOD", {7, 0.5}, {NV}},
      {"MOD over a series with a marker", "MOD", {mx, 3}, {1, NV, 2, -1}},
      {"MOD beyond the integer range has no value", "MOD", {big, 4}, {NV, 3, 3}},
      {"MOD by -1 of the lowest integer", "MOD", {-2147483648.0, -1}, {0}},
  };
  for (const Case& c : cases) EXPECT_TRUE(SameSeries(c.expected, Call(c.name, c.args, static_cast<int>(c.expected.size())))) << c.what;
}

// These calls must be accepted and still return markers on all three bars, replacing the garbage
// that Call puts in the buffer.
TEST(FormulaMath, RowsWithoutAComputationGiveNoValue) {
  const Series c = {1, 2, 3};
  const Series none = {NV, NV, NV};
  // These names take no arguments, so the bar count has to be given explicitly.
  for (const char* name : {"ADVANCE", "DECLINE", "VOLINSTK", "QHJSJ", "PERIOD", "DATE", "TIME", "TIME2",
                           "YEAR", "MONTH", "WEEKOFYEAR", "WEEKDAY", "DAY", "HOUR", "MINUTE", "FROMOPEN",
                           "TOTALFZNUM", "DATETODAY", "DAYTODAY", "TIMETOSEC", "SECTOTIME"})
    EXPECT_TRUE(SameSeries(none, Call(name, {}, 3))) << name;
  for (const char* name : {"DEVSQ", "FORCAST", "SLOPE", "STDP", "VAR", "VARP", "COVAR", "RELATE", "BETA", "BETAEX"})
    EXPECT_TRUE(SameSeries(none, Call(name, {c, 2}))) << name;
  for (const char* name : {"LONGCROSS", "UPNDAY", "DOWNNDAY", "NDAY", "EXIST", "EVERY", "LAST", "NOT"})
    EXPECT_TRUE(SameSeries(none, Call(name, {c, c}))) << name;
}

}  // namespace
}  // namespace formula::test
