// CHisTechObj: the K-line view of the analysis panel. It loads the current symbol's history bars
// in one of eleven periods, keeps them current from quote pushes, shows a window of them as a
// stack of panes (the price pane and indicator panes), and lets the user scroll, zoom, move a
// cross-hair with a data window, measure an interval, change indicators through the formula
// dialogs and draw analysis lines through the drawing tools. The pane list lives in yav.ini
// [INDEX]. UI thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "basedrawobj.h"
#include "chart_types.h"
#include "historyunit.h"
#include "infotable.h"
#include "techpanes.h"

#pragma pack(push, 1)
struct SHistoryRequest {
    uint16_t type;
    uint16_t serial;
    int32_t one;
    int32_t period;
    int32_t held;
    int32_t ask;
    char key[12];
};
// Item of the history reply 0x0600; prices scaled by the symbol's decimals.
struct SHistoryItem {
    uint32_t date;  // yyyymmdd
    uint32_t time;  // hhmm
    uint32_t open, high, low, close;
};
#pragma pack(pop)
static_assert(sizeof(SHistoryRequest) == 32, "history request is 32 bytes");
static_assert(sizeof(SHistoryItem) == 24, "history item is 24 bytes");

// Menu commands of the K-line chart.
enum {
    kCmdPeriodFirst = 26385, kCmdPeriodDay = 26393, kCmdPeriodLast = 26395,
    kCmdPanesFirst = 26417, kCmdPanesLast = 26422, kCmdDefaultPanes = 26423,
    kCmdFormulaDesc = 26432, kCmdDeletePane = 26433, kCmdSingleParams = 26434, kCmdDefineFormula = 26435,
    kCmdZoomIn = 26625, kCmdZoomOut = 26626, kCmdInterval = 26627,
    kCmdTitleParams = 26881, kCmdIndicatorFirst = 26882, kCmdIndicatorVol = 26889,
    kCmdToolFirst = 29953, kCmdToolLast = 29958, kCmdDeleteLine = 29959,
    kCmdGraphFirst = 29983, kCmdUndo = 30015, kCmdRedo = 30016, kCmdGraphLast = 30032,
    kKLineMenu = IDR_CHART_MENU,
};

class CHisTechObj : public CBaseDrawObj {
public:
    static const int kPeriods[11];
    enum { kReasonFirst = 0, kReasonStep = 1, kReasonPage = 2, kReasonZoomOut = 4 };
    enum { kStateMore = 1, kStateAll = 3 };

    CHisTechObj();
    ~CHisTechObj() override;

    void Layout(int rightMargin) override;
    int OnPacket(const void* packet, int length) override;
    int HitTest(int x, int y) override { return PointIn(m_rect, x, y); }
    int Draw(IChartCanvas* dc) override;
    int OnKeyDown(int key) override;
    int OnUpdateCmdUI(IChartCmdUI* cmdUI) override;

    void SetSymbol(SSymbolInfo* symbol) { m_symbol = symbol; }
    void ResetForSymbol(const SSymbolInfo* symbol);
    void RequestHistory();
    void SetDefaultPeriod();
    int OnChartCommand(int id);
    int OnLButtonDown(int x, int y);
    int OnLButtonUp(int x, int y);
    int OnMouseMove(int x, int y);
    int OnLButtonDblClk(int x, int y);
    int OnContextMenu(HWND window, POINT screen);
    void SetPaneIndicator(const char* name);
    int LoadIndexSettings();
    // Reads the settings again from the context's program folder when it differs from the one
    // read at construction (an object made before the program's context knew its folder).
    int FollowProgramFolder();
    int SaveIndexSettings();
    void BindGraphoro();
    // The object the coordinate callbacks answer for.
    void MakeCurrent();

    // Scrolling and zooming.
    void ZoomIn();
    void ZoomOut();
    void StepLeft();
    void StepRight();
    void PageLeft();
    void PageRight();
    void Recalc();
    void SetPaneCount(int n);
    void DeletePane();

    // The pane of slot i, null when there is none.
    CTechAnalysisBasePic* Pane(int i) const;
    CTechCreator* Holder(int i) const { return i >= 0 && i < m_paneCount && i < (int)m_panes.size() ? m_panes[i].get() : nullptr; }
    int PaneCount() const { return m_paneCount; }
    const std::vector<SHistoryUnit>& Bars() const { return m_bars; }
    // The source of the made-up volumes (rand() unless a test sets one).
    std::function<int()> m_random;

    SSymbolInfo* m_symbol = nullptr;
    int m_period = 101;
    std::vector<SHistoryUnit> m_bars;
    SHistoryUnit* m_barsPtr = nullptr;  // what the panes read
    uint64_t m_barsRevision = 0;        // counts the changes to m_bars; the panes keep series per count
    int m_total = 0;
    int16_t m_historyState = kStateMore;
    int16_t m_ask = 0;
    int m_reason = kReasonFirst;
    int m_tool = 0;
    int m_first = 0, m_last = 0;
    int m_barWidth = 2;
    float m_pitch = 10.0f;
    int m_step = 1;
    int m_fit = 60;
    RECT m_axis = {0, 0, 0, 0};
    int m_trackLimit = 2;
    RECT m_infoRect = {0, 0, 0, 0};
    RECT m_main = {0, 0, 0, 0};
    int m_infoDrag = 0;
    POINT m_infoPress = {0, 0};
    int m_crossIndex = -1, m_crossY = -1, m_crossTime = -1;
    std::vector<int> m_xs;
    int m_shown = 0;
    int m_warmUp = 0, m_warmUpFirst = 0;
    std::vector<std::unique_ptr<CTechCreator>> m_panes;
    CInfoTable m_info;
    int m_paneCount = 2;
    std::unique_ptr<CDistractStatTable> m_stat;
    int m_mode = 3;
    int m_intStart = 0, m_intEnd = 0;
    int m_selPane = -1;
    std::string m_iniPath;
    int m_periodCmd = kCmdPeriodDay;
    int m_crossShown = 0, m_mouseInside = 0, m_pointerState = 4;
    int m_counter = -1;
    POINT m_bandStart = {0, 0}, m_bandEnd = {0, 0};
    int m_bandActive = 0;
    std::string m_defaultPanes = "MA,MACD,KDJ,";
    int m_axisDrag = 0;
    POINT m_axisLast = {0, 0};
    // Set by a history request, cleared by a mouse-down and by the reply's arrival.
    int m_pending = 0;
    // Start of a built-in line being made with the left button.
    int m_linePane = -1;
    SChartPoint m_lineStart;

private:
    int OnHistory(const void* packet, int length);
    int OnPush(const void* packet, int length);
    void ComputeGeometry();
    void RefreshInfo();
    void PlaceCrossOnBar();
    void SetInfoPeriod();
    void RemoveBuiltInLine();
    int CrossBar() const;
    int BarIndexAt(int x) const;
    int RunFormulaDialog(int id);
    // Drawing steps of the interaction.
    void DrawTimeAxis(IChartCanvas* dc);
    void DrawCross(IChartCanvas* dc);
    void DrawIntervalMarks(IChartCanvas* dc);
    void DrawBand(IChartCanvas* dc);
    void BuildStatTable();
    int BeginBuiltInLine(int x, int y);
    int EndBuiltInLine(int x, int y);
};

// The K-line object the drawing tools' callbacks answer for (the newest one).
CHisTechObj* CurrentKLineObject();
