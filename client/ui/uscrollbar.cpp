/*
 * Shows a scroll bar as a child window while its logic base class holds the range, position and
 * drag state. Mouse, wheel and timer messages go into that base, which answers through m_sink with
 * posts to the owner, timers, capture and repaints. Painting then reads the base's rectangles and
 * flags. The direction has to be set before LoadSkin, which turns the images for a horizontal bar.
 */
#include "uscrollbar.h"

namespace {

const char kClassName[] = "USCROLLBAR";
CString g_imageFolder;

CString ImagePath(const char* file) {
    // The file name is appended directly, so a folder given to SetImageFolder must end in a
    // backslash.
    CString folder = g_imageFolder.IsEmpty() ? yavui::ProgramFolder() + "interface\\" : g_imageFolder;
    return folder + file;
}

// FromFile reports a missing or broken file through the object's status, so callers test the
// result with Usable and still have to delete it. The file stays locked while the bitmap lives.
Gdiplus::Bitmap* LoadKept(const char* file) {
    std::wstring w = yavui::Wide(ImagePath(file));
    return Gdiplus::Bitmap::FromFile(w.c_str());
}

bool Usable(Gdiplus::Bitmap* b) { return b && b->GetLastStatus() == Gdiplus::Ok; }

}  // namespace

BEGIN_MESSAGE_MAP(CUScrollBar, CWnd)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_TIMER()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

void CUScrollBar::SetImageFolder(const char* folder) { g_imageFolder = folder ? folder : ""; }

BOOL CUScrollBar::Create(int dir, const RECT& rect, CWnd* parent) {
    // The fields are set before CWnd::Create, as WM_SIZE can arrive during that call and OnSize
    // then already works with them.
    owner = parent->GetSafeHwnd();
    direction = dir;
    arrowLength = 40;
    const int length = dir == 1 ? rect.bottom - rect.top : rect.right - rect.left;
    // Two arrows of 40 take 80: a length of 300 leaves 220, and one of 50 leaves 0 rather than a
    // negative channel.
    channelLength = (length < 80 ? 80 : length) - 80;
    DWORD style = WS_CHILD | WS_VISIBLE | (dir == 1 ? SBS_VERT : 0);
    return CWnd::Create(kClassName, nullptr, style, rect, parent, 0);
}

BOOL CUScrollBar::PreCreateWindow(CREATESTRUCTA& cs) {
    HINSTANCE instance = AfxGetInstanceHandle();
    WNDCLASSA wc;
    if (!::GetClassInfoA(instance, kClassName, &wc)) {
        memset(&wc, 0, sizeof wc);
        wc.style = CS_PARENTDC | CS_HREDRAW | CS_VREDRAW;
        wc.cbWndExtra = 72;
        wc.hInstance = instance;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.lpszClassName = kClassName;
        if (!::RegisterClassA(&wc)) return FALSE;
    }
    cs.lpszClass = kClassName;
    return CWnd::PreCreateWindow(cs);
}

void CUScrollBar::PreSubclassWindow() {
    ULONG_PTR style = ::GetClassLongPtrA(m_hWnd, GCL_STYLE);
    ::SetClassLongPtrA(m_hWnd, GCL_STYLE, (LONG_PTR)(style & ~(ULONG_PTR)CS_PARENTDC));
    CWnd::PreSubclassWindow();
}

void CUScrollBar::LoadImages() {
    FreeImages();
    m_background = LoadKept("SliderBkImg.png");
    // The background decides for the whole set: without it the other three stay null, as
    // FreeImages has just cleared them.
    if (!Usable(m_background)) {
        delete m_background;
        m_background = nullptr;
        return;
    }
    m_up = LoadKept("SliderUpBtn.png");
    m_down = LoadKept("SliderDownBtn.png");
    m_box = LoadKept("SliderBox.png");
}

void CUScrollBar::FreeImages() {
    for (Gdiplus::Bitmap** b : {&m_background, &m_up, &m_down, &m_box}) {
        delete *b;
        *b = nullptr;
    }
}

void CUScrollBar::LoadSkin(int size) {
    LoadImages();
    if (m_background)
        arrowLength = Usable(m_up) ? (int)m_up->GetHeight() : 0;
    else
        arrowLength = size;
    // The arrow length is read above, before the turn swaps width and height: an up arrow image of
    // 68 by 17 gives 17 and becomes 17 by 68, its frames now stacked. LoadImages reads the files
    // afresh, so repeated calls do not add up turns.
    if (direction == 0)
        for (Gdiplus::Bitmap* b : {m_background, m_up, m_down, m_box})
            if (Usable(b)) b->RotateFlip(Gdiplus::Rotate90FlipNone);
    if (m_hWnd) {
        CRect r;
        GetClientRect(&r);
        Resize(r);
    } else {
        RecalcThumb(0);
    }
}

BOOL CUScrollBar::SetScrollInfo(const SCROLLINFO* si, BOOL repaint) {
    SScrollState s;
    // fMask is not read: range, page and both positions are all copied, so the caller has to fill
    // every one.
    s.min = si->nMin;
    s.max = si->nMax;
    s.page = si->nPage;
    s.pos = si->nPos;
    s.trackPos = si->nTrackPos;
    CUScrollBarLogic::SetScrollInfo(s, repaint != FALSE, &m_sink);
    return TRUE;
}

