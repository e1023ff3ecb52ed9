// The tab strip apart from its window: the tab records, their layout, the hit test, the mouse
// states and the colours each tab is painted in. Images stay opaque here: the window hands
// each image over with its size and frees it through the deleter it installs.
#pragma once
#include <cstdint>
#include <vector>

#include "afxgeom.h"
#include "afxstr.h"

struct STabItem {
    int id = 0;
    int reserved = 0;
    CString text;  // at most 49 characters
    CRect rect;
    uint32_t colour = 0xFFBC009E;
    int fontSize = 12;
    void* image = nullptr;  // owned by the tab
    int imageWidth = 0;
    int imageHeight = 0;
    int frameCount = 0;   // <= 0 counts as 1
    int commandFlag = 1;  // a click is forwarded to the command target
    int visible = 1;
};

class ITabStripSink {
public:
    virtual ~ITabStripSink() {}
    virtual void Capture() = 0;
    virtual void ReleaseCapture() = 0;
    virtual bool HasCapture() = 0;
    virtual void Invalidate() = 0;
    virtual void InvalidateRect(const CRect& r) = 0;
    // WM_COMMAND (id, 0) to the parent, and to the command target when forward is set.
    virtual void PostCommand(int id, bool forward) = 0;
};

enum TABSTRIP_STATE { TABSTRIP_IDLE = 0, TABSTRIP_PRESSED = 1, TABSTRIP_HOT = 2, TABSTRIP_DISABLED = 3 };

// Paint choice for a text tab in the skin look: colour numbers of the info-box record, 0 for
// the tab's own text colour.
struct STabSkinPaint {
    int fill;
    int text;
    bool grow;  // rectangle grown by 1 pixel each side
};

struct STabLightPaint {
    uint32_t fill;
    uint32_t text;
};

class CTabStripLogic {
public:
    enum { kMaxTextChars = 49 };
    typedef void (*ImageDeleter)(void* image);

    CTabStripLogic() {}
    ~CTabStripLogic() { DeleteAllTabs(); }
    CTabStripLogic(const CTabStripLogic&) = delete;
    CTabStripLogic& operator=(const CTabStripLogic&) = delete;

    std::vector<STabItem*> tabs;
    int state = TABSTRIP_IDLE;
    int hotId = 0;
    int selectedId = 0;
    int pressed = 0;
    int layout = 0;  // 0 vertical, 1 horizontal, other: rectangles left alone
    int tabHeight = 100;
    int tabWidth = 80;
    int margin = 5;
    int hiddenTakeNoSlot = 1;
    int textOrientation = 1;
    int look = 1;  // 1 skin, 2 light
    ImageDeleter imageDeleter = nullptr;

    void AddTab(int id, const char* text);
    // The image (with its size) belongs to the tab from now on, also when the tab is refused.
    void AddImageTabCell(int id, const char* text, void* image, int width, int height, int frameCount);
    // Takes over each record's image; state idle and the vertical layout.
    void SetTabs(int count, const STabItem* items);
    void DeleteAllTabs();
    void SetTabCommandEnabled(int id, int flag);
    STabItem* FindTab(int id) const;

    void LayoutTabs(const CRect& client);
    // The id of the first tab whose rectangle, less the margin at top and bottom, holds the point.
    int HitTest(CPoint pt, ITabStripSink* sink);

    void OnLButtonDown(CPoint pt, ITabStripSink& sink);
    void OnMouseMove(CPoint pt, ITabStripSink& sink);
    void OnLButtonUp(CPoint pt, ITabStripSink& sink);
    void OnKillFocus(ITabStripSink& sink);

    STabSkinPaint SkinPaintFor(const STabItem& tab) const;
    STabLightPaint LightPaintFor(const STabItem& tab) const;
    // Frame of a four-frame image tab in the light look.
    int LightImageFrame(const STabItem& tab) const;

private:
    void FreeImage(void* image) const;
};
