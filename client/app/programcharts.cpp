#include "programcharts.h"

#include "dlgspotmarket.h"
#include "dlgtrendchart_d.h"
#include "pricepanes.h"

namespace {

CWnd* MakeSpotChart(CWnd* page) {
    std::unique_ptr<CDlgTrendChart_D> chart(new CDlgTrendChart_D);
    if (!page || !chart->Create(CDlgTrendChart_D::IDD, page)) return nullptr;
    return chart.release();
}

void SpotChartCommand(CWnd* chart, int id) {
    if (auto* spot = dynamic_cast<CDlgTrendChart_D*>(chart)) spot->OnCommandRange(static_cast<UINT>(id));
}

}  // namespace

std::unique_ptr<CDockablePane> NewQuoteListPane() { return std::unique_ptr<CDockablePane>(new CPriceListView); }
std::unique_ptr<CDockablePane> NewQuoteCardPane() { return std::unique_ptr<CDockablePane>(new CPriceInfoView); }

void InstallSpotChartHooks() {
    CDlgSpotMarket::s_makeChart = &MakeSpotChart;
    CDlgSpotMarket::s_chartCommand = &SpotChartCommand;
}
