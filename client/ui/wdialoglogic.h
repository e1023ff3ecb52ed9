// The skinned dialog's rules apart from its window: where the caption buttons go, how a
// windowless button follows the mouse, the minimise/restore button's swap, the non-client
// sizes, the drag hit test and the size modes.
#pragma once
#include <cstdint>
#include <vector>

#include "afxgeom.h"

enum WND_CAPTION_ID {
    WCMD_BACK = 65493,
    WCMD_SETTINGS = 65494,
    WCMD_HELP = 65495,
    WCMD_CLOSE = 65496,
    WCMD_RESTORE = 65497,
    WCMD_MINIMIZE = 65498,
    WCMD_MINIMIZE2 = 65499,
};

enum WND_CAPTION_FLAG { WCAP_CLOSE = 1, WCAP_MINIMIZE = 2, WCAP_CLOSE_MINIMIZE = 4, WCAP_SETTINGS = 8, WCAP_HELP = 16, WCAP_BACK = 256 };

enum WNDLESS_STATE { WNDLESS_NORMAL = 0, WNDLESS_HOT = 1, WNDLESS_PRESSED = 2, WNDLESS_DISABLED = 3 };

class IWndLessButtonSink {
public:
    virtual ~IWndLessButtonSink() {}
    virtual void Capture() = 0;
    virtual void ReleaseCapture() = 0;
    virtual void Redraw() = 0;
    virtual void PostCommand(int id) = 0;
};

// The drop-down menu window a caption button may carry (the main window's pop-up function
// menu supplies it); points are in the owner's client coordinates.
class IWndLessPopMenu {
public:
    virtual ~IWndLessPopMenu() {}
    virtual void AddItem(const char* text, int commandId) = 0;
    // Placed under the button, shown and given the focus.
    virtual void PlaceAndShow(const CRect& buttonRect) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() = 0;
    virtual bool Contains(CPoint pt) = 0;
};

class CWndLessButtonLogic {
public:
    ~CWndLessButtonLogic();
    IWndLessPopMenu* menu = nullptr;  // owned
    // Takes the menu over (replacing one held before).
    void SetPopMenu(IWndLessPopMenu* m);
    // A text item, when there is a menu, the id is above 0 and the text is not empty.
    void AddPopMenuItem(const char* text, int commandId);
    int id = 0;  // 0: not created
    bool pressed = false;
    int state = WNDLESS_NORMAL;
    CRect rect;  // owner's client coordinates

    // The button that holds the owner's mouse capture, process-wide.
    static CWndLessButtonLogic* s_capture;

    CWndLessButtonLogic() {}
    CWndLessButtonLogic(const CWndLessButtonLogic&) = delete;
    CWndLessButtonLogic& operator=(const CWndLessButtonLogic&) = delete;

    void OnMouseMove(CPoint pt, IWndLessButtonSink& sink);
    void OnButtonDown(CPoint pt, IWndLessButtonSink& sink);
    void OnButtonUp(CPoint pt, IWndLessButtonSink& sink);
    // WM_CAPTURECHANGED to a window other than the owner.
    void OnCaptureLost();
    void OnDestroy();

    // The fallback glyph colour of a state (COLORREF-style 0x00BBGGRR); look 100 is light.
    static uint32_t GlyphColour(int state, int look);
    // A text caption button draws its text only when its right edge lies at least 100 pixels
    // inside the owner's width.
    static bool DrawsText(const CRect& r, int ownerWidth) { return r.right <= ownerWidth - 100; }

private:
    // The menu stays while the pointer is over the button moved down by slack, or over the menu.
    bool KeepsMenu(CPoint pt, int slack) const;
    void HideMenuUnlessKept(CPoint pt, int slack);
};

// The minimise/restore button: ids and tooltip follow the window's size state.
struct SRestoreButtonState {
    int id = WCMD_MINIMIZE;
    int alternateId = WCMD_RESTORE;
    bool minimized = false;
    bool maximized = false;
    // One of SIZE_RESTORED (0), SIZE_MINIMIZED (1), SIZE_MAXIMIZED (2); true when the tooltip
    // changed, with the new text in tooltip ("还原" or "最小化").
    bool OnSize(int type, const char*& tooltip);
};

struct SCaptionButtonRects {
    CRect close, minimize, help, settings, back;
};

// Caption buttons laid out right to left in client coordinates at the top border's y.
// sizes come from the images where they load (else 50 x 22 and 27 x 22).
SCaptionButtonRects LayoutCaptionButtons(int flags, int windowWidth, int top, const CSize& closeSize, const CSize& minSize,
                                         const CSize& helpSize, const CSize& settingsSize, const CRect& backRect,
                                         CPoint windowOrigin);

// Which buttons the flags ask for.
inline bool WantsClose(int flags) { return (flags & (WCAP_CLOSE | WCAP_CLOSE_MINIMIZE)) != 0; }
inline bool WantsMinimize(int flags) { return (flags & (WCAP_MINIMIZE | WCAP_CLOSE_MINIMIZE)) != 0; }

// The standard hit-test result the dialog answers instead: caption, client area and the
// standard buttons all drag the dialog.
int DialogHitTest(int standardResult, CPoint screenPt, const CRect& windowRect, const CRect& borders, int captionHeight,
                  const CRect& clientScreenRect);

// Window size for a size mode: 0 -> 0 x 0, 1 -> 900 x 550, 2 -> the image size, other -> mode x value.
CSize SizeForMode(int mode, int value, CSize imageSize);

// The window region cut from a background image: the runs of pixels of each row that stay.
// A pixel is cut away when its colour is the key colour; a pixel that cannot be read (pixel
// answers false, e.g. outside the image) counts as the colour read last, starting from
// 0xFF000000. Runs are one row tall, row by row, left to right.
template <typename PixelFn>
std::vector<CRect> KeptPixelRuns(int width, int height, uint32_t key, PixelFn pixel) {
    std::vector<CRect> runs;
    uint32_t last = 0xFF000000u;
    for (int y = 0; y < height; ++y) {
        int start = -1;
        for (int x = 0; x < width; ++x) {
            uint32_t c;
            if (pixel(x, y, c)) last = c;
            const bool kept = last != key;
            if (kept && start < 0) start = x;
            if (!kept && start >= 0) {
                runs.emplace_back(start, y, x, y + 1);
                start = -1;
            }
        }
        if (start >= 0) runs.emplace_back(start, y, width, y + 1);
    }
    return runs;
}
