// SpotChartHost: the spot chart in its stand-in page, linked to a quote server (the venue).
// It asks for the code table on link-up and for the first symbol page once the table is in,
// and hands every packet to the quote catalogue's dispatcher, as the main frame does.
//   --quote-port N     the server (default: the first of YAV_VENUE_QUOTE_PORTS)
//   --screenshot PATH  saves the window once the list is filled
//   --check            then opens the first symbol by a double click, waits for its chart,
//                      switches to the K-line view with F5, saves the K-line and time-share
//                      views beside the screenshot, and exits 0 when all went so
//   --seconds N        without --check: ends after N seconds (default: when closed)
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "clientcommon.h"
#include "clientdatasource.h"
#include "clientpublic.h"
#include "coremsgbox.h"
#include "gdipaint.h"
#include "spotchart_host_page.h"
#include "yav_gdiplus.h"
#include "yav_gui_test.h"

namespace {

void* NoLibrary(const char*) { return nullptr; }
void* NoExport(void*, const char*) { return nullptr; }
void NoFree(void*) {}
const SLibraryLoader kNoLibraries = {NoLibrary, NoExport, NoFree};

// The context's boxes (no trade or drawing-tool library here) would wait for a user.
void QuietBox(const char*, const char*, unsigned, void*) {}

class CHostWindow : public CSpotChartHostPage {
public:
    CClientDataSource source;
    bool linked = false;
    bool listAsked = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_QUOTE_PACKET) return CSpotChartHostPage::WindowProc(message, wParam, lParam);
        char* payload = reinterpret_cast<char*>(wParam);
        if (payload == nullptr) {
            if (lParam == 1 && !linked) {
                linked = true;
                char request[8];
                CQuoteCatalog::BuildHeader(0x1A00, request);
                CQuoteCatalog::Instance()->Context()->AskData(request, sizeof request);
            }
            return 0;
        }
        CQuoteCatalog::Instance()->DispatchQuoteReply(payload, static_cast<int>(lParam));
        source.FreeBuffer(payload);
        if (!listAsked && CQuoteCatalog::Instance()->SymbolCount() > 0) {
            listAsked = true;
            RequestFirstSymbolPage();
        }
        return 0;
    }
};

int Fail(const char* what) {
    std::fprintf(stderr, "SpotChartHost: %s\n", what);
    return 1;
}

void Note(const char* what) { std::fprintf(stderr, "SpotChartHost: %s\n", what); }

// The symbol's picture after a repaint, beside the list's screenshot with a suffix.
void SaveView(CDlgTrendChart_D& chart, const std::string& listShot, const char* suffix) {
    if (listShot.empty()) return;
    std::string path = listShot;
    const size_t dot = path.rfind(".png");
    path = (dot == std::string::npos ? path : path.substr(0, dot)) + "_" + suffix + ".png";
    chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    yavgui::Pump(50);
    int w = 0, h = 0;
    std::vector<unsigned char> bgra;
    if (yavgui::CaptureWindow(chart.GetSafeHwnd(), w, h, bgra) && yavgui::WritePng(path, w, h, bgra))
        std::printf("SpotChartHost: screenshot in %s\n", path.c_str());
}

