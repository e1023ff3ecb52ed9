/*
 * Turns a tool id into a newly allocated figure, which the caller owns and has to delete. An id
 * without a case, such as 0, 30, 31 or 33, gives nullptr, so the result must be checked before
 * use. The figure comes without chart or points; SetKLine and AddPoint follow.
 */
#include "paintor.h"
#include "tools/cycle_tools.h"
#include "tools/fork_tools.h"
#include "tools/gann_tools.h"
#include "tools/icon_tools.h"
#include "tools/line_tools.h"
#include "tools/regress_tools.h"
#include "tools/shape_tools.h"
#include "tools/time_ruler.h"

CGraphicItem* DtMakeTool(int toolId) {
  switch (toolId) {
    case 1: return new CBeeLine(1);
    case 2: return new CLimitLine();
    case 3: return new CRadialLine();
    case 4: return new CLevelLine();
    case 5: return new CAplombLine();
    case 6: return new CParallel();
    case 16: return new CAndrew();
    case 17: return new CGridLine();
    case 32: return new CChannels();
    case 8: return new CPercent();
    case 9: return new CAvgCycle();
    case 10: return new CSymmetryLine();
    case 11: return new CFibonacci();
    case 7: return new CGoldenSection();
    // Ids 28 and 29 share one class, and the constructor argument alone tells them apart.
    case 28: return new CArrowIcon(1);
    case 29: return new CArrowIcon(2);
    case 12: return new CTimeRuler();
    case 13: return new CGennAngle();
    case 14: return new CGennBox();
    case 15: return new CSpeedLine();
    case 18: return new CRectangle();
    case 19: return new CTriangle();
    case 20: return new CRectBox();
    case 21: return new CRegressLine();
    case 22: return new CRegressStrap();
    case 23: return new CRegressChannel();
    case 24: return new CCircle();
    case 25: return new CEllipse();
    case 26: return new CCirArc();
    case 27: return new CSineGraphic();
    default: return nullptr;
  }
}