// The message is posted, so the owner handles it later, from its queue. MAKEWPARAM keeps 16 bits
// of the position: 70000 arrives as 4464.
void CUScrollBar::Sink::PostScroll(bool vertical, int code, int pos) {
    ::PostMessageA(self->owner, vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), (LPARAM)self->m_hWnd);
}
void CUScrollBar::Sink::StartTimer(int id, int ms) { self->SetTimer(id, ms); }
void CUScrollBar::Sink::StopTimer(int id) { self->KillTimer(id); }
void CUScrollBar::Sink::Capture() {
    if (::GetCapture() != self->m_hWnd) self->SetCapture();
}
void CUScrollBar::Sink::ReleaseCapture() {
    if (::GetCapture() == self->m_hWnd) ::ReleaseCapture();
}
void CUScrollBar::Sink::Invalidate() { self->CWnd::Invalidate(FALSE); }

void CUScrollBar::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    CRect r;
    GetClientRect(&r);
    Resize(r);
}

void CUScrollBar::OnLButtonDown(UINT, CPoint point) { CUScrollBarLogic::OnLButtonDown(point, m_sink); }
void CUScrollBar::OnLButtonUp(UINT, CPoint point) { CUScrollBarLogic::OnLButtonUp(point, m_sink); }
void CUScrollBar::OnMouseMove(UINT nFlags, CPoint point) {
    // The flag is true only when left is the sole one of the three buttons down; left and right
    // together give false.
    CUScrollBarLogic::OnMouseMove(point, (nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == MK_LBUTTON, m_sink);
}
void CUScrollBar::OnTimer(UINT_PTR id) { CUScrollBarLogic::OnTimer((int)id, m_sink); }
BOOL CUScrollBar::OnMouseWheel(UINT, short delta, CPoint) {
    CUScrollBarLogic::OnMouseWheel(delta, m_sink);
    return TRUE;
}

void CUScrollBar::OnPaint() {
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    yavui::COffscreen off(r.Width(), r.Height());
    DrawBar(off.G(), r.Width(), r.Height());
    off.CopyTo(dc.GetSafeHdc());
}

void CUScrollBar::DrawFrame(Gdiplus::Graphics& g, Gdiplus::Bitmap* image, int frame, const CRect& to) {
    if (!Usable(image) || to.IsRectEmpty()) return;
    const int w = (int)image->GetWidth(), h = (int)image->GetHeight();
    Gdiplus::Rect dest(to.left, to.top, to.Width(), to.Height());
    if (Vertical())
        g.DrawImage(image, dest, frame * (w / 4), 0, w / 4, h, Gdiplus::UnitPixel);
    else
        g.DrawImage(image, dest, 0, frame * (h / 4), w, h / 4, Gdiplus::UnitPixel);
}

void CUScrollBar::DrawThumb(Gdiplus::Graphics& g, const CRect& t, int frame) {
    const int w = (int)m_box->GetWidth(), h = (int)m_box->GetHeight();
    // The frame in the bar's own terms: across (thickness) and along (length) the direction.
    const int frameOffset = Vertical() ? frame * (w / 4) : frame * (h / 4);
    const int frameLength = Vertical() ? h : w;
    const int thumbLength = Vertical() ? t.Height() : t.Width();
    auto piece = [&](int srcStart, int srcLen, int dstStart, int dstLen) {
        if (srcLen <= 0 || dstLen <= 0) return;
        if (Vertical())
            g.DrawImage(m_box, Gdiplus::Rect(t.left, dstStart, t.Width(), dstLen), frameOffset, srcStart, w / 4, srcLen,
                        Gdiplus::UnitPixel);
        else
            g.DrawImage(m_box, Gdiplus::Rect(dstStart, t.top, dstLen, t.Height()), srcStart, frameOffset, srcLen, h / 4,
                        Gdiplus::UnitPixel);
    };
    const int start = Vertical() ? t.top : t.left;
    if (frameLength >= thumbLength) {
        piece(0, frameLength, start, thumbLength);
        return;
    }
    // The stretched middle goes down first, because the end caps and the grip are drawn over it.
    // For a thumb of 100 starting at 50, the caps fill 50 to 54 and 146 to 150, and the grip 93 to
    // 107.
    piece(4, 10, start, thumbLength);
    piece(0, 4, start, 4);
    piece(14, 14, start + thumbLength / 2 - 7, 14);
    piece(frameLength - 4, 4, start + thumbLength - 4, 4);
}

void CUScrollBar::DrawBar(Gdiplus::Graphics& g, int width, int height) {
    g.Clear(yavui::Argb(0xFF000000));
    if (Usable(m_background)) g.DrawImage(m_background, 0, 0, width, height);
    CRect first = FirstArrowRect(), second = SecondArrowRect();
    if (first.IsRectEmpty() || second.IsRectEmpty()) return;
    // Turned a quarter clockwise, an arrow pointing down points left and one pointing up points
    // right, so a horizontal bar swaps the two images. Frame 2 needs both pressed and hot: with
    // the pointer off a pressed arrow, frame 0 is shown.
    DrawFrame(g, Vertical() ? m_up : m_down, firstPressed && firstHot ? 2 : firstHot ? 1 : 0, first);
    DrawFrame(g, Vertical() ? m_down : m_up, secondPressed && secondHot ? 2 : secondHot ? 1 : 0, second);
    CRect thumb = GetThumbRect();
    if (!thumb.IsRectEmpty() && Usable(m_box)) DrawThumb(g, thumb, dragging && thumbHot ? 2 : thumbHot ? 1 : 0);
}
