// SpotChartHost: the spot chart in its stand-in page, linked to a quote server (the venue).
// It asks for the code table on link-up and for the first symbol page once the table is in,
// and hands every packet to the quote catalogue's dispatcher, as the main frame does.
//   --quote-port N     the server (default: the first of YAV_VENUE_QUOTE_PORTS)
//   --screenshot PATH  saves the window once the list is filled
//   --check            then opens the first symbol by a double click, waits for its chart,
//                      switches to the K-line view with F5, saves the K-line and time-share
//                      views beside the screenshot, and exits 0 when all went so
//   --pushes           with --check, against a venue pushing quickly: the window must keep
//                      answering the whole run (a message sent from another thread and one
//                      posted behind the packets each come back within a bound), and the
//                      quote card must move with the pushes before the K-line view is shown
//   --seconds N        without --check: ends after N seconds (default: when closed)
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "clientcommon.h"
#include "clientdatasource.h"
#include "clientpublic.h"
#include "coremsgbox.h"
#include "formula_face.h"
#include "gdipaint.h"
#include "spotchartcard.h"
#include "spotchartkline.h"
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

// Posted by the watcher behind whatever the link has queued; the page answers by setting the
// event in lParam.
const UINT WM_HOST_PROBE = WM_APP + 0x42;

class CHostWindow : public CSpotChartHostPage {
public:
    CClientDataSource source;
    bool linked = false;
    bool listAsked = false;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_HOST_PROBE) {
            ::SetEvent(reinterpret_cast<HANDLE>(lParam));
            return 0;
        }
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

// The window's picture as it is on screen.
struct SPicture {
    int w = 0, h = 0;
    std::vector<unsigned char> bgra;
    bool Take(CWnd& wnd) { return yavgui::CaptureWindow(wnd.GetSafeHwnd(), w, h, bgra); }
    uint32_t At(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return 0;
        const unsigned char* p = &bgra[(static_cast<size_t>(y) * w + x) * 4];
        return 0xFF000000u | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    }
    int Count(const CRect& r, uint32_t colour) const {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += At(x, y) == colour;
        return n;
    }
    bool SameIn(const SPicture& other, const CRect& r) const {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (At(x, y) != other.At(x, y)) return false;
        return true;
    }
};

// The symbol's picture after a repaint, beside the list's screenshot with a suffix.
SPicture SaveView(CDlgTrendChart_D& chart, const std::string& listShot, const char* suffix) {
    SPicture picture;
    chart.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (!picture.Take(chart) || listShot.empty()) return picture;
    std::string path = listShot;
    const size_t dot = path.rfind(".png");
    path = (dot == std::string::npos ? path : path.substr(0, dot)) + "_" + suffix + ".png";
    if (yavgui::WritePng(path, picture.w, picture.h, picture.bgra))
        std::printf("SpotChartHost: screenshot in %s\n", path.c_str());
    return picture;
}

// The K-line of the venue's bars: candles both rising (outlined red) and falling (filled
// cyan), the moving averages in the price pane and the MACD's lines in its pane.
int CheckKLine(const SSpotChartData& d, const SPicture& p) {
    const auto ma = d.panes.find("MA"), macd = d.panes.find("MACD");
    if (ma == d.panes.end() || macd == d.panes.end()) return Fail("no MA or MACD pane");
    const SIndicatorPane& price = ma->second;
    if (price.lineCount < 2 || macd->second.lineCount < 2) return Fail("the indicators have no lines");
    const int last = std::min(d.visibleBars, static_cast<int>(d.bars.size())) - 1;
    int rising = 0, falling = 0;
    for (int i = 0; i <= last; ++i) {
        const auto bar = d.bars.find(d.barSlots[i].time);
        if (bar == d.bars.end()) continue;
        const SKLineBar& b = bar->second;
        const int top = ValueToY(std::max(b.open, b.close), price.rect, price.valueMax, price.valueMin);
        const int bottom = ValueToY(std::min(b.open, b.close), price.rect, price.valueMax, price.valueMin);
        if (bottom - top < 4) continue;
        const int x = d.barSlots[i].x, y = (top + bottom) / 2;
        if (b.close > b.open && p.At(x, y) == 0xFFFF0000u) ++rising;
        if (b.close < b.open && p.At(x + d.candleWidth / 2, y) == 0xFF00FFFFu) ++falling;
    }
    // Below the pane's title line, where only the lines draw in their colours.
    auto body = [](const CRect& r) { return CRect(r.left + 1, r.top + 16, r.right - 1, r.bottom - 1); };
    const int ma1 = p.Count(body(price.rect), price.lineColours[1]);
    const int ma2 = p.Count(body(price.rect), price.lineColours[2]);
    const int dea = p.Count(body(macd->second.rect), macd->second.lineColours[1]);
    std::printf("SpotChartHost: K-line candles %d rising %d falling; MA line pixels %d and %d, MACD %d\n", rising,
                falling, ma1, ma2, dea);
    if (rising < 3 || falling < 3) return Fail("the K-line has no candles of both colours");
    if (ma1 < 100 || ma2 < 100) return Fail("the moving averages are not drawn");
    if (dea < 100) return Fail("the MACD pane draws no lines");
    return 0;
}

