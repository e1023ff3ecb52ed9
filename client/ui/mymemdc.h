// CMyMemDC: paint off screen for the length of one paint and copy the result to the real
// device context in one step when it goes out of scope. A printer context is drawn on
// directly, as there is nothing on screen to flicker.
//
//   CPaintDC paint(this);
//   CMyMemDC dc(&paint);
//   dc.FillSolidRect(...);   // lands in the off-screen bitmap
#pragma once
#include "afxwin.h"

class CMyMemDC : public CDC {
public:
    explicit CMyMemDC(CDC* target);
    ~CMyMemDC() override;
    CMyMemDC(const CMyMemDC&) = delete;
    CMyMemDC& operator=(const CMyMemDC&) = delete;

    // The area being painted, in the target's logical units.
    const CRect& PaintRect() const { return m_rect; }
    bool PaintsOffScreen() const { return m_memory; }

private:
    CBitmap m_bitmap;
    HGDIOBJ m_previous = nullptr;
    CDC* m_target;
    CRect m_rect;
    bool m_memory;
};
