/*
 * Connects the window to the tree state machine. Mouse, wheel and focus messages go to m_state
 * together with m_sink, and the Sink methods turn its requests into window calls: repaint,
 * capture, focus, or a message posted to the parent. Painting runs from DrawItem to Paint, which
 * calls Layout for the current client size first and then draws from the rectangles, item ids and
 * thumb positions held in m_state. The picture is built off screen and copied in one step.
 */
#include "treey.h"

#include "gdipaint.h"
#include "lentskin.h"
#include "scrollbarex.h"
#include "tradedraw.h"

namespace trade {

BEGIN_MESSAGE_MAP(CTreeY, CStatic)
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEWHEEL()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CTreeY::CTreeY() = default;
CTreeY::~CTreeY() = default;

void CTreeY::PreSubclassWindow() {
    // SS_OWNERDRAW makes the static control ask for its drawing, which MFC routes to DrawItem.
    // Without SS_NOTIFY a static control is transparent to hit testing and the mouse messages
    // would go to the parent.
    ModifyStyle(0, SS_OWNERDRAW | SS_NOTIFY);
    CStatic::PreSubclassWindow();
}

void CTreeY::SetItemImage(const char* path, int count) {
    // After a failed load the pointer is null and the count 0, and Paint tests the pointer before
    // it divides by the count.
    m_images.reset(yavui::LoadImageFile(path));
    m_imageCount = m_images ? count : 0;
}

void CTreeY::Sink::Repaint() { self->Invalidate(FALSE); }
void CTreeY::Sink::Capture() { self->SetCapture(); }
void CTreeY::Sink::ReleaseCapture() {
    // The capture is given up only while this window holds it, so a capture taken by another
    // window stays untouched.
    if (::GetCapture() == self->GetSafeHwnd()) ::ReleaseCapture();
}
void CTreeY::Sink::TakeFocus() { self->SetFocus(); }
void CTreeY::Sink::PostToOwner(unsigned message, int wParam) {
    // Posting returns at once, so the parent acts on the message later instead of inside the
    // running mouse handler.
    if (CWnd* parent = self->GetParent()) parent->PostMessage(message, (WPARAM)wParam, 0);
}

BOOL CTreeY::OnEraseBkgnd(CDC*) { return TRUE; }

void CTreeY::OnLButtonDown(UINT nFlags, CPoint p) {
    m_state.OnLButtonDown(p.x, p.y, m_sink);
    Default();
}
void CTreeY::OnMouseMove(UINT nFlags, CPoint p) { m_state.OnMouseMove(p.x, p.y, m_sink); }
void CTreeY::OnLButtonUp(UINT nFlags, CPoint p) {
    m_state.OnLButtonUp(p.x, p.y, m_sink);
    Default();
}
void CTreeY::OnLButtonDblClk(UINT nFlags, CPoint p) {
    m_state.OnLButtonDblClk(p.x, p.y, m_sink);
    Default();
}
BOOL CTreeY::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
    m_state.OnMouseWheel(zDelta, m_sink);
    return (BOOL)Default();
}
void CTreeY::OnKillFocus(CWnd*) {
    Default();
    m_state.OnKillFocus(m_sink);
}

void CTreeY::DrawItem(LPDRAWITEMSTRUCT d) { Paint(d->hDC); }

void CTreeY::Paint(HDC dc) {
    CRect client;
    GetClientRect(&client);
    const int W = client.Width(), H = client.Height();
    m_state.Layout(W, H);
    const CHostAttributes& host = CHostAttributes::Instance();
    auto info = [&](int n) { return HostColourFrom1(host, SKIN_ATTR_INFOBOX, n); };
    yavui::COffscreen off(W, H);
    Gdiplus::Graphics& g = off.G();
    FillRectGdiplus(g, host.Background(), 0, 0, W, H);
    if (!m_state.Items().empty()) {
        FillRectGdiplus(g, info(1), 0, 0, W, H);
        std::unique_ptr<Gdiplus::Font> font = yavui::SongFont(10.0f * 96 / 72);
        Gdiplus::Pen dashed(yavui::Argb(0xFF707078), 1.0f);
        dashed.SetDashStyle(Gdiplus::DashStyleDash);
        for (const STreeItem& it : m_state.Items()) {
            if (it.rect.Empty()) continue;
            const STreeRect& r = it.rect;
            const bool hot = it.id == m_state.hotItem, selected = it.id == m_state.selectedItem;
            uint32_t back = info(4), title = info(8);
            if (hot) {
                // A hot row takes back colour 6 if it is selected or the button is pressed,
                // otherwise 5, with title colour 9 either way. A selected row that is not hot uses
                // 6 and 10, a plain one 4 and 8.
                back = selected || m_state.mouseState == CTreeState::PRESSED ? info(6) : info(5);
                title = info(9);
            } else if (selected) {
                back = info(6);
                title = info(10);
            }
            FillRectGdiplus(g, back, r.left, r.top, r.right, r.bottom);
            const int indent = it.parentId ? CTreeState::kChildIndent : 0;
            if (indent) {
                g.DrawLine(&dashed, r.left + 20, r.top, r.left + 20, r.bottom);
                const int mid = (r.top + r.bottom) / 2;
                g.DrawLine(&dashed, r.left + 20, mid, r.left + 28, mid);
            }
            if (m_images && it.image < m_imageCount) {
                // The frames lie side by side in the strip: with 64 pixels and 4 frames each is 16
                // wide, and image 2 starts at x 32.
                const int fw = (int)m_images->GetWidth() / m_imageCount, fh = (int)m_images->GetHeight();
                g.DrawImage(m_images.get(), Gdiplus::Rect(r.left + indent + 12, r.top + (25 - 16) / 2, fw, fh),
                            it.image * fw, 0, fw, fh, Gdiplus::UnitPixel);
            }
            std::wstring text = yavui::Wide(it.text.c_str());
            Gdiplus::RectF box;
            g.MeasureString(text.c_str(), (INT)text.size(), font.get(), Gdiplus::PointF(0, 0), &box);
            Gdiplus::SolidBrush brush(yavui::Argb(title));
            g.DrawString(text.c_str(), (INT)text.size(), font.get(),
                         Gdiplus::PointF((float)(r.left + indent + 30), r.top + (25 - box.Height) / 2), &brush);
        }
    }
    if (m_state.BarNeeded()) {
        const STreeRect& b = m_state.Bar();
        auto bar = [&](int n) { return HostColourFrom1(host, SKIN_ATTR_SCROLLBAR, n); };
        const int bw = b.right - b.left;
        FillRectGdiplus(g, bar(1), b.left, b.top, b.right, b.bottom);
        DrawBarPart(g, bar(9), bar(14), bar(13), b.left, b.top, bw, CTreeState::kBarWidth);
        DrawChevron(g, bar(8), b.left + 4, b.top + 10, b.left + bw / 2, b.top + 6, b.right - 4, b.top + 10);
        // The thumb is drawn one pixel below its top and two above its bottom: for 40 to 80 it
        // starts at 41 and is 37 high.
        DrawBarPart(g, bar(4), bar(13), bar(14), b.left, m_state.ThumbTop() + 1, bw,
                    m_state.ThumbBottom() - 2 - (m_state.ThumbTop() + 1));
        DrawBarPart(g, bar(9), bar(14), bar(13), b.left, b.bottom - CTreeState::kBarWidth, bw, CTreeState::kBarWidth);
        DrawChevron(g, bar(8), b.left + 4, b.bottom - 10, b.left + bw / 2, b.bottom - 6, b.right - 4, b.bottom - 10);
    }
    off.CopyTo(dc);
}

}  // namespace trade
