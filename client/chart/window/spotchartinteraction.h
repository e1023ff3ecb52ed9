// How the spot chart answers the mouse, the keyboard and its context menu: view switches,
// the cross-hair, bar scrolling and zoom, the all-symbols list's sorting, scrolling, paging
// and opening, symbol stepping, the web keys, and the period and drawing-tool commands.
// Portable: the window's own effects (capture, cursor, web pane, posts, the drawing tools)
// pass through ISpotChartWindow, the chart's requests through the model's ISpotChartHost.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "graphoroapi.h"
#include "spotchartmodel.h"

class ISpotChartWindow {
public:
    virtual ~ISpotChartWindow() = default;
    // Invalidate with erase and update now.
    virtual void Redraw() = 0;
    virtual void TakeFocus() = 0;
    // Captures the mouse, confines the cursor to the client rectangle and shows the
    // horizontal-resize cursor; Release undoes all three (arrow cursor).
    virtual void BeginCapture(const CRect* confineTo) = 0;
    virtual void ReleaseCapture() = 0;
    virtual void ShowSizeCursor() = 0;
    virtual void RequestSymbolList(const SChartListKey& key) = 0;
    // [URL] template of a hot key (F8, F10), empty when none.
    virtual CString HotKeyUrl(int key) = 0;
    // Shows the web pane over the client area, navigating first when url is not empty.
    virtual void ShowWebPane(const CString& url) = 0;
    // "about:blank" and hidden.
    virtual void HideWebPane() = 0;
    // Posts to the parent page; false when the post failed.
    virtual bool PostToParent(unsigned msg, uintptr_t wParam, intptr_t lParam) = 0;
    // The drawing tools' table (entries may be null) and this window for SetGraphicProperty.
    virtual const SGraphoroApi* Graphoro() = 0;
    virtual void* GraphoroWindow() = 0;
};

// Key codes the chart reacts to.
enum SPOT_KEY {
    SPOT_KEY_RETURN = 0x0D,
    SPOT_KEY_ESCAPE = 0x1B,
    SPOT_KEY_PRIOR = 0x21,
    SPOT_KEY_NEXT = 0x22,
    SPOT_KEY_LEFT = 0x25,
    SPOT_KEY_UP = 0x26,
    SPOT_KEY_RIGHT = 0x27,
    SPOT_KEY_DOWN = 0x28,
    SPOT_KEY_F2 = 0x71,
    SPOT_KEY_F5 = 0x74,
    SPOT_KEY_F8 = 0x77,
    SPOT_KEY_F10 = 0x79,
};

// The key of the bar after / before the bar with that key; the key itself at either end or
// when it is not held.
int64_t NextBarTime(const std::map<int64_t, SKLineBar>& bars, int64_t time);
int64_t PrevBarTime(const std::map<int64_t, SKLineBar>& bars, int64_t time);

// A settings template used as a printf format: only with exactly one "%s" and no other
// conversion ("%%" allowed). False (and *out empty) otherwise.
bool FormatHotKeyUrl(const CString& format, const CString& code, CString* out);

// The context menu.
struct SChartMenuItem {
    CString text;
    unsigned id = 0;  // 0 for a separator or a submenu
    std::vector<SChartMenuItem> children;
    bool IsSeparator() const { return id == 0 && text.IsEmpty(); }
};
enum : unsigned {
    SPOT_CMD_ORDER = 30996,
    SPOT_CMD_PERIOD_FIRST = 26385,
    SPOT_CMD_PERIOD_LAST = 26395,
    SPOT_CMD_TOOL_FIRST = 29983,
    SPOT_CMD_TOOL_LAST = 30032,
    SPOT_CMD_UNDO = 30015,
    SPOT_CMD_REDO = 30016,
    SPOT_CMD_RANGE_FIRST = 26368,
    SPOT_CMD_RANGE_LAST = 30208,
};
// The items of the menu for a view; false in view 1 (no menu).
bool BuildChartMenu(int view, std::vector<SChartMenuItem>* items);
// The period of a period command, 0 for "2小时线", "4小时线" and other ids.
int PeriodOfCommand(unsigned id);
// Whether the command-UI update reports the id disabled.
bool IsCommandReportedDisabled(unsigned id);

class CSpotChartInteraction {
public:
    CSpotChartInteraction(CSpotChartModel& model, ISpotChartHost& host, ISpotChartWindow& wnd);

    void OnMouseMove(CPoint point);
    void OnLButtonDown(CPoint point);
    void OnLButtonUp(CPoint point);
    void OnLButtonDblClk(CPoint point);
    void OnMouseWheel(int delta);
    // The capture went elsewhere (capture changed, cancel mode, destruction): drags end.
    void OnCaptureLost();
    // Right button at the cursor's screen position: the menu to show; false for none.
    bool OnRButtonDown(CPoint screenPoint, std::vector<SChartMenuItem>* items);
    void OnCommandRange(unsigned id);

    // The three key handlers asked in turn; afterwards, outside view 4, the web pane is
    // hidden. True when the key was handled.
    bool DispatchKey(int key);
    bool HandleChartKey(int key);
    bool HandleFunctionKey(int key);
    bool HandleNavigationKey(int key);

    // 0 nothing, 1 header or row, 3 market tab, 4 scroll bar (part 1 left of the thumb, 2 on
    // it, 3 right of it); acts on the hit as a click does.
    int HitTestSymbolList(int x, int y, int* part);
    SIndicatorTab FindIndicatorTabAt(int x, int y) const;
    void StepSymbol(bool next);
    // Opens the row's symbol; false when the row has no code or the catalogue lacks it.
    bool OpenRowSymbol(int row, bool showTimeShare);
    void SetView(int view);

    CPoint m_mousePoint;
    int m_barDragActive = 0;

private:
    void ScrollBars(bool earlier, bool askAtEarliest);
    void AskMoreHistoryAtEarliest();
    SChartListKey ListKey(uint16_t firstRow) const;
    CString CodeForWebKeys() const;
    int ColumnCount() const { return static_cast<int>(model_.m_symbolList.columns.size()); }
    void StepScrolledColumn(int delta);

    CSpotChartModel& model_;
    ISpotChartHost& host_;
    ISpotChartWindow& wnd_;
};
