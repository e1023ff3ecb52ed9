// The small helpers: painting through the memory DC (screen and printer), the embedded web
// view with its "app:" links and the browser's events as the browser sends them, and a list
// whose scroll bar draws the images the build generates.
#include "htmlshow.h"
#include "mymemdc.h"
#include "skinattribute.h"
#include "statlst.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

#include <oleauto.h>

#include <cstdio>
#include <vector>

namespace {

DWORD Screen(COLORREF c) { return 0xFF000000u | ((DWORD)GetRValue(c) << 16) | ((DWORD)GetGValue(c) << 8) | GetBValue(c); }

std::vector<UINT> g_beeps;
void RecordBeep(UINT type) { g_beeps.push_back(type); }

// Fires the browser's NewWindow2 from inside a navigation, while the page is still loading.
class CPopupPage : public CHtmlShow {
public:
    VARIANT_BOOL popupCancelled = VARIANT_FALSE;
    bool firePopup = false;
    HRESULT NewWindow(VARIANT_BOOL& cancel) {
        IDispatch* window = nullptr;
        VARIANT args[2];
        args[1].vt = VT_BYREF | VT_DISPATCH;
        args[1].ppdispVal = &window;
        args[0].vt = VT_BYREF | VT_BOOL;
        args[0].pboolVal = &cancel;
        DISPPARAMS dp = {args, nullptr, 2, 0};
        return InvokeBrowserEvent(DISPID_NEWWINDOW2, &dp);
    }

protected:
    void OnNavigateComplete2(LPCSTR url) override {
        if (firePopup) NewWindow(popupCancelled);
    }
};

// BeforeNavigate2 as the browser sends it; returns the cancel flag written back.
VARIANT_BOOL BeforeNavigate(CHtmlView& view, const wchar_t* url) {
    BSTR text = ::SysAllocString(url);
    VARIANT urlValue;
    ::VariantInit(&urlValue);
    urlValue.vt = VT_BSTR;
    urlValue.bstrVal = text;
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT args[7];
    for (VARIANT& a : args) ::VariantInit(&a);
    args[6].vt = VT_DISPATCH;  // pDisp
    args[5].vt = VT_BYREF | VT_VARIANT;
    args[5].pvarVal = &urlValue;
    args[0].vt = VT_BYREF | VT_BOOL;
    args[0].pboolVal = &cancel;
    DISPPARAMS dp = {args, nullptr, 7, 0};
    EXPECT_EQ(view.InvokeBrowserEvent(DISPID_BEFORENAVIGATE2, &dp), S_OK);
    ::SysFreeString(text);
    return cancel;
}

// Paints through the memory DC: the clip box in green (the DC's background), a red square.
class CMemDcPainted : public CWnd {
public:
    CRect painted;
    CPoint origin;
    COLORREF onScreenDuringPaint = CLR_INVALID;

protected:
    afx_msg void OnPaint() {
        CPaintDC paint(this);
        paint.IntersectClipRect(20, 20, 120, 80);
        paint.SetBkColor(RGB(0, 160, 0));
        CMyMemDC dc(&paint);
        painted = dc.PaintRect();
        ::GetWindowOrgEx(dc.m_hDC, &origin);
        dc.FillSolidRect(30, 30, 20, 20, RGB(220, 0, 0));  // in the window's coordinates
        onScreenDuringPaint = ::GetPixel(paint.m_hDC, 35, 35);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMemDcPainted, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

TEST(MemDcGui, PaintsOffScreenInTheClipBoxAndCopiesBackAtTheSamePlace) {
    CRecordingParent parent;
    ASSERT_TRUE(parent.CreateTopLevel("内存绘图", 260, 180));
    CMemDcPainted child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)::GetStockObject(WHITE_BRUSH)), "",
                               WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 130), &parent, 4003));
    child.UpdateWindow();
    yavgui::SaveScreenshot(parent, "memdc");
    EXPECT_EQ(child.painted, CRect(20, 20, 120, 80));
    EXPECT_EQ(child.origin, CPoint(20, 20));
    EXPECT_NE(child.onScreenDuringPaint, RGB(220, 0, 0));  // only in the off-screen bitmap until the end
    EXPECT_EQ(PixelOf(child, 35, 35), Screen(RGB(220, 0, 0)));
    EXPECT_EQ(PixelOf(child, 25, 25), Screen(RGB(0, 160, 0)));  // the clip box filled with the background
    EXPECT_EQ(PixelOf(child, 119, 79), Screen(RGB(0, 160, 0)));
    EXPECT_EQ(PixelOf(child, 10, 10), 0xFFFFFFFFu);             // outside: untouched
    EXPECT_EQ(PixelOf(child, 125, 40), 0xFFFFFFFFu);

    // A printing context is drawn on directly and stays usable afterwards.
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP page = ::CreateCompatibleBitmap(screen, 40, 40);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(memory, page);
    {
        CDC printer;
        printer.Attach(memory);
        printer.m_bPrinting = TRUE;
        printer.SetBkColor(RGB(255, 255, 255));
        {
            CMyMemDC dc(&printer);
            EXPECT_FALSE(dc.PaintsOffScreen());
            EXPECT_EQ(dc.m_hDC, memory);
            dc.FillSolidRect(5, 5, 10, 10, RGB(0, 0, 200));
            EXPECT_EQ(::GetPixel(memory, 7, 7), RGB(0, 0, 200));  // already there
        }
        EXPECT_EQ(::GetPixel(memory, 30, 30), RGB(255, 255, 255));
        EXPECT_EQ(::GetPixel(memory, 7, 7), RGB(0, 0, 200));  // the borrowed context still works
        printer.Detach();
    }
    ::SelectObject(memory, old);
    ::DeleteObject(page);
    EXPECT_TRUE(::DeleteDC(memory));  // not released by the memory DC
    child.DestroyWindow();
    parent.DestroyWindow();
}

