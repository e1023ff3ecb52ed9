/*
 * Enters the chart's window in the process context and finds other windows there by kind and
 * group, so callers need no pointers to each other. Registration goes through Instance(), while
 * everything else uses Existing() and does nothing or answers null when there is no context.
 */
#include "metalchartregistry.h"

#include "afxwin.h"
#include "clientpublic.h"
#include "symbolstepper.h"

void RegisterMetalsChart(HWND chart) { CPublic::Instance()->RegisterWindow(chart, WNDKIND_TRENDCHART, WNDGROUP_QUOTES); }

void UnregisterMetalsChart(HWND chart) {
    if (CPublic* ctx = CPublic::Existing()) ctx->UnregisterWindow(chart, WNDKIND_TRENDCHART, WNDGROUP_QUOTES);
}

HWND MetalsChartWindow() {
    CPublic* ctx = CPublic::Existing();
    return ctx ? static_cast<HWND>(ctx->FindWindow(WNDKIND_TRENDCHART, WNDGROUP_QUOTES)) : nullptr;
}

SGraphoroApi* ProcessGraphoro() {
    CPublic* ctx = CPublic::Existing();
    return ctx ? &ctx->m_graphoro : nullptr;
}

HWND MainClientWindow() {
    CPublic* ctx = CPublic::Existing();
    return ctx ? static_cast<HWND>(ctx->FindWindow(WNDKIND_MAINCLIENT, WNDGROUP_LOOKUP)) : nullptr;
}

void StepQuoteListSymbol(const char* code, int step) {
    CPublic* ctx = CPublic::Existing();
    HWND list = ctx ? static_cast<HWND>(ctx->FindWindow(WNDKIND_PRICELIST, WNDGROUP_QUOTES)) : nullptr;
    if (!list) return;
    // The cast gives null both for a handle without a permanent window object and for a window
    // that is no stepper, so either case is skipped.
    if (auto* stepper = dynamic_cast<ISymbolStepper*>(CWnd::FromHandlePermanent(list))) stepper->StepSymbol(code, step);
}
