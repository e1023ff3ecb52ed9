// Message maps and the handle map: dispatch with cracked arguments, inheritance of maps,
// Default(), control notifications and their reflection, owner drawing, colours, and the
// life of permanent and temporary window objects.
#include "afxwin.h"
#include "afxcmn.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Creates real windows, sends them messages and compares what the handlers left in public members
// of the window objects. CProbeWnd is the usual parent: Make() builds it with its child controls,
// its map turns messages into calls, and the tests then read counts, values and a text log. Other
// tests follow the binding between a window handle and its C++ object through creation,
// subclassing, destruction and scope exit. Make() has to succeed first, because the handlers only
// run for a bound window.
const UINT WM_APP_SUM = WM_USER + 5;
const UINT kButtonId = 40;
const UINT kOwnerDrawId = 41;
const UINT kListId = 42;
const UINT kStaticId = 43;
// The system picks this number at run time, so it comes from a call instead of a constant, and the
// map lists it with ON_REGISTERED_MESSAGE.
const UINT kRegistered = ::RegisterWindowMessageA("YavMfcTestRegistered");

// A button that sees its own click first; the parent sees it too unless it consumes it.
class CReflectButton : public CButton {
public:
    // Result of the reflected handler: TRUE ends the click at the button, FALSE lets the parent's
    // ON_BN_CLICKED entry run too.
    BOOL m_consume = FALSE;
    int m_reflected = 0;
    int m_drawn = 0;
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        ++m_drawn;
        ::FillRect(dis->hDC, &dis->rcItem, (HBRUSH)::GetStockObject(BLACK_BRUSH));
    }
protected:
    afx_msg BOOL OnReflectedClick() {
        ++m_reflected;
        return m_consume;
    }
    DECLARE_MESSAGE_MAP()
};
// The _EX form takes a handler with a BOOL result. The plain reflection entry takes a void
// handler, which has no way to pass the click on.
BEGIN_MESSAGE_MAP(CReflectButton, CButton)
    ON_CONTROL_REFLECT_EX(BN_CLICKED, &CReflectButton::OnReflectedClick)
END_MESSAGE_MAP()

class CProbeWnd : public CWnd {
public:
    std::vector<std::string> log;
    int created = 0;
    CSize lastSize;
    CPoint lastClick;
    UINT lastCommand = 0;
    int buttonClicks = 0;
    int listClicks = 0;
    // Starts at a value no CTLCOLOR_ constant has, so a later match proves that OnCtlColor ran for
    // the label.
    UINT ctlColorKind = 0xFFFF;
    // Owned by this object. OnCtlColor only lends it: Windows does not delete a brush returned for
    // a colour message, so the destructor does.
    HBRUSH brush = ::CreateSolidBrush(RGB(1, 2, 3));
    CReflectButton button, ownerDraw;
    CListCtrl list;
    CStatic label;
    BOOL postNcDestroyed = FALSE;
    int childrenCreated = 0;
    ~CProbeWnd() override { ::DeleteObject(brush); }

    // The result covers the top-level window alone; the test that counts child creations notices a
    // missing child. The children come second because they need this window as their parent.
    BOOL Make() {
        if (!CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "probe", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                      nullptr))
            return FALSE;
        button.Create("按钮", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(5, 5, 80, 30), this, kButtonId);
        // BS_OWNERDRAW makes Windows ask the parent to paint, and the framework hands that request
        // to the button's DrawItem. The push button above has the same class but not the style, so
        // its m_drawn stays 0.
        ownerDraw.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(90, 5, 160, 30), this, kOwnerDrawId);
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(5, 40, 200, 120), this, kListId);
        label.Create("标签", WS_CHILD | WS_VISIBLE, CRect(210, 40, 280, 60), this, kStaticId);
        return TRUE;
    }

