#include "programcharts.h"

#include "dlgmainclient.h"
#include "dlgspotmarket.h"
#include "dlgtrendchart.h"
#include "pricepanes.h"

namespace {

// The metals tab: the drawing tools work on the metals pane's K-line chart and its symbol.
void BindMetalsChart(HWND chart) {
    if (auto* pane = dynamic_cast<CDlgTrendChart*>(CWnd::FromHandlePermanent(chart))) pane->BindGraphoro();
}

}  // namespace

std::unique_ptr<CDockablePane> NewQuoteListPane() { return std::unique_ptr<CDockablePane>(new CPriceListView); }
std::unique_ptr<CDockablePane> NewQuoteCardPane() { return std::unique_ptr<CDockablePane>(new CPriceInfoView); }

void InstallPageChartHooks() {
    CDlgSpotMarket::s_makeChart = &MakeSpotChart;
    CDlgSpotMarket::s_chartCommand = &SpotChartCommand;
    CDlgMainClient::s_bindMetalsChart = &BindMetalsChart;
    CDlgMainClient::s_bindSpotChart = &BindSpotChart;
}
