// What Graphoro's exported functions do, callable natively: each works on the current
// controller and answers 0 when there is none yet or a pointer is missing.
#pragma once
#include "dt_callbacks.h"
#include "paintor_map.h"

void DtSetCurSymbol(const wchar_t* code);
void DtDraw(IDtCanvas* dc);
int DtKeyDown(int key);
int DtLButtonDown(const DtPoint* point);
int DtMouseMove(const DtPoint* point);
int DtLButtonUp(const DtPoint* point);
// Tools 30 and 31 need the symbol and text dialogs; the caller shows them and passes the
// text to DtCreateCharIcon.
int DtCreateGraph(int toolId);
int DtCreateCharIcon(const std::string& text);
void DtPreStep();
void DtNextStep();
int DtCanPreStep();
int DtCanNextStep();