TEST(HtmlShowGui, AppLinksRunCommandsAndBrowserEventsAreAnsweredAsThePageAsks) {
    yavgui::MessageBoxAnswerer boxes;
    g_beeps.clear();
    SetHtmlShowBeep(&RecordBeep);
    CRecordingParent parent;
    ASSERT_TRUE(parent.CreateTopLevel("网页", 420, 300));
    CPopupPage view;
    ASSERT_TRUE(view.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 390, 250), &parent, 4369));
    view.OnInitialUpdate();
    EXPECT_EQ(::GetDlgCtrlID(view.GetSafeHwnd()), 4369);
    EXPECT_FALSE(view.GetStyle() & WS_BORDER);
    EXPECT_FALSE(view.GetExStyle() & WS_EX_CLIENTEDGE);
    EXPECT_EQ(view.m_documentCompleted, 0);

    view.Navigate("about:blank");
    EXPECT_EQ(view.m_documentCompleted, 1);
    EXPECT_EQ(view.GetReadyState(), READYSTATE_COMPLETE);
    for (const char* url : {"app:Beep", "APP:Beep", "app:beep", "app:下单"}) view.Navigate(url);
    EXPECT_EQ(view.GetLocationURL(), "about:blank");  // every "app:" link was cancelled
    EXPECT_EQ(g_beeps, (std::vector<UINT>{MB_ICONINFORMATION, MB_ICONINFORMATION}));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, "beep");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Unexpected Command");
    EXPECT_EQ(boxes.Boxes()[1].text, "下单");

    // The same through the browser's event, arguments as the browser packs them.
    boxes.Clear();
    EXPECT_EQ(BeforeNavigate(view, L"app:Beep"), VARIANT_TRUE);
    EXPECT_EQ(g_beeps.size(), 3u);
    EXPECT_EQ(BeforeNavigate(view, L"app:\u6e05\u7a7a"), VARIANT_TRUE);  // a Chinese command, shown in GBK
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "清空");
    EXPECT_EQ(BeforeNavigate(view, L"http://quotes.invalid/spot.aspx"), VARIANT_FALSE);

    // A page asking to close the window is refused; the resizable event is ignored.
    VARIANT_BOOL cancel = VARIANT_FALSE;
    VARIANT closing[2];
    closing[1].vt = VT_BOOL;
    closing[1].boolVal = VARIANT_FALSE;
    closing[0].vt = VT_BYREF | VT_BOOL;
    closing[0].pboolVal = &cancel;
    DISPPARAMS dp = {closing, nullptr, 2, 0};
    EXPECT_EQ(view.InvokeBrowserEvent(DISPID_WINDOWCLOSING, &dp), S_OK);
    EXPECT_EQ(cancel, VARIANT_TRUE);
    VARIANT resizable;
    resizable.vt = VT_BOOL;
    resizable.boolVal = VARIANT_TRUE;
    DISPPARAMS one = {&resizable, nullptr, 1, 0};
    EXPECT_EQ(view.InvokeBrowserEvent(DISPID_WINDOWSETRESIZABLE, &one), S_OK);
    EXPECT_TRUE(::IsWindow(view.GetSafeHwnd()));

    // Pop-ups: refused while the page loads, left to the browser once it is complete.
    view.firePopup = true;
    view.Navigate("http://quotes.invalid/board.aspx");
    EXPECT_EQ(view.popupCancelled, VARIANT_TRUE);
    VARIANT_BOOL later = VARIANT_FALSE;
    view.NewWindow(later);
    EXPECT_EQ(later, VARIANT_FALSE);
    // Short or malformed argument lists change nothing and do no harm.
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    EXPECT_EQ(view.InvokeBrowserEvent(DISPID_BEFORENAVIGATE2, &none), S_OK);
    EXPECT_EQ(view.InvokeBrowserEvent(DISPID_NEWWINDOW2, &none), S_OK);
    EXPECT_EQ(view.InvokeBrowserEvent(DISPID_WINDOWCLOSING, nullptr), E_INVALIDARG);

    view.UpdateWindow();
    yavgui::SaveScreenshot(parent, "htmlshow");
    EXPECT_EQ(view.GetBrowser(), nullptr);  // no browser engine in the test prefix
    view.DestroyWindow();
    parent.DestroyWindow();
    SetHtmlShowBeep(nullptr);
}