// The K-line view with its cross-hair and data window, and the time-share view with the side
// panel's chart and ticks, as pictures.
int SaveViews(CDlgTrendChart_D& chart, const std::string& listShot) {
    const SSpotChartData& d = chart.m_data;
    const int last = std::min(d.visibleBars, static_cast<int>(d.bars.size())) - 1;
    if (last < 3 || !d.barSlots) return Fail("no bar slots");
    chart.m_crossHairOn = 1;
    chart.m_mousePoint = CPoint(d.barSlots[last - 3].x + 1, 100);
    SaveView(chart, listShot, "kline");
    chart.m_crossHairOn = 0;
    chart.m_viewMode = SPOT_VIEW_TIMESHARE;
    chart.m_data.viewTabs.selected = 0;
    for (int tab : {0, 1}) {
        chart.m_data.sidePanelTabs.selected = tab;
        SaveView(chart, listShot, tab == 0 ? "timeshare_chart" : "timeshare_ticks");
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0, seconds = 0;
    bool check = false;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quote-port" && i + 1 < argc) port = std::atoi(argv[++i]);
        else if (a == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else if (a == "--seconds" && i + 1 < argc) seconds = std::atoi(argv[++i]);
        else if (a == "--check") check = true;
    }
    if (port == 0 && std::getenv("YAV_VENUE_QUOTE_PORTS") != nullptr) port = std::atoi(std::getenv("YAV_VENUE_QUOTE_PORTS"));
    if (port <= 0) return Fail("no quote port");

    std::setvbuf(stdout, nullptr, _IONBF, 0);
    SetCoreMessageBox(QuietBox);
    SetPublicTextBoxRecorder([](int, unsigned, const char*) {});
    CGdiplusSession gdiplus;
    gdiplus.Startup();
    CWinApp app;
    CPublic context(yavui::ProgramFolder(), kNoLibraries);
    CQuoteCatalog::Instance()->SetContext(&context);

    CHostWindow page;
    if (!page.Open(1000, 600, "SpotChartHost")) return Fail("the page did not open");
    app.m_pMainWnd = &page;
    if (page.source.Link("127.0.0.1", port, "", 0, "", 0, "", 0, "", 0, page.GetSafeHwnd(), WM_QUOTE_PACKET) != 1)
        return Fail("no quote link");

    Note("linking");
    CDlgTrendChart_D& chart = page.chart;
    int result = 0;
    const bool listed = yavgui::PumpUntil([&] { return chart.m_symbolList.rows.size() >= 50; }, 20000);
    if (!listed) result = Fail("the list did not fill");
    else Note("the list is filled");
    chart.Invalidate();
    yavgui::Pump(200);
    if (listed && !screenshot.empty()) {
        int w = 0, h = 0;
        std::vector<unsigned char> bgra;
        if (yavgui::CaptureWindow(chart.GetSafeHwnd(), w, h, bgra) && yavgui::WritePng(screenshot, w, h, bgra))
            std::printf("SpotChartHost: screenshot in %s\n", screenshot.c_str());
    }
    if (check && listed) {
        const CRect row = chart.m_symbolList.rows.begin()->second.rect;
        const CString code = CSpotChartModel::RowCode(chart.m_symbolList.rows.begin()->second);
        chart.PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(row.left + 20, row.top + row.Height() / 2));
        if (!yavgui::PumpUntil([&] {
                return chart.m_viewMode == SPOT_VIEW_TIMESHARE && chart.m_data.bars.size() >= 500 &&
                       chart.m_data.symbol.code == code;
            }, 20000))
            result = Fail("the double click did not open the symbol with its bars");
        yavgui::PressKey(chart.GetSafeHwnd(), VK_F5);
        if (!yavgui::PumpUntil([&] { return chart.m_viewMode == SPOT_VIEW_KLINE; }, 5000))
            result = Fail("F5 did not show the K-line view");
        std::printf("SpotChartHost: %s opened, %d bars, view %d\n", static_cast<const char*>(code),
                    static_cast<int>(chart.m_data.bars.size()), chart.m_viewMode);
        if (result == 0) result = SaveViews(chart, screenshot);
    } else if (!check) {
        const DWORD start = ::GetTickCount();
        while (page.GetSafeHwnd() && ::IsWindow(page.GetSafeHwnd()) &&
               (seconds <= 0 || ::GetTickCount() - start < static_cast<DWORD>(seconds) * 1000))
            yavgui::Pump(50);
    }
    page.source.UnLink();
    app.m_pMainWnd = nullptr;
    page.Close();
    CQuoteCatalog::Instance()->SetContext(nullptr);
    return result;
}
