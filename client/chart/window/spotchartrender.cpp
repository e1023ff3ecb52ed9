// GDI+ painter of the chart's shape lists.
#include "spotchartrender.h"

#include <map>
#include <memory>

#include "gdipaint.h"
#include "spotchartpainter.h"

namespace {

// Paints the shapes in list order, so a later one covers an earlier one where they overlap. Pens
// and brushes live for a single shape, while fonts are made on first use and kept per point size
// until the call ends. FontOf returns a reference into that map, so the map must outlive its use.
Gdiplus::Font& FontOf(std::map<int, std::unique_ptr<Gdiplus::Font>>& fonts, int points) {
    std::unique_ptr<Gdiplus::Font>& f = fonts[points];
    // A size not seen before has just been inserted as a null pointer. Texts of 9, 12 and 9 points
    // make two fonts.
    if (!f) f = ChartFont(static_cast<float>(points));
    return *f;
}

}  // namespace

void RenderChartShapes(Gdiplus::Graphics& g, const CChartDrawList& list) {
    std::map<int, std::unique_ptr<Gdiplus::Font>> fonts;
    Gdiplus::StringFormat format;
    format.SetLineAlignment(Gdiplus::StringAlignmentNear);
    format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
    for (const SChartShape& s : list.shapes) {
        const Gdiplus::Color colour = yavui::Argb(s.colour);
        switch (s.kind) {
            case SHAPE_LINE:
            case SHAPE_DASHED_LINE: {
                Gdiplus::Pen pen(colour, static_cast<Gdiplus::REAL>(s.penWidth));
                if (s.kind == SHAPE_DASHED_LINE) pen.SetDashStyle(Gdiplus::DashStyleDash);
                g.DrawLine(&pen, s.x, s.y, s.x2, s.y2);
                break;
            }
            case SHAPE_RECT: {
                Gdiplus::Pen pen(colour, static_cast<Gdiplus::REAL>(s.penWidth));
                // GDI+ strokes the far edge at x + w, while a fill stops before it: with x 5 and w
                // 10 the outline reaches 15, the fill 14.
                g.DrawRectangle(&pen, s.x, s.y, s.w, s.h);
                break;
            }
            case SHAPE_FILL: {
                Gdiplus::SolidBrush brush(colour);
                g.FillRectangle(&brush, s.x, s.y, s.w, s.h);
                break;
            }
            case SHAPE_TEXT: {
                if (s.text.IsEmpty()) break;
                // The format is shared by the texts, so without this a text would keep the
                // alignment of the one before.
                format.SetAlignment(s.align == TEXT_FAR      ? Gdiplus::StringAlignmentFar
                                    : s.align == TEXT_CENTRE ? Gdiplus::StringAlignmentCenter
                                                             : Gdiplus::StringAlignmentNear);
                Gdiplus::SolidBrush brush(colour);
                const std::wstring text = yavui::Wide(s.text);
                g.DrawString(text.c_str(), static_cast<INT>(text.size()), &FontOf(fonts, s.points),
                             Gdiplus::RectF(s.x, s.y, s.w, s.h), &format, &brush);
                break;
            }
        }
    }
}
