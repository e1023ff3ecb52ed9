/*
 * Makes and drives the spot chart behind plain window pointers; a null or differently typed window
 * is ignored.
 */
#include "dlgtrendchart_d.h"
#include "programcharts.h"

CWnd* MakeSpotChart(CWnd* page) {
    std::unique_ptr<CDlgTrendChart_D> chart(new CDlgTrendChart_D);
    if (!page || !chart->Create(CDlgTrendChart_D::IDD, page)) return nullptr;
    // Ownership passes on only after Create succeeds; otherwise the chart is deleted here.
    return chart.release();
}

void SpotChartCommand(CWnd* chart, int id) {
    if (auto* spot = dynamic_cast<CDlgTrendChart_D*>(chart)) spot->OnCommandRange(static_cast<UINT>(id));
}

void BindSpotChart(HWND chart) {
    if (auto* spot = dynamic_cast<CDlgTrendChart_D*>(CWnd::FromHandlePermanent(chart))) spot->BindGraphoro();
}
