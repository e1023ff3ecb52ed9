/*
 * Lays out, draws and hit-tests a row of slanted tabs. AddItem stores a tab with an empty
 * rectangle; MeasureItem fills it from the text width and the tab before it, so tabs must be
 * measured from left to right, as Draw and GetEnd do. HitTest, OnClick and GetSelTextAt read those
 * rectangles and so need one of these calls first. The selection is held both in m_sel and in the
 * tabs' flags; DrawItem sets m_sel from a flag.
 */
#include "typectlpic.h"

#include "chart_context.h"

const char* const kTabMarker = "◢";

namespace {
POINT P(long x, long y) { return MakePointOf(x, y); }
void Line(IChartCanvas* dc, long x1, long y1, long x2, long y2) {
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}
}  // namespace

CTypeCtlPic::CTypeCtlPic() { LoadColours(); }

void CTypeCtlPic::SetRect(int left, int top, int right, int bottom) { m_rect = MakeRectOf(left, top, right, bottom); }

int CTypeCtlPic::HitTest(int x, int y) const {
    if (!PointInRect(m_rect, x, y)) return -1;
    for (size_t i = 0; i < m_tabs.size(); ++i)
        if (PointInRect(m_tabs[i].rect, x, y)) return static_cast<int>(i);
    return -1;
}

// An index out of range is ignored, so callers may pass m_sel while it is kNone.
void CTypeCtlPic::SetItemState(int index, int selected) {
    if (index >= 0 && index < static_cast<int>(m_tabs.size())) m_tabs[index].selected = selected;
}

int CTypeCtlPic::AddItem(const char* text, bool selected) {
    if (!text || !*text) return 0;
    m_tabs.push_back({text, MakeRectOf(0, 0, 0, 0), selected ? 1 : 0});
    if (selected) m_sel = static_cast<int>(m_tabs.size()) - 1;
    return 1;
}

int CTypeCtlPic::OnClick(int x, int y) {
    const int hit = HitTest(x, y);
    if (hit < 0) return 0;
    // Clear before set: in the reverse order a click on the tab already selected would leave its
    // flag at 0.
    SetItemState(m_sel, 0);
    SetItemState(hit, 1);
    m_sel = hit;
    return 1;
}

POINT CTypeCtlPic::GetOrigin() const { return P(m_rect.left, m_rect.top); }

POINT CTypeCtlPic::GetEnd(IChartCanvas* dc) {
    long x = m_rect.left + m_slant;
    for (size_t i = 0; i < m_tabs.size(); ++i) x += MeasureItem(dc, static_cast<int>(i));
    return P(x, m_rect.top);
}

void CTypeCtlPic::LoadColours() {
    m_line = ChartColour(6);
    m_text = ChartColour(20);
    m_selText = ChartColour(23);
    m_selFill = ChartColour(29);
    m_fill = ChartColour(1);
}

void CTypeCtlPic::SetSelText(const char* text) {
    if (text && m_sel >= 0 && m_sel < static_cast<int>(m_tabs.size())) m_tabs[m_sel].text = text;
}

// The marker's width comes from the last MeasureItem. With the tab's right edge at 148, a 12-pixel
// marker and a slant of 4, x up to 132 gives the text less its last two bytes and x from 133 gives
// an empty string. A text without the marker comes back whole.
std::string CTypeCtlPic::GetSelTextAt(int x) const {
    if (m_sel < 0 || m_sel >= static_cast<int>(m_tabs.size())) return std::string();
    const STypeCtlUnit& tab = m_tabs[m_sel];
    const size_t marker = tab.text.find(kTabMarker);
    if (marker == std::string::npos) return tab.text;
    if (x > tab.rect.right - m_marker.cx - m_slant) return std::string();
    return tab.text.size() >= 2 ? tab.text.substr(0, tab.text.size() - 2) : std::string();
}

void CTypeCtlPic::ClearSel() {
    SetItemState(m_sel, 0);
    m_sel = kNone;
}

