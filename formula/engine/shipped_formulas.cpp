/*
 * Holds the standard indicators as formula source text and turns them into store records. A row's
 * parameter declarations are compiled ahead of its text, so the text can use their names. Rows
 * become records one to one and in table order, and the position of an indicator in the list is
 * its row here.
 */
#include "shipped_formulas.h"

#include <memory>

namespace formula {

// A macro rather than a constant, because the compiler joins only adjacent string literals into
// one text.
#define NL "\r\n"

// ^P takes minimum, maximum, default and test step: LONG:^P(2,200,26,1) runs from 2 to 200 and
// starts at 26. In the texts ":" declares an output and ":=" a temporary that later lines can use,
// so KDJ has the outputs K, D and J while RANGE and RSV stay internal.
const SShippedFormula kShippedIndicators[] = {
    {"MA", "均线", "均线型", "",
     "N1:^P(1,250,5,1);" NL "N2:^P(1,250,10,1);" NL "N3:^P(1,250,20,1);" NL "N4:^P(1,250,60,1);",
     "MA1:MA(CLOSE,N1);" NL "MA2:MA(CLOSE,N2);" NL "MA3:MA(CLOSE,N3);" NL "MA4:MA(CLOSE,N4);"},
    {"VOL", "成交量", "成交量型", "",
     "M1:^P(1,250,5,1);" NL "M2:^P(1,250,10,1);",
     "VOLUME:VOL,VOLSTICK;" NL "MAVOL1:MA(VOL,M1);" NL "MAVOL2:MA(VOL,M2);"},
    {"MACD", "指数平滑异同平均线", "趋势型", "0",
     "SHORT:^P(2,200,12,1);" NL "LONG:^P(2,200,26,1);" NL "M:^P(2,200,9,1);",
     "DIF:EMA(CLOSE,SHORT)-EMA(CLOSE,LONG);" NL "DEA:EMA(DIF,M);" NL "MACD:2*(DIF-DEA),COLORSTICK;"},
    {"KDJ", "随机指标", "超买超卖型", "20,50,80",
     "N:^P(1,100,9,1);" NL "M1:^P(2,40,3,1);" NL "M2:^P(2,40,3,1);",
     // A range of 0 (no movement over N bars) gives RSV 0 rather than 0/0, which would stop
     // the smoothing for good.
     "RANGE:=HHV(HIGH,N)-LLV(LOW,N);" NL "RSV:=(CLOSE-LLV(LOW,N))/IF(RANGE>0,RANGE,1)*100;" NL "K:SMA(RSV,M1,1);" NL "D:SMA(K,M2,1);" NL
     "J:3*K-2*D;"},
    {"RSI", "相对强弱指标", "超买超卖型", "20,50,80",
     "N1:^P(2,120,6,1);" NL "N2:^P(2,250,12,1);" NL "N3:^P(2,250,24,1);",
     "LC:=REF(CLOSE,1);" NL "RSI1:SMA(MAX(CLOSE-LC,0),N1,1)/SMA(ABS(CLOSE-LC),N1,1)*100;" NL
     "RSI2:SMA(MAX(CLOSE-LC,0),N2,1)/SMA(ABS(CLOSE-LC),N2,1)*100;" NL
     "RSI3:SMA(MAX(CLOSE-LC,0),N3,1)/SMA(ABS(CLOSE-LC),N3,1)*100;"},
    {"BOLL", "布林线", "其他", "",
     "N:^P(5,300,20,1);" NL "P:^P(1,10,2,1);",
     "BOLL:MA(CLOSE,N);" NL "UB:BOLL+P*STD(CLOSE,N);" NL "LB:BOLL-P*STD(CLOSE,N);"},
    {"DMI", "趋向指标", "趋势型", "",
     "N:^P(2,100,14,1);" NL "M:^P(2,100,6,1);",
     "TR:=SUM(MAX(MAX(HIGH-LOW,ABS(HIGH-REF(CLOSE,1))),ABS(LOW-REF(CLOSE,1))),N);" NL
     "HD:=HIGH-REF(HIGH,1);" NL "LD:=REF(LOW,1)-LOW;" NL
     "DMP:=SUM(IF(HD>0 AND HD>LD,HD,0),N);" NL "DMM:=SUM(IF(LD>0 AND LD>HD,LD,0),N);" NL
     "PDI:DMP*100/TR;" NL "MDI:DMM*100/TR;" NL
     // No directional movement at all is a DX of 0, not 0/0 (which the average would keep).
     "ADX:MA(ABS(MDI-PDI)/IF(MDI+PDI>0,MDI+PDI,1)*100,M);" NL "ADXR:(ADX+REF(ADX,M))/2;"},
    {"WR", "威廉指标", "超买超卖型", "20,50,80",
     "N:^P(2,100,10,1);" NL "N1:^P(2,100,6,1);",
     "WR1:100*(HHV(HIGH,N)-CLOSE)/(HHV(HIGH,N)-LLV(LOW,N));" NL
     "WR2:100*(HHV(HIGH,N1)-CLOSE)/(HHV(HIGH,N1)-LLV(LOW,N1));"},
};

// Counted here because the header declares the array without a size, so sizeof does not work on it
// elsewhere.
const int kShippedIndicatorCount = sizeof kShippedIndicators / sizeof kShippedIndicators[0];

// Makes new records on each call; the caller owns them and can change them without touching the
// table.
FormulaList ShippedIndicatorFormulas() {
  FormulaList list;
  for (const SShippedFormula& s : kShippedIndicators) {
    auto f = std::make_unique<SFormulaRec>();
    f->kind = 0;
    SetFormulaField(f->name, s.name);
    SetFormulaField(f->chineseName, s.chineseName);
    // The record keeps just the hash of the group name, so the spelling in the table must match
    // the default group exactly.
    f->group = FormulaGroupHash(s.group);
    SetFormulaField(f->gridLines, s.gridLines);
    SetFormulaField(f->paramDecl, s.paramDecl);
    f->textA = s.text;
    list.push_back(std::move(f));
  }
  return list;
}

}  // namespace formula
