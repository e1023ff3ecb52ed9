// CPictureEx: a static control that shows a picture file and, for an animated GIF, plays its
// frames. A thread of its own keeps the frame times and asks for a repaint; the window thread
// alone selects and draws the frame, so the picture is never touched by two threads.
#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "afxwin.h"

namespace Gdiplus {
class Image;
}

class CPictureEx : public CStatic {
public:
    CPictureEx() = default;
    ~CPictureEx() override;

    // Loads the file (any format GDI+ reads); false, and nothing shown, when it cannot.
    BOOL Load(LPCTSTR path);
    // Shows the picture and, with more than one frame, starts playing it.
    BOOL Draw();
    // Stops playing; the current frame stays.
    void Stop();
    // Stops and releases the picture.
    void UnLoad();

    int FrameCount() const { return static_cast<int>(m_delaysMs.size()); }
    int CurrentFrame() const { return m_frame.load(); }
    bool IsPlaying() const { return m_thread.joinable(); }
    // The frame delays in milliseconds (GIF delays are in hundredths; 0 plays at 100 ms).
    const std::vector<unsigned>& Delays() const { return m_delaysMs; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Play();

    Gdiplus::Image* m_image = nullptr;
    std::vector<unsigned> m_delaysMs;
    std::atomic<int> m_frame{0};
    int m_shownFrame = -1;
    std::thread m_thread;
    std::mutex m_mu;
    std::condition_variable m_cv;
    bool m_stop = false;
};
