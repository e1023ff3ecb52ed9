/*
 * Loads a picture with GDI+, which must already be started, and plays it by repaints. Draw starts
 * a worker that only steps m_frame and invalidates the window; OnPaint then selects and draws that
 * frame. Stop joins the worker, so Load and UnLoad, which stop first, can replace the image and
 * delays without locking. Draw after Stop resumes at the current frame.
 */
#include "pictureex.h"

#include <windows.h>
#include <gdiplus.h>

#include <chrono>

#include "gdipaint.h"

BEGIN_MESSAGE_MAP(CPictureEx, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPictureEx::~CPictureEx() { UnLoad(); }

BOOL CPictureEx::Load(LPCTSTR path) {
    UnLoad();
    Gdiplus::Image* image = Gdiplus::Image::FromFile(yavui::Wide(path).c_str());
    if (!image || image->GetLastStatus() != Gdiplus::Ok) {
        delete image;
        return FALSE;
    }
    m_image = image;
    GUID dimension = Gdiplus::FrameDimensionTime;
    UINT frames = m_image->GetFrameDimensionsCount() ? m_image->GetFrameCount(&dimension) : 0;
    if (frames == 0) frames = 1;
    // 100 ms stands for frames whose delay is zero or not listed; a stored 5 becomes 50 ms.
    m_delaysMs.assign(frames, 100);
    UINT size = m_image->GetPropertyItemSize(PropertyTagFrameDelay);
    if (frames > 1 && size >= sizeof(Gdiplus::PropertyItem)) {
        std::vector<char> buffer(size);
        Gdiplus::PropertyItem* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
        if (m_image->GetPropertyItem(PropertyTagFrameDelay, size, item) == Gdiplus::Ok) {
            const UINT* hundredths = static_cast<const UINT*>(item->value);
            const UINT given = item->length / sizeof(UINT);
            for (UINT i = 0; i < frames && i < given; ++i)
                if (hundredths[i]) m_delaysMs[i] = hundredths[i] * 10;
        }
    }
    m_frame = 0;
    // Forces the first paint of an animation to select its frame.
    m_shownFrame = -1;
    return TRUE;
}

BOOL CPictureEx::Draw() {
    if (!m_image) return FALSE;
    if (GetSafeHwnd()) Invalidate(FALSE);
    if (FrameCount() > 1 && !m_thread.joinable()) {
        m_stop = false;
        m_thread = std::thread([this] { Play(); });
    }
    return TRUE;
}

void CPictureEx::Play() {
    std::unique_lock<std::mutex> lock(m_mu);
    for (;;) {
        const int frame = m_frame.load();
        // Waiting releases m_mu, so Stop can set m_stop; the wait then ends at once instead of
        // after the delay.
        if (m_cv.wait_for(lock, std::chrono::milliseconds(m_delaysMs[static_cast<size_t>(frame)]), [this] { return m_stop; }))
            return;
        m_frame = (frame + 1) % FrameCount();
        // Posted, not painted: only the window thread touches the picture.
        if (HWND h = GetSafeHwnd()) ::InvalidateRect(h, nullptr, FALSE);
    }
}

void CPictureEx::Stop() {
    {
        std::lock_guard<std::mutex> g(m_mu);
        m_stop = true;
    }
    m_cv.notify_all();
    // Joined outside the lock, because the worker needs m_mu to wake up from its wait.
    if (m_thread.joinable()) m_thread.join();
}

void CPictureEx::UnLoad() {
    Stop();
    delete m_image;
    m_image = nullptr;
    m_delaysMs.clear();
    m_frame = 0;
}

void CPictureEx::OnDestroy() {
    Stop();
    CStatic::OnDestroy();
}

BOOL CPictureEx::OnEraseBkgnd(CDC*) { return TRUE; }

void CPictureEx::OnPaint() {
    // Constructed even without a picture, since it validates the region; otherwise WM_PAINT would
    // keep coming.
    CPaintDC dc(this);
    if (!m_image) return;
    const int frame = m_frame.load();
    if (frame != m_shownFrame && FrameCount() > 1) {
        GUID dimension = Gdiplus::FrameDimensionTime;
        m_image->SelectActiveFrame(&dimension, static_cast<UINT>(frame));
    }
    m_shownFrame = frame;
    CRect rc;
    GetClientRect(&rc);
    Gdiplus::Graphics g(dc.GetSafeHdc());
    g.DrawImage(m_image, 0, 0, rc.Width(), rc.Height());
}