protected:
    // Runs once the window is gone. The tests keep these objects on the stack, so it only records
    // the call and must not delete the object.
    void PostNcDestroy() override { postNcDestroyed = TRUE; }
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        ++created;
        return CWnd::OnCreate(cs);
    }
    afx_msg void OnSize(UINT, int cx, int cy) { lastSize = CSize(cx, cy); }
    // The same message also reports destroyed children and mouse clicks in them, hence the filter
    // on WM_CREATE.
    afx_msg void OnParentNotify(UINT message, LPARAM) {
        if (message == WM_CREATE) ++childrenCreated;
    }
    afx_msg void OnLButtonDown(UINT, CPoint pt) { lastClick = pt; }
    afx_msg LRESULT OnSum(WPARAM w, LPARAM l) { return (LRESULT)(w + l); }
    afx_msg LRESULT OnRegistered(WPARAM w, LPARAM) { return (LRESULT)w * 2; }
    // Default() needs no arguments because it passes on the message being handled with its
    // original parameters. Without it the log would grow but the caption would stay as it was.
    afx_msg LRESULT OnSetText(WPARAM, LPARAM l) {
        log.push_back(std::string("settext:") + (const char*)l);
        return Default(); // the window really takes the text
    }
    afx_msg void OnCommandRange(UINT id) { lastCommand = id; }
    afx_msg void OnButton() { ++buttonClicks; }
    // The value stored through r becomes the result of WM_NOTIFY. 7 cannot be confused with the 0
    // that an unhandled notification gives.
    afx_msg void OnListClick(NMHDR* h, LRESULT* r) {
        ++listClicks;
        *r = 7;
    }
    // Asked for each child that wants colours, so everything but the label goes to the base class.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT kind) {
        if (pWnd->GetDlgCtrlID() != (int)kStaticId) return CWnd::OnCtlColor(pDC, pWnd, kind);
        ctlColorKind = kind;
        return brush;
    }
    DECLARE_MESSAGE_MAP()
};

// The command range includes both ends, so one handler serves the eleven ids 100 to 110 and needs
// the id as its argument.
BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PARENTNOTIFY()
    ON_WM_LBUTTONDOWN()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_APP_SUM, &CProbeWnd::OnSum)
    ON_MESSAGE(WM_SETTEXT, &CProbeWnd::OnSetText)
    ON_REGISTERED_MESSAGE(kRegistered, &CProbeWnd::OnRegistered)
    ON_COMMAND_RANGE(100, 110, &CProbeWnd::OnCommandRange)
    ON_BN_CLICKED(kButtonId, &CProbeWnd::OnButton)
    ON_NOTIFY(NM_CLICK, kListId, &CProbeWnd::OnListClick)
END_MESSAGE_MAP()

// A derived window replaces one handler and inherits the others.
class CDerivedProbe : public CProbeWnd {
public:
    int derivedSums = 0;
protected:
    // Multiplies where the base handler adds, so the result shows which of the two ran.
    afx_msg LRESULT OnSum2(WPARAM w, LPARAM l) {
        ++derivedSums;
        return (LRESULT)(w * l);
    }
    DECLARE_MESSAGE_MAP()
};
// The second name is the map searched when no entry here matches; the inherited handlers are found
// through it.
BEGIN_MESSAGE_MAP(CDerivedProbe, CProbeWnd)
    ON_MESSAGE(WM_APP_SUM, &CDerivedProbe::OnSum2)
END_MESSAGE_MAP()

}  // namespace

TEST(MessageMap, WindowMessagesReachTheirHandlersWithCrackedArguments) {
    CProbeWnd w;
    ASSERT_TRUE(w.Make());
    EXPECT_EQ(w.created, 1); // WM_CREATE is seen: the object is bound before the first message
    EXPECT_EQ(w.childrenCreated, 4);
    // This lookup never makes a wrapper, so a match means the object itself is bound to the
    // handle.
    EXPECT_EQ(CWnd::FromHandlePermanent(w.m_hWnd), &w);

    struct Case {
        UINT msg;
        WPARAM w;
        LPARAM l;
        LRESULT want;
    };
    // Covers a fixed message number and a registered one: 2 + 3 = 5 from OnSum, 21 * 2 = 42 from
    // OnRegistered.
    const Case cases[] = {
        {WM_APP_SUM, 2, 3, 5},
        {WM_APP_SUM, 0, 0, 0},
        {kRegistered, 21, 0, 42},
    };
    for (const Case& c : cases) EXPECT_EQ(w.SendMessage(c.msg, c.w, c.l), c.want) << c.msg;

    // -3 travels as the low word 0xFFFD; read as unsigned it would arrive as 65533.
    w.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-3, 17)); // signed coordinates
    EXPECT_EQ(w.lastClick, CPoint(-3, 17));
    w.MoveWindow(0, 0, 250, 150);
    CRect rc;
    w.GetClientRect(&rc);
    // WM_SIZE carries the client size, which is smaller than the 250 by 150 given to MoveWindow by
    // the caption and borders.
    EXPECT_EQ(w.lastSize, CSize(rc.Width(), rc.Height()));

    w.SetWindowText("行情");
    ASSERT_EQ(w.log.size(), 1u);
    EXPECT_EQ(w.log[0], "settext:行情");
    CString text;
    w.GetWindowText(text);
    EXPECT_STREQ(text, "行情"); // Default() passed it on
}

