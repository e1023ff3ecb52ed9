// Points, sizes and rectangles with the layout of POINT, SIZE and RECT, so they pass
// straight to Windows calls and sit in packed records. Rectangles are half-open: right and
// bottom lie outside.
#pragma once
#include "afxbase.h"

// CPoint's subtraction of two points returns a CSize by value, so the name must be known here,
// while the body of that operator needs the complete class and therefore stands after CSize.
class CSize;
class CRect;

// Adds methods only: a data member or a virtual function here would change the size and trip the
// assertion at the end.
class CPoint : public tagPOINT {
public:
    CPoint() { x = 0; y = 0; }
    CPoint(int initX, int initY) { x = initX; y = initY; }
    CPoint(POINT p) { x = p.x; y = p.y; }
    inline CPoint(SIZE s);
    // The framework's packed form: x in the low word, y in the high word, both signed.
    explicit CPoint(LPARAM dwPoint) { x = (short)LOWORD(dwPoint); y = (short)HIWORD(dwPoint); }

    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(POINT p) { Offset(p.x, p.y); }
    void SetPoint(int X, int Y) { x = X; y = Y; }
    bool operator==(POINT p) const { return x == p.x && y == p.y; }
    bool operator!=(POINT p) const { return !(*this == p); }
    CPoint& operator+=(POINT p) { Offset(p); return *this; }
    CPoint& operator-=(POINT p) { x -= p.x; y -= p.y; return *this; }
    inline CPoint& operator+=(SIZE s);
    inline CPoint& operator-=(SIZE s);
    CPoint operator-() const { return CPoint(-x, -y); }
    inline CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    // Point minus point is a distance, hence a CSize: (10, 8) - (4, 3) gives (6, 5). Subtracting a
    // SIZE instead picks the overload below and stays a point.
    inline CSize operator-(POINT p) const;
    inline CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    inline CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
};

// Extents are signed and not checked, so a subtraction or negation can leave them below zero.
class CSize : public tagSIZE {
public:
    CSize() { cx = 0; cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
    CSize(SIZE s) { cx = s.cx; cy = s.cy; }
    CSize(POINT p) { cx = p.x; cy = p.y; }

    bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(SIZE s) const { return !(*this == s); }
    CSize& operator+=(SIZE s) { cx += s.cx; cy += s.cy; return *this; }
    CSize& operator-=(SIZE s) { cx -= s.cx; cy -= s.cy; return *this; }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

inline CPoint::CPoint(SIZE s) { x = s.cx; y = s.cy; }
inline CPoint& CPoint::operator+=(SIZE s) { x += s.cx; y += s.cy; return *this; }
inline CPoint& CPoint::operator-=(SIZE s) { x -= s.cx; y -= s.cy; return *this; }
inline CSize CPoint::operator-(POINT p) const { return CSize(x - p.x, y - p.y); }

class CRect : public tagRECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& r) { CopyRect(&r); }
    CRect(LPCRECT r) { CopyRect(r); }
    // The size is added to the corner to give the excluded edges: point (3, 4) with size (10, 20)
    // becomes (3, 4, 13, 24), and Width() is 10 again.
    CRect(POINT p, SIZE s) { left = p.x; top = p.y; right = p.x + s.cx; bottom = p.y + s.cy; }
    // The second point becomes the excluded corner. Points given in the wrong order are stored as
    // they are; NormalizeRect puts them right.
    CRect(POINT topLeft, POINT bottomRight) {
        left = topLeft.x; top = topLeft.y; right = bottomRight.x; bottom = bottomRight.y;
    }

