/*
 * Forwards drawing, key, mouse and step calls to the current paintor, looked up afresh on every
 * call. Without one, they do nothing or return 0.
 */
#include "graphoro_calls.h"

namespace {
CPaintor* Cur() { return DtPaintors().Current(); }
}  // namespace

void DtSetCurSymbol(const wchar_t* code) { DtPaintors().SetCurSymbol(code); }

void DtDraw(IDtCanvas* dc) {
  if (Cur() && dc) Cur()->Draw(dc);
}

// Only the low byte is passed on: 0x125 arrives as 0x25.
int DtKeyDown(int key) { return Cur() ? Cur()->KeyDown(static_cast<char>(key & 0xFF)) : 0; }

int DtLButtonDown(const DtPoint* p) { return Cur() && p ? Cur()->LButtonDown(p->x, p->y) : 0; }
int DtMouseMove(const DtPoint* p) { return Cur() && p ? Cur()->MouseMove(p->x, p->y) : 0; }
int DtLButtonUp(const DtPoint* p) { return Cur() && p ? Cur()->LButtonUp(p->x, p->y) : 0; }

int DtCreateGraph(int toolId) {
  // Tool ids 30 and 31 are refused here and never reach CreateGraph.
  if (!Cur() || toolId == 30 || toolId == 31) return 0;
  return Cur()->CreateGraph(toolId);
}

int DtCreateCharIcon(const std::string& text) {
  if (!Cur() || text.empty()) return 0;
  return Cur()->CreateCharIcon(text);
}

void DtPreStep() {
  if (Cur()) Cur()->PreStep();
}
void DtNextStep() {
  if (Cur()) Cur()->NextStep();
}
int DtCanPreStep() { return Cur() ? Cur()->CanPreStep() : 0; }
int DtCanNextStep() { return Cur() ? Cur()->CanNextStep() : 0; }
