// CTypeCtlPic: a row of slanted tabs along the bottom of the analysis panel that tells which tab
// was clicked. A drawn picture, not a window. A text ending with "◢" marks a tab with a
// drop-down part.
#pragma once
#include <string>
#include <vector>

#include "chart_canvas.h"
#include "yavwin.h"

struct STypeCtlUnit {
    std::string text;
    RECT rect;
    int selected;
};

class CTypeCtlPic {
public:
    static constexpr int kNone = 9999;

    CTypeCtlPic();
    virtual ~CTypeCtlPic() { RemoveAll(); }

    virtual void SetRect(int left, int top, int right, int bottom);
    // The first tab containing the point; -1 when none or outside the strip.
    virtual int HitTest(int x, int y) const;
    virtual void SetItemState(int index, int selected);
    virtual int AddItem(const char* text, bool selected);
    virtual int Draw(IChartCanvas* dc);
    virtual int MeasureItem(IChartCanvas* dc, int index);
    virtual void DrawItem(IChartCanvas* dc, int index);
    virtual int Unused() { return 1; }
    virtual int OnClick(int x, int y);
    virtual int GetSel() const { return m_sel; }
    virtual void SetSel(int index) { m_sel = index; }
    virtual POINT GetOrigin() const;
    virtual POINT GetEnd(IChartCanvas* dc);
    virtual void LoadColours();
    virtual void SetSelText(const char* text);
    virtual std::string GetSelTextAt(int x) const;
    virtual void ClearSel();
    void RemoveAll() { m_tabs.clear(); }

    std::vector<STypeCtlUnit> m_tabs;
    RECT m_rect = {0, 0, 0, 0};
    int m_slant = 4;
    int m_sel = kNone;
    COLORREF m_line = 0, m_text = 0, m_selText = 0, m_selFill = 0, m_fill = 0;
    SIZE m_marker = {0, 0};

private:
    CTypeCtlPic(const CTypeCtlPic&) = delete;
    CTypeCtlPic& operator=(const CTypeCtlPic&) = delete;
};

// The drop-down marker at the end of a tab's text.
extern const char* const kTabMarker;