    // A non-const rectangle converts to a writable pointer, so a call that fills in a RECT can
    // take the object itself.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Negative when the edges are swapped, as is Height().
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // Views left and top as one CPoint, which works because the two lie side by side in the same
    // order as x and y. The result is a reference: changing it moves this corner alone and so
    // resizes the rectangle.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division drops the half toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // Empty: no area (width or height not positive). Null: all four values zero.
    BOOL IsRectEmpty() const { return right <= left || bottom <= top; }
    // (5, 5, 5, 5) is empty but not null; (0, 0, 0, 0) is both.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // With (0, 0, 10, 10) the point (0, 0) is inside and (10, 5) is not. An empty rectangle
    // contains no point.
    BOOL PtInRect(POINT p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    // A null source leaves the rectangle unchanged.
    void CopyRect(LPCRECT r) {
        if (r) { left = r->left; top = r->top; right = r->right; bottom = r->bottom; }
    }
    // A null argument compares as not equal.
    BOOL EqualRect(LPCRECT r) const {
        return r && left == r->left && top == r->top && right == r->right && bottom == r->bottom;
    }

    // Each side moves outward, so the width grows by 2 * x and the height by 2 * y.
    void InflateRect(int x, int y) { left -= x; top -= y; right += x; bottom += y; }
    void InflateRect(SIZE s) { InflateRect(s.cx, s.cy); }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    void InflateRect(LPCRECT r) { InflateRect(r->left, r->top, r->right, r->bottom); }
    // Deflating by more than half the size crosses the edges: (0, 0, 10, 10) by 6 gives (6, 6, 4,
    // 4), which IsRectEmpty reports as empty.
    void DeflateRect(int x, int y) { InflateRect(-x, -y); }
    void DeflateRect(SIZE s) { InflateRect(-s.cx, -s.cy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(LPCRECT r) { DeflateRect(r->left, r->top, r->right, r->bottom); }
    void OffsetRect(int x, int y) { left += x; right += x; top += y; bottom += y; }
    void OffsetRect(POINT p) { OffsetRect(p.x, p.y); }
    void OffsetRect(SIZE s) { OffsetRect(s.cx, s.cy); }
    // The right edge must be set first, because Width() still needs the old left edge: 10..30
    // moved to 5 becomes 5..25.
    void MoveToX(int x) { right = Width() + x; left = x; }
    void MoveToY(int y) { bottom = Height() + y; top = y; }
    void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
    // Each axis is swapped on its own: (10, 5, 2, 8) becomes (2, 5, 10, 8).
    void NormalizeRect() {
        if (left > right) { LONG t = left; left = right; right = t; }
        if (top > bottom) { LONG t = top; top = bottom; bottom = t; }
    }

    // As Windows does: no overlap gives the null rectangle and FALSE.
    BOOL IntersectRect(LPCRECT a, LPCRECT b) {
        // The larger of the left and top edges and the smaller of the right and bottom ones bound
        // the overlap. It is built in a local, so a or b may point to this rectangle.
        CRect r(a->left > b->left ? a->left : b->left, a->top > b->top ? a->top : b->top,
                a->right < b->right ? a->right : b->right, a->bottom < b->bottom ? a->bottom : b->bottom);
        // Rectangles that only touch do not overlap: 0..10 and 10..20 give left = right = 10,
        // which is empty.
        if (r.IsRectEmpty()) { SetRectEmpty(); return FALSE; }
        *this = r;
        return TRUE;
    }
    // Empty rectangles take no part; both empty gives the null rectangle and FALSE.
    BOOL UnionRect(LPCRECT a, LPCRECT b) {
        // Working on copies lets a or b be this rectangle, which is overwritten below.
        CRect ra(a), rb(b);
        if (ra.IsRectEmpty()) { if (rb.IsRectEmpty()) { SetRectEmpty(); return FALSE; } *this = rb; return TRUE; }
        if (rb.IsRectEmpty()) { *this = ra; return TRUE; }
        // The result is the bounding box, which may cover points in neither input: (0, 0, 2, 2)
        // and (5, 5, 8, 8) give (0, 0, 8, 8).
        SetRect(ra.left < rb.left ? ra.left : rb.left, ra.top < rb.top ? ra.top : rb.top,
                ra.right > rb.right ? ra.right : rb.right, ra.bottom > rb.bottom ? ra.bottom : rb.bottom);
        return TRUE;
    }

    bool operator==(const RECT& r) const { return EqualRect(&r) != 0; }
    bool operator!=(const RECT& r) const { return !EqualRect(&r); }
    CRect& operator=(const RECT& r) { CopyRect(&r); return *this; }
    CRect& operator+=(POINT p) { OffsetRect(p); return *this; }
    CRect& operator-=(POINT p) { OffsetRect(-p.x, -p.y); return *this; }
    CRect operator+(POINT p) const { CRect r(*this); r.OffsetRect(p); return r; }
    CRect operator-(POINT p) const { CRect r(*this); r.OffsetRect(-p.x, -p.y); return r; }
    // The BOOL of IntersectRect is dropped here; a caller detects a missing overlap by testing the
    // result with IsRectEmpty.
    CRect operator&(const RECT& r) const { CRect o; o.IntersectRect(this, &r); return o; }
    CRect operator|(const RECT& r) const { CRect o; o.UnionRect(this, &r); return o; }
    CRect& operator&=(const RECT& r) { CRect a(*this); IntersectRect(&a, &r); return *this; }
    CRect& operator|=(const RECT& r) { CRect a(*this); UnionRect(&a, &r); return *this; }
};

// TopLeft, BottomRight and the pointer conversions of CRect rely on this. Only sizes are compared,
// not the order of the fields.
static_assert(sizeof(CPoint) == sizeof(POINT) && sizeof(CSize) == sizeof(SIZE) && sizeof(CRect) == sizeof(RECT),
              "geometry classes keep the Win32 layout");