TEST(MessageMap, DerivedMapOverridesOneEntryAndInheritsTheRest) {
    CDerivedProbe w;
    ASSERT_TRUE(w.Make());
    // 6 * 7 = 42; the base handler would have answered 13.
    EXPECT_EQ(w.SendMessage(WM_APP_SUM, 6, 7), 42);
    EXPECT_EQ(w.derivedSums, 1);
    EXPECT_EQ(w.SendMessage(kRegistered, 4, 0), 8); // from the base map
}

TEST(MessageMap, CommandsNotificationsAndReflection) {
    CProbeWnd w;
    ASSERT_TRUE(w.Make());

    // Menu commands inside and outside a range.
    struct Case {
        UINT id;
        UINT want;
    };
    // Both ends of the range and the ids just outside it: 99 and 111 must leave lastCommand at 0.
    const Case cases[] = {{100, 100}, {105, 105}, {110, 110}, {111, 0}, {99, 0}};
    for (const Case& c : cases) {
        // Without this reset, id 111 would find the 110 left by the case before it.
        w.lastCommand = 0;
        w.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        EXPECT_EQ(w.lastCommand, c.want) << c.id;
    }

    // A click seen by the button first; consumed or passed on to the parent.
    yavgui::Click(w, kButtonId);
    EXPECT_EQ(w.button.m_reflected, 1);
    EXPECT_EQ(w.buttonClicks, 1);
    w.button.m_consume = TRUE;
    yavgui::Click(w, kButtonId);
    EXPECT_EQ(w.button.m_reflected, 2);
    // Still 1: the button saw the second click, but its TRUE kept it from the parent.
    EXPECT_EQ(w.buttonClicks, 1);

    // WM_NOTIFY from the list with its result.
    NMHDR h {w.list.m_hWnd, kListId, (UINT)NM_CLICK};
    EXPECT_EQ(w.SendMessage(WM_NOTIFY, kListId, (LPARAM)&h), 7);
    EXPECT_EQ(w.listClicks, 1);
    h.code = (UINT)NM_DBLCLK; // nobody handles it
    EXPECT_EQ(w.SendMessage(WM_NOTIFY, kListId, (LPARAM)&h), 0);
    EXPECT_EQ(w.listClicks, 1);
}

TEST(MessageMap, OwnerDrawingAndColoursGoToTheRightObject) {
    CProbeWnd w;
    ASSERT_TRUE(w.Make());
    w.ownerDraw.Invalidate();
    // Paints at once instead of waiting for a message loop, which this test does not run.
    w.ownerDraw.UpdateWindow();
    // A lower bound, since a visible window may be painted more than once.
    EXPECT_GE(w.ownerDraw.m_drawn, 1);
    EXPECT_EQ(w.button.m_drawn, 0);

    HDC dc = ::GetDC(w.label.m_hWnd);
    // Sent by hand so that the returned brush can be checked; the label's handle in lParam tells
    // the parent which control is asking.
    LRESULT br = w.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)dc, (LPARAM)w.label.m_hWnd);
    ::ReleaseDC(w.label.m_hWnd, dc);
    EXPECT_EQ((HBRUSH)br, w.brush);
    EXPECT_EQ(w.ctlColorKind, (UINT)CTLCOLOR_STATIC);
    yavgui::SaveScreenshot(w, "probe_window");
}

