// CPriceVolObj: the time-share view: the price line over the minutes of the symbol's trading
// day with value scale, time axis, title, a cross cursor following the mouse or the arrow keys
// and a movable data window. Minute mode (SHOWMINUTEDATA non-zero) keeps one slot per minute;
// tick mode puts each price into the next slot and scrolls when the slots are full.
#pragma once
#include <deque>
#include <vector>

#include "basedrawobj.h"
#include "chart_types.h"
#include "infotable.h"
#include "pricepic.h"

class CPriceVolObj : public CBaseDrawObj {
public:
    enum { kNoTitle = 1, kNoRightScale = 2, kNoAxis = 4, kNoLeftScale = 0x40 };
    struct STick {
        int date;   // yyyymmdd
        int time;   // hhmm, or hhmmss for pushes in tick mode
        int price;  // scaled
    };

    CPriceVolObj();

    void Layout(int rightMargin) override;
    int OnPacket(const void* packet, int length) override;
    int HitTest(int x, int y) override { return PointIn(m_rect, x, y); }
    int Draw(IChartCanvas* dc) override;
    int OnKeyDown(int key) override;

    void SetSymbol(SSymbolInfo* symbol);
    void ResetAxis();
    void RequestData();
    int OnLButtonDown(int x, int y);
    int OnLButtonUp(int x, int y);
    int OnMouseMove(int x, int y);
    // point on the screen, as the host's context-menu message gives it.
    int ShowTimeShareMenu(HWND host, const POINT* point);

    // Slot of an hhmm time and minute of the day of a slot, from the trading day's first minute.
    int SlotOfTime(int hhmm) const;
    int MinuteOfSlot(int slot) const;

    RECT m_chart = {0, 0, 0, 0};
    RECT m_axis = {0, 0, 0, 0};
    RECT m_box = {0, 0, 0, 0};
    RECT m_title = {0, 0, 0, 0};
    int m_dragging = 0;
    POINT m_dragPoint = {0, 0};
    std::vector<int> m_prices;
    int m_slotCount = 0;
    int m_usedSlots = 0;
    int m_layoutFlags = 2;
    int m_cursorSlot = -1;
    int m_cursorValue = -1;
    CPricePic m_pic;
    CInfoTable m_info;
    SSymbolInfo* m_symbol = nullptr;
    int m_infoShown = 0;
    std::deque<STick> m_ticks;

private:
    bool MinuteMode() const;
    int FirstMinute() const;
    int OnReply(const void* packet, int length);
    bool OnPush(const void* packet, int length);
    void StorePush(int date, int time, int price);
    void ShiftPrices(int n);
    void ShowInfo(int slot);
    void DrawAxis(IChartCanvas* dc);
    void DrawTitle(IChartCanvas* dc);
    void DrawCursorLabels(IChartCanvas* dc);
    int MoveCursorTo(int slot);
};
