// The graphic button apart from its window: its nine text items, where the quote card and
// the funds strip put them, which item the mouse is on, and what it reports to the parent.
#pragma once
#include <cstdint>
#include <vector>

#include "afxgeom.h"
#include "afxstr.h"

struct SGraphBtnItem {
    int id = 0;
    CRect rect;                 // written by every paint; the hit test uses the last one
    float hitFraction = 1.0f;   // lower part of the rectangle that reacts to the mouse
    int unused[3] = {0, 0, 0};
    uint32_t colour = 0;
    CString text;
};

enum GRAPHBTN_MODE { GRAPHBTN_NONE = 0, GRAPHBTN_STRIP = 4, GRAPHBTN_CARD = 5 };

const unsigned WM_GRAPHBTN_HOVER = 1279;
const unsigned WM_GRAPHBTN_LEAVE = 1280;
const unsigned WM_GRAPHBTN_CLICK = 1281;
const unsigned WM_GRAPHBTN_DBLCLICK = 1282;

class IGraphBtnSink {
public:
    virtual ~IGraphBtnSink() {}
    virtual void TakeFocus() = 0;
    virtual void TrackLeave() = 0;
    virtual void Invalidate() = 0;
    // Posted to the parent; click and double click carry the button itself in lParam.
    virtual void PostToParent(unsigned message, int wParam, bool withSelf) = 0;
};

// How a quote-card item is drawn: colour numbers of the quote-card record (0: the item's
// own colour), font size in pixels, alignment (0 near, 1 centre, 2 far), and for the two price
// boxes their fill, strip and frame colours normal and hovered.
struct SCardItemStyle {
    int textColour;
    int size;
    int alignment;
    bool box;
    int fill, strip, frame, hotFill, hotFrame;
};

class CGraphBtnLogic {
public:
    std::vector<SGraphBtnItem> items;
    int mode = GRAPHBTN_NONE;
    CString caption;
    int hoveredId = 0;
    int lastHoveredId = 0;
    int pressed = 0;

    void SetCardItems(const SGraphBtnItem* nine, const char* caption);
    void SetStripItems(const SGraphBtnItem* nine, const char* caption);
    CString GetCardPriceText() const;

    // Rectangles of the card's items for a button of the given size.
    void LayoutCard(int width, int height);
    void LayoutStrip(int width, int height);
    static const SCardItemStyle& CardStyle(int id);  // ids 1-9
    // A strip text "label\r\nvalue"; without the separator the label is empty and the value
    // is the text less its first character.
    static void SplitStripText(const CString& text, CString& label, CString& value);

    int HitTest(CPoint pt) const;
    void OnMouseMove(CPoint pt, IGraphBtnSink& sink);
    void OnLButtonDown(CPoint pt, IGraphBtnSink& sink);
    void OnLButtonUp(CPoint pt, IGraphBtnSink& sink);
    void OnMouseLeave(IGraphBtnSink& sink);
    void OnLButtonDblClk(IGraphBtnSink& sink);

private:
    void SetItems(int newMode, const SGraphBtnItem* nine, const char* caption);
};