// From another thread, the whole time it runs: a message sent to the chart must be answered
// and one posted to the page behind the queued packets must be handled, each within its bound.
// A queue that never empties ends the program here, since the test's own waits run inside it.
class CAnswerWatch {
public:
    CAnswerWatch(HWND chart, HWND page) : chart_(chart), page_(page), done_(::CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
        thread_ = std::thread([this] { Run(); });
    }
    ~CAnswerWatch() {
        // The watcher may be waiting on this thread's answer: keep answering until it is out.
        ::SetEvent(done_);
        yavgui::PumpUntil([this] { return finished_.load(); }, 3 * (kSendBound + kPostBound));
        thread_.join();
        ::CloseHandle(done_);
    }
    DWORD worstSend = 0, worstPost = 0;
    int rounds = 0;

private:
    static constexpr DWORD kSendBound = 2000, kPostBound = 5000, kEvery = 100;
    [[noreturn]] static void Stuck(const char* what, DWORD ms) {
        std::fprintf(stderr, "SpotChartHost: %s within %lu ms; the window stopped answering\n", what,
                     static_cast<unsigned long>(ms));
        std::fflush(stderr);
        ::TerminateProcess(::GetCurrentProcess(), 1);
        for (;;) {}
    }
    void Run() {
        HANDLE answered = ::CreateEventA(nullptr, FALSE, FALSE, nullptr);
        while (::WaitForSingleObject(done_, kEvery) == WAIT_TIMEOUT) {
            DWORD_PTR result = 0;
            DWORD start = ::GetTickCount();
            if (!::SendMessageTimeoutA(chart_, WM_NULL, 0, 0, SMTO_NORMAL, kSendBound, &result) &&
                ::WaitForSingleObject(done_, 0) == WAIT_TIMEOUT)
                Stuck("a sent message was not answered", kSendBound);
            worstSend = std::max(worstSend, ::GetTickCount() - start);
            start = ::GetTickCount();
            ::PostMessageA(page_, WM_HOST_PROBE, 0, reinterpret_cast<LPARAM>(answered));
            HANDLE both[2] = {answered, done_};
            const DWORD woke = ::WaitForMultipleObjects(2, both, FALSE, kPostBound);
            if (woke == WAIT_TIMEOUT) Stuck("a posted message was not handled", kPostBound);
            if (woke != WAIT_OBJECT_0) break;
            worstPost = std::max(worstPost, ::GetTickCount() - start);
            ++rounds;
        }
        ::CloseHandle(answered);
        finished_ = true;
    }
    HWND chart_, page_;
    HANDLE done_;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

CString CardValue(const SSpotQuoteCard& card, const char* label) {
    for (const SCardCell& cell : QuoteCardCells(card))
        if (cell.label == label) return cell.value;
    return CString();
}

// The quote card of the open symbol as the venue pushes: its texts change with the pushes, the
// last price among them, and its picture with them.
int WatchCardMove(CDlgTrendChart_D& chart) {
    SSpotChartData& d = chart.m_data;
    d.sidePanelTabs.selected = 0;
    SPicture before;
    before.Take(chart);
    const CString firstLast = CardValue(d.quote, "最新价");
    std::vector<SCardCell> seen = QuoteCardCells(d.quote);
    int changes = 0;
    auto texts = [](const std::vector<SCardCell>& cells) {
        std::string all;
        for (const SCardCell& c : cells) all += std::string(c.value) + "|";
        return all;
    };
    const bool moved = yavgui::PumpUntil([&] {
        std::vector<SCardCell> now = QuoteCardCells(d.quote);
        if (texts(now) != texts(seen)) {
            ++changes;
            seen = now;
        }
        return changes >= 2 && CardValue(d.quote, "最新价") != firstLast;
    }, 60000);
    std::printf("SpotChartHost: the card changed %d times, last price %s -> %s\n", changes,
                static_cast<const char*>(firstLast), static_cast<const char*>(CardValue(d.quote, "最新价")));
    if (!moved) return Fail("the quote card did not move with the pushes");
    SPicture after;
    after.Take(chart);
    const CRect card(d.headerRect.left, d.headerRect.bottom, d.headerRect.right, d.headerRect.bottom + 19 * 15);
    if (card.Height() <= 0 || after.SameIn(before, card)) return Fail("the card's picture did not change");
    return 0;
}

// The K-line view with its cross-hair and data window, and the time-share view with the side
// panel's chart and ticks, as pictures.
int SaveViews(CDlgTrendChart_D& chart, const std::string& listShot) {
    const SSpotChartData& d = chart.m_data;
    const int last = std::min(d.visibleBars, static_cast<int>(d.bars.size())) - 1;
    if (last < 3 || !d.barSlots) return Fail("no bar slots");
    chart.m_crossHairOn = 1;
    chart.m_mousePoint = CPoint(d.barSlots[last - 3].x + 1, 100);
    const int kline = CheckKLine(d, SaveView(chart, listShot, "kline"));
    if (kline != 0) return kline;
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
    bool check = false, pushes = false;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--quote-port" && i + 1 < argc) port = std::atoi(argv[++i]);
        else if (a == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else if (a == "--seconds" && i + 1 < argc) seconds = std::atoi(argv[++i]);
        else if (a == "--check") check = true;
        else if (a == "--pushes") pushes = true;
    }
    if (port == 0 && std::getenv("YAV_VENUE_QUOTE_PORTS") != nullptr) port = std::atoi(std::getenv("YAV_VENUE_QUOTE_PORTS"));
    if (port <= 0) return Fail("no quote port");

    std::setvbuf(stdout, nullptr, _IONBF, 0);
    SetCoreMessageBox(QuietBox);
    SetPublicTextBoxRecorder([](int, unsigned, const char*) {});
    CGdiplusSession gdiplus;
    gdiplus.Startup();
    CWinApp app;
    // The indicator formulas, as the program loads them at start-up.
    CFormulaFace::InitDefineTech();
    CPublic context(yavui::ProgramFolder(), kNoLibraries);
    CQuoteCatalog::Instance()->SetContext(&context);

    CHostWindow page;
    if (!page.Open(1000, 600, "SpotChartHost")) return Fail("the page did not open");
    app.m_pMainWnd = &page;
    if (page.source.Link("127.0.0.1", port, "", 0, "", 0, "", 0, "", 0, page.GetSafeHwnd(), WM_QUOTE_PACKET) != 1)
        return Fail("no quote link");

    Note("linking");
    CDlgTrendChart_D& chart = page.chart;
    std::unique_ptr<CAnswerWatch> watch;
    if (pushes) watch.reset(new CAnswerWatch(chart.GetSafeHwnd(), page.GetSafeHwnd()));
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
        if (result == 0 && pushes) result = WatchCardMove(chart);
        yavgui::PressKey(chart.GetSafeHwnd(), VK_F5);
        if (!yavgui::PumpUntil([&] { return chart.m_viewMode == SPOT_VIEW_KLINE; }, 5000))
            result = Fail("F5 did not show the K-line view");
        std::printf("SpotChartHost: %s opened, %d bars, view %d\n", static_cast<const char*>(code),
                    static_cast<int>(chart.m_data.bars.size()), chart.m_viewMode);
        if (result == 0) result = SaveViews(chart, screenshot);
        if (watch) {
            std::printf("SpotChartHost: answered %d probes, slowest sent %lu ms, posted %lu ms\n", watch->rounds,
                        static_cast<unsigned long>(watch->worstSend), static_cast<unsigned long>(watch->worstPost));
            watch.reset();
        }
    } else if (!check) {
        const DWORD start = ::GetTickCount();
        while (page.GetSafeHwnd() && ::IsWindow(page.GetSafeHwnd()) &&
               (seconds <= 0 || ::GetTickCount() - start < static_cast<DWORD>(seconds) * 1000))
            yavgui::Pump(50);
    }
    watch.reset();
    page.source.UnLink();
    app.m_pMainWnd = nullptr;
    page.Close();
    CQuoteCatalog::Instance()->SetContext(nullptr);
    return result;
}