int CTypeCtlPic::MeasureItem(IChartCanvas* dc, int index) {
    if (!dc || index < 0 || index >= static_cast<int>(m_tabs.size())) return 0;
    dc->Save();
    dc->SetFont(ChartFont(9));
    const SIZE e = dc->TextExtent(m_tabs[index].text);
    m_marker = dc->TextExtent(kTabMarker);
    dc->Restore();
    RECT& r = m_tabs[index].rect;
    r.left = index == 0 ? m_rect.left : m_tabs[index - 1].rect.right;
    r.top = index == 0 ? m_rect.top : m_tabs[index - 1].rect.top;
    r.right = r.left + e.cx + 2 * m_slant;
    r.bottom = m_rect.bottom;
    return e.cx + 2 * m_slant;
}

int CTypeCtlPic::Draw(IChartCanvas* dc) {
    if (!dc || m_rect.right <= m_rect.left || m_rect.bottom <= m_rect.top) return 0;
    LoadColours();
    dc->Save();
    dc->SetPen(m_line, 1);
    Line(dc, m_rect.left, m_rect.top, m_rect.left, m_rect.bottom);
    int sum = 0;
    for (size_t i = 0; i < m_tabs.size(); ++i) {
        sum += MeasureItem(dc, static_cast<int>(i));
        // A tab that would pass the right edge is measured but not drawn: in a strip 100 wide,
        // three tabs of 48 sum to 48, 96 and 144, so the third is skipped.
        if (sum <= m_rect.right - m_rect.left) DrawItem(dc, static_cast<int>(i));
    }
    dc->Restore();
    return 1;
}

void CTypeCtlPic::DrawItem(IChartCanvas* dc, int index) {
    const STypeCtlUnit& tab = m_tabs[index];
    const long l = tab.rect.left, t = tab.rect.top, r = tab.rect.right, b = tab.rect.bottom, s = m_slant,
               m = (t + b) / 2;
    dc->Save();
    if (tab.selected) {
        m_sel = index;
        std::vector<POINT> shape;
        if (index == 0)
            shape = {P(l, t), P(l, m), P(l + s, b), P(r - s, b), P(r + s, t)};
        else
            shape = {P(l - s, t), P(l + s, b), P(r - s, b), P(r + s, t)};
        dc->SetPen(m_selFill, 1);
        dc->SetBrush(m_selFill);
        dc->Polygon(shape.data(), static_cast<int>(shape.size()));
        dc->SetPen(m_line, 1);
        if (index == 0) Line(dc, l, m, l + s, b); else Line(dc, l - s, t, l + s, b);
        // LineTo goes on from the end of the left edge. The right edge stops at half height
        // because the next tab, drawn later, adds the upper half as part of its own left edge.
        dc->LineTo(r - s, b);
        dc->LineTo(r, m);
    } else {
        const bool leftOfSel = index + 1 == m_sel;
        std::vector<POINT> shape;
        if (leftOfSel)
            shape = {P(l + s, t), P(l, m), P(l + s, b), P(r - s, b), P(r, m), P(r - s, t)};
        else
            shape = {P(l + s, t), P(l, m), P(l + s, b), P(r - s, b), P(r + s, t)};
        dc->SetPen(m_fill, 1);
        dc->SetBrush(m_fill);
        dc->Polygon(shape.data(), static_cast<int>(shape.size()));
        dc->SetPen(m_line, 1);
        Line(dc, l, m, l + s, t);
        Line(dc, l, m, l + s, b);
        Line(dc, r - s, b, r, m);
        // kNone is a large number, so without the second test a strip with no selection would be
        // drawn as if left of one.
        if (index < m_sel && m_sel != kNone)
            Line(dc, index == 0 ? l : l - s, t, r - s, t);
        else
            Line(dc, l + s, t, r + s, t);
    }
    // No tab follows the last one, so it finishes its own right edge and carries the top line to
    // the end of the strip.
    if (index + 1 == static_cast<int>(m_tabs.size())) {
        Line(dc, r, m, r + s, t);
        Line(dc, r + s, t, m_rect.right, t);
        Line(dc, r - s, t, r + s, t);
    }
    dc->SetFont(ChartFont(9));
    dc->SetTransparent();
    dc->SetTextColour(tab.selected ? m_selText : m_text);
    dc->DrawText(tab.text, l, t, r, b, kTextCenter | kTextVCenter | kTextSingleLine);
    dc->Restore();
}
