#include "paintor.h"
#include "tools/line_tools.h"

CGraphicItem* DtMakeTool(int toolId) {
  switch (toolId) {
    case 1: return new CBeeLine(1);
    case 2: return new CLimitLine();
    case 3: return new CRadialLine();
    case 4: return new CLevelLine();
    case 5: return new CAplombLine();
    default: return nullptr;
  }
}
