// The order window's price aids: quantity lists and references, the deviation list, the
// steppers' start values and steps, the suggestions and the hint line as exact texts.
#include <gtest/gtest.h>

#include "wtqraids.h"
#include "wtqrfixture.h"

using namespace trade;

using namespace wtqrtest;

TEST(WtqrAids, QuantityListsAndReferences) {
    SWtqrQuantities r = FillQuantityLists(Terms(), Quote(), "1", 1e9, 1e9, true, false, "", "2", "");
    const std::vector<std::string> expected = {"0.10", "0.20", "0.30", "0.40", "0.50", "0.60", "0.70", "0.80",
                                               "0.90", "1.00", "2.00", "3.00", "4.00", "5.00", "6.00", "7.00",
                                               "8.00", "9.00", "10.00", "20.00", "30.00", "40.00", "50.00"};
    EXPECT_EQ(r.list, expected);
    EXPECT_EQ(r.referenceText, "60.00/60.00");  // capped by the holdings
    EXPECT_EQ(r.quantity, "1.00");               // VOLUME other than "0": the pending minimum
    // Funds that cover 2.5 lots (10 % of 100 × 1000 = 10,000 a lot) end the new-order list.
    r = FillQuantityLists(Terms(), Quote(), "1", 25000, 25000, true, false, "", "0", "3");
    EXPECT_EQ(r.list.back(), "2.00");
    EXPECT_EQ(r.referenceText, "2.50/2.50");
    EXPECT_EQ(r.quantity, "3.00");  // VOLUME "0": SETUPVOLUME
    // Change and close windows: no funds limit; the row's quantity joins at the end.
    r = FillQuantityLists(Terms(), Quote(), "1", 0, 0, false, false, "0.35", "0", "");
    EXPECT_EQ(r.list.size(), expected.size() + 1);
    EXPECT_EQ(r.list.back(), "0.35");
    EXPECT_FALSE(r.quantitySet);
    EXPECT_EQ(DeviationList(3), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_TRUE(QuantityInRange(Terms(), 50));
    EXPECT_FALSE(QuantityInRange(Terms(), 50.01));
}

TEST(WtqrAids, SteppersStartThenStep) {
    SStepperInput in;
    const SMmTerms t = Terms();
    const SMmQuote q = Quote();
    const struct { WTQR_STEPPER s; bool sell; double p0; const char* start; } cases[] = {
        {WS_PENDING, false, 0, "99.97"},          // P-B − g·u
        {WS_STOP, false, 0, "100.00"},            // instant: P
        {WS_POSITION_STOP, false, 0, "99.52"},    // min(P-A − A + B, P-A) − a·u
        {WS_POSITION_PROFIT, true, 0, "99.52"},   // sell: min(P-B, P-B − B + A) − a·u
        {WS_ORDER_PRICE, false, 0, "100.08"},
        {WS_ORDER_STOP, true, 100, "100.66"},     // sell: max(P0, P0 − B + A) + b·u
        {WS_ORDER_PROFIT, false, 100, "100.60"},  // buy: max(P0 − A + B, P0) + b·u
    };
    for (const auto& c : cases) {
        in.sellSide = c.sell;
        in.p0 = c.p0;
        EXPECT_EQ(StepWtqrPrice(c.s, "", true, t, q, in), c.start) << c.s;
    }
    EXPECT_EQ(StepWtqrPrice(WS_PENDING, "99.97", false, t, q, in), "99.96");
    EXPECT_EQ(StepWtqrPrice(WS_POSITION_STOP, "99.52", true, t, q, in), "99.53");
    EXPECT_DOUBLE_EQ(StopLossSuggestion(t, q, false, 50), static_cast<double>(q.pB) - 0.5);
    EXPECT_DOUBLE_EQ(TakeProfitSuggestion(t, q, true, 50), static_cast<double>(q.pB) - 0.5);
}

TEST(WtqrAids, HintTexts) {
    const SMmTerms t = Terms();
    const SMmQuote q = Quote();
    SHintInput in;
    in.tradeTypeText = "T1065";
    EXPECT_EQ(PriceHint(in, t, q, T), "T1176T1174>= 100.58   T1008<= 99.42     T1175<= 99.52   T1008>= 100.68");
    in.closeMode = true;
    EXPECT_EQ(PriceHint(in, t, q, T), "T1176");
    in = SHintInput();
    in.tradeTypeText = T(1066);
    in.pendingPrice = 99.5;
    EXPECT_EQ(PriceHint(in, t, q, T), "T1176T1006<= 99.97  T1007<= 98.94  T1008>= 100.10 T1173");
    in = SHintInput();
    in.tradeTypeText = T(1101);
    in.positionRow = true;
    in.pendingPrice = 99;
    in.sellSide = true;
    EXPECT_EQ(PriceHint(in, t, q, T), "T1176T1007>= 100.58   T1008<= 99.42");
    in.positionRow = false;
    in.orderTypeText = T(1143);
    in.orderPrice = 101;
    EXPECT_EQ(PriceHint(in, t, q, T), "T1176T1006>= 100.13  T1007>= 101.66  T1008<= 100.50 T1173");
}