TEST(HandleMap, TemporaryWrappersOfForeignWindows) {
    HWND raw = ::CreateWindowExA(0, "STATIC", "外部", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    CWnd* t1 = CWnd::FromHandle(raw);
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(t1->m_hWnd, raw);
    EXPECT_EQ(CWnd::FromHandle(raw), t1); // one wrapper per handle until idle time
    CString s;
    t1->GetWindowText(s);
    EXPECT_STREQ(s, "外部");
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    // Deletes the wrapper but not the window, so t1 must not be used from here on.
    AfxDeleteTempMaps();
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    EXPECT_EQ(CWnd::FromHandle(raw)->m_hWnd, raw);
    ::DestroyWindow(raw);
    AfxDeleteTempMaps();
}

namespace {
class CSubclassedStatic : public CStatic {
public:
    int preSubclassed = 0;
    int texts = 0;
    BOOL ncDestroyed = FALSE;
protected:
    void PreSubclassWindow() override { ++preSubclassed; }
    void PostNcDestroy() override { ncDestroyed = TRUE; }
    afx_msg LRESULT OnSetText(WPARAM, LPARAM) {
        ++texts;
        return Default();
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSubclassedStatic, CStatic)
    ON_MESSAGE(WM_SETTEXT, &CSubclassedStatic::OnSetText)
END_MESSAGE_MAP()
}  // namespace

TEST(HandleMap, SubclassedWindowIsPermanentUntilDestroyed) {
    HWND raw = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CSubclassedStatic s;
    ASSERT_TRUE(s.SubclassWindow(raw));
    // The unnamed object dies at the end of this statement, and its failed attempt must leave the
    // window bound to s.
    EXPECT_FALSE(CSubclassedStatic().SubclassWindow(raw)); // already bound to an object
    EXPECT_EQ(s.preSubclassed, 1);
    EXPECT_EQ(CWnd::FromHandle(raw), &s);
    ::SetWindowTextA(raw, "新");
    // A plain API call still reaches the map, because subclassing replaced the window's procedure.
    EXPECT_EQ(s.texts, 1);
    EXPECT_EQ(yavgui::TextOf(raw), "新");

    ::DestroyWindow(raw); // destroyed behind the object's back
    EXPECT_TRUE(s.ncDestroyed);
    // The cleared handle keeps the destructor of s from destroying a window that no longer exists.
    EXPECT_EQ(s.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
}

TEST(HandleMap, ObjectGoingOutOfScopeDestroysItsWindow) {
    // Declared outside the block so the handle can still be tested after the object is gone.
    HWND h = nullptr;
    {
        CProbeWnd w;
        ASSERT_TRUE(w.Make());
        h = w.m_hWnd;
        EXPECT_TRUE(::IsWindow(h));
    }
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
}

TEST(Gdi, WrappersSelectRestoreAndMeasure) {
    CProbeWnd w;
    ASSERT_TRUE(w.Make());
    CClientDC dc(&w);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
    CBitmap bmp;
    // Made compatible with the window's context, not with mem: a new memory context holds a
    // monochrome bitmap, and a bitmap matching that could not keep red.
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 40, 20));
    // Kept so it can be selected back before bmp is destroyed; a bitmap cannot be deleted while
    // selected.
    CBitmap* oldBmp = mem.SelectObject(&bmp);
    ASSERT_NE(oldBmp, nullptr);
    mem.FillSolidRect(0, 0, 40, 20, RGB(255, 0, 0));
    EXPECT_EQ(mem.GetPixel(5, 5), RGB(255, 0, 0));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    CPen* oldPen = mem.SelectObject(&pen);
    mem.MoveTo(0, 10);
    mem.LineTo(40, 10);
    EXPECT_EQ(mem.GetPixel(20, 10), RGB(0, 0, 255));
    EXPECT_EQ(mem.SelectObject(oldPen)->m_hObject, pen.m_hObject); // the previous object comes back

    CFont font;
    // The size is in tenths of a point, so 90 means 9 points.
    ASSERT_TRUE(font.CreatePointFont(90, "宋体"));
    CFont* oldFont = mem.SelectObject(&font);
    CSize one = mem.GetTextExtent(CString("商"));
    CSize four = mem.GetTextExtent(CString("商品代码"));
    EXPECT_GT(one.cx, 0);
    EXPECT_EQ(four.cx, one.cx * 4); // a CJK font is monospaced for these
    mem.SelectObject(oldFont);
    mem.SelectObject(oldBmp);

    CRgn a, b, both;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(5, 5, 20, 20);
    // CombineRgn needs an existing region as its target, so an empty one is made first. The
    // overlap of 0..10 and 5..20 is 5..10 on both axes.
    both.CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    CRect box;
    both.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    CBrush* volatile nullBrush = nullptr; // not known to be null at compile time
    EXPECT_EQ(nullBrush->GetSafeHandle(), nullptr); // null-safe like the framework's callers expect
}