TEST(GeneratedSkinImagesGui, ListScrollBarDrawsTheBuildsImages) {
    EnsureGdiplus();
    ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
    CRecordingParent parent;
    ASSERT_TRUE(parent.CreateTopLevel("滚动条图片", 420, 260));
    HWND h = StaticChild(parent.GetSafeHwnd(), 4002, 10, 10, 380, 200);
    CStatLst list;
    ASSERT_TRUE(list.SubclassWindow(h));  // the bars load the program folder's interface images
    ASSERT_TRUE(list.m_vbar.HasBackgroundImage());
    EXPECT_EQ(list.m_vbar.arrowLength, 17);
    list.SetColumnCount(3);
    for (const char* t : {"代码", "名称", "最新"}) list.AddColumnText(t, 0, 110);
    list.rowHeight = 23;
    for (int i = 0; i < 30; ++i) {
        int id = list.AddRow();
        char code[16], price[16];
        snprintf(code, sizeof code, "AG%02d", i + 1);
        snprintf(price, sizeof price, "%.2f", 5210.0 + i);
        list.SetCellText(id, 1, code, 0);
        list.SetCellText(id, 2, "白银延期", 0);
        list.SetCellText(id, 3, price, 2);
    }
    list.MoveWindow(10, 10, 340, 200);
    // The list's own bars stay hidden (the wheel drives them); one beside it shows the images.
    CUScrollBar bar;
    ASSERT_TRUE(bar.Create(1, CRect(360, 10, 377, 210), &parent));
    bar.LoadSkin(17);
    ASSERT_TRUE(bar.HasBackgroundImage());
    SCROLLINFO si = {sizeof si, SIF_ALL, 0, 30, 8, 4, 0};
    bar.SetScrollInfo(&si, TRUE);
    list.Invalidate();
    bar.UpdateWindow();
    yavgui::SaveScreenshot(parent, "statlst_generated_scrollbar");
    CRect r;
    bar.GetClientRect(&r);
    EXPECT_EQ(PixelOf(bar, 3, 3), 0xFFD9DDE3u);               // up arrow face, normal frame
    EXPECT_EQ(PixelOf(bar, 8, 8), 0xFF4A525Cu);               // its arrow
    EXPECT_EQ(PixelOf(bar, 3, r.bottom - 4), 0xFFD9DDE3u);    // down arrow
    CRect thumb = bar.GetThumbRect();
    ASSERT_FALSE(thumb.IsRectEmpty());
    EXPECT_EQ(PixelOf(bar, 8, thumb.top + 5), 0xFFD9DDE3u);  // thumb body
    bar.DestroyWindow();
    list.DestroyWindow();
    parent.DestroyWindow();
    CSkinAttributeMap::Destroy();
}
