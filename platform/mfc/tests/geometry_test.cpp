/*
 * Compares CRect, CPoint and CSize results with fixed coordinates, where the right and bottom
 * edges lie outside a rectangle. The first test runs the named methods and the operators over one
 * table. The second carries one rectangle through successive changes, so its expectations depend
 * on the steps before them.
 */
#include <gtest/gtest.h>

#include <cstddef>

#include "afxgeom.h"

namespace {

static_assert(offsetof(RECT, left) == 0 && offsetof(RECT, bottom) == 12, "RECT layout");

TEST(CRectTest, IntersectionAndUnionFollowWindows) {
    struct Case {
        CRect a, b, inter, uni;
        bool overlaps;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}, true},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}, false},  // touching only
        {{0, 0, 10, 10}, {2, 2, 4, 4}, {2, 2, 4, 4}, {0, 0, 10, 10}, true},
        {{0, 0, 0, 0}, {3, 3, 5, 5}, {0, 0, 0, 0}, {3, 3, 5, 5}, false},          // empty takes no part
        {{5, 5, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, false},          // both empty
    };
    for (const Case& c : cases) {
        CRect i, u;
        EXPECT_EQ(i.IntersectRect(&c.a, &c.b) != 0, c.overlaps);
        // Without overlap the result must be all zeros, not an inverted rectangle.
        EXPECT_EQ(i, c.inter);
        u.UnionRect(&c.a, &c.b);
        EXPECT_EQ(u, c.uni);
        EXPECT_EQ(c.a & c.b, c.inter);
        EXPECT_EQ(c.a | c.b, c.uni);
    }
}

TEST(CRectTest, ShapeAndMovement) {
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(110, 20)));  // right edge is outside
    // TopLeft gives a reference into r, so only that corner moves and the width drops from 100 to
    // 95.
    r.TopLeft() += CSize(5, 5);
    EXPECT_EQ(r, CRect(15, 25, 110, 70));
    // Deflating gives (20, 30, 105, 65); the shift then takes 10 from both x values.
    r.DeflateRect(5, 5);
    r.OffsetRect(-10, 0);
    EXPECT_EQ(r, CRect(10, 30, 95, 65));
    r.MoveToXY(0, 0);
    EXPECT_EQ(r, CRect(0, 0, 85, 35));
    CRect n(9, 9, 1, 1);
    EXPECT_TRUE(n.IsRectEmpty());
    n.NormalizeRect();
    EXPECT_EQ(n, CRect(1, 1, 9, 9));
    LPRECT raw = r;  // passes straight to Win32
    EXPECT_EQ(raw->right, 85);
    // The halves are 16 bits wide, so -3 must be sign-extended or it would read as 65533.
    EXPECT_EQ(CPoint(MAKELPARAM(-3, 7)), CPoint(-3, 7));
    EXPECT_EQ(CPoint(5, 5) - CPoint(2, 1), CSize(3, 4));
}

}  // namespace
