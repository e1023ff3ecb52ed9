// Date exchange with a date-time picker, the status bar's panes, and pictures of windows.
#include "afxwin.h"
#include "afxcmn.h"
#include "test_resource.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Drives real controls, menus and dialogs through their wrapper classes and compares what comes
// back: texts, return values, pixel colours or a captured picture. A typical test creates a parent
// window, then the controls in it, sets a value by one route and reads it by another. The tests
// share no state, so they can run in any order. Popup menus and message boxes run their own loop
// and block the caller, so whatever ends that loop is arranged before the call.
const int kPicker = 1100;

class CDateDlg : public CDialog {
public:
    CDateDlg() : CDialog(IDD_ORDER) {}
    COleDateTime m_date;
    CDateTimeCtrl m_picker;
protected:
    // The picker has to exist before the base call, because CDialog::OnInitDialog runs the first
    // data exchange and DoDataExchange looks the control up by kPicker.
    BOOL OnInitDialog() override {
        m_picker.Create(WS_CHILD | WS_VISIBLE | DTS_SHORTDATEFORMAT, CRect(10, 200, 150, 225), this, kPicker);
        return CDialog::OnInitDialog();
    }
    // Serves both directions: it fills the picker from m_date when the dialog opens and reads it
    // back on UpdateData(TRUE).
    void DoDataExchange(CDataExchange* pDX) override { DDX_DateTimeCtrl(pDX, kPicker, m_date); }
};

}  // namespace

TEST(OleDateTime, RejectsImpossibleDatesAndFormats) {
    struct Case {
        int y, m, d, h, mi, s;
        bool valid;
    };
    // 29 February exists in 2024 but not in 2026, April has 30 days, months end at 12 and hours at
    // 23.
    const Case cases[] = {
        {2026, 12, 17, 9, 30, 5, true}, {2024, 2, 29, 0, 0, 0, true},  {2026, 2, 29, 0, 0, 0, false},
        {2026, 4, 31, 0, 0, 0, false},  {2026, 13, 1, 0, 0, 0, false}, {2026, 1, 1, 24, 0, 0, false},
    };
    for (const Case& c : cases) {
        COleDateTime t(c.y, c.m, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.GetStatus() == COleDateTime::valid, c.valid) << c.y << "-" << c.m << "-" << c.d << " " << c.h;
        // The fields of a rejected date carry no meaning, so they are compared for valid ones
        // only.
        if (c.valid) {
            EXPECT_EQ(t.GetYear(), c.y);
            EXPECT_EQ(t.GetMonth(), c.m);
            EXPECT_EQ(t.GetDay(), c.d);
            EXPECT_EQ(t.GetSecond(), c.s);
        }
    }
    EXPECT_STREQ(COleDateTime(2026, 12, 17, 9, 30, 5).Format("%Y%m%d %H:%M:%S"), "20261217 09:30:05");
    COleDateTime a(2026, 12, 17, 0, 0, 0), b(2026, 12, 18, 12, 0, 0);
    // From midnight on the 17th to noon on the 18th is 1 + 12/24 = 1.5 days, which a double holds
    // exactly.
    EXPECT_DOUBLE_EQ((b - a).GetTotalDays(), 1.5);
    EXPECT_TRUE(a < b);
}

TEST(OleDateTime, ExchangedWithADatePicker) {
    CDateDlg dlg;
    // Set before Create, since the exchange into the picker happens while the dialog is being
    // created.
    dlg.m_date = COleDateTime(2026, 3, 9, 0, 0, 0);
    ASSERT_TRUE(dlg.Create(IDD_ORDER));
    SYSTEMTIME st {};
    // GDT_VALID says that the picker holds a date and that st has been filled.
    ASSERT_EQ(dlg.m_picker.GetTime(&st), (DWORD)GDT_VALID);
    EXPECT_EQ(st.wYear, 2026);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 9);
    // Only the day changes, so the month read back later shows that the rest of the date survived
    // the trip.
    st.wDay = 21;
    ASSERT_TRUE(dlg.m_picker.SetTime(&st));
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_date.GetDay(), 21);
    EXPECT_EQ(dlg.m_date.GetMonth(), 3);
    dlg.DestroyWindow();
}

TEST(StatusBar, PanesTakeTextsFromResourcesAndCalls) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "状态", WS_OVERLAPPEDWINDOW, 0, 0, 400, 200, nullptr, nullptr));
    CMFCStatusBar bar;
    ASSERT_TRUE(bar.Create(&parent));
    // Id 0 makes a pane with no resource text; the second pane takes its text from the string
    // resource.
    const UINT ids[] = {0, IDS_GREETING};
    ASSERT_TRUE(bar.SetIndicators(ids, 2));
    EXPECT_EQ(bar.GetCount(), 2);
    EXPECT_STREQ(bar.GetPaneText(1), "欢迎使用");
    EXPECT_TRUE(bar.SetPaneText(0, "已连接"));
    EXPECT_STREQ(bar.GetPaneText(0), "已连接");
    // Two panes have indexes 0 and 1, so 2 is just past the end and must be refused. Reading at -1
    // gives an empty text, and an indicator count of 0 is refused as well.
    EXPECT_FALSE(bar.SetPaneText(2, "越界"));
    EXPECT_STREQ(bar.GetPaneText(-1), "");
    EXPECT_FALSE(bar.SetIndicators(ids, 0));
}

#include "afxhtml.h"

namespace {
// As the program's web panes do: "app:" links become commands and never load.
class CAppLinkView : public CHtmlView {
public:
    CString command;
    int completed = 0;
    // Runs before anything loads. The size of the posted data is recorded ahead of the prefix
    // test, so it is set for cancelled links too.
    void OnBeforeNavigate2(LPCSTR url, DWORD, LPCSTR, CByteArray& posted, LPCSTR, BOOL* cancel) override {
        postedBytes = (int)posted.GetSize();
        if (strncmp(url, "app:", 4) == 0) {
            // Skips the four characters of the prefix: "app:OPENFUND" leaves "OPENFUND".
            command = url + 4;
            *cancel = TRUE;
        }
    }
    void OnDocumentComplete(LPCSTR) override { ++completed; }
    // -1 means the hook has not run, as opposed to 0 for a navigation without posted data.
    int postedBytes = -1;
};
}  // namespace

TEST(HtmlView, NavigationRunsTheHooksAndHonoursCancel) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "网页", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    CAppLinkView view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 1));
    // The length 2 leaves out the terminating zero of "ab". No messages are pumped before the
    // checks, so both hooks must have run by the time Navigate2 returns.
    view.Navigate2("http://example.invalid/news.aspx", 0, nullptr, nullptr, (void*)"ab", 2);
    EXPECT_STREQ(view.GetLocationURL(), "http://example.invalid/news.aspx");
    EXPECT_EQ(view.completed, 1);
    EXPECT_EQ(view.postedBytes, 2);
    view.Navigate2("app:OPENFUND");
    EXPECT_STREQ(view.command, "OPENFUND");
    EXPECT_STREQ(view.GetLocationURL(), "http://example.invalid/news.aspx"); // cancelled: nothing loaded
    // Still 1: a cancelled navigation must not report a completed document.
    EXPECT_EQ(view.completed, 1);
}

#include "yav_gdiplus.h"
#include <gdiplus.h>

TEST(Gdiplus, SessionStartsOnceAndDrawsIntoAMemoryContext) {
    CGdiplusSession session;
    ASSERT_TRUE(session.Startup());
    ULONG_PTR token = session.Token();
    EXPECT_TRUE(session.Startup()); // a second start-up keeps the same session
    EXPECT_EQ(session.Token(), token);

    CDC screen;
    // Borrowed with GetDC, so it has to go back through ReleaseDC. Detach comes first there, or
    // the CDC destructor would try to delete a context it must only release.
    screen.Attach(::GetDC(nullptr));
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&screen));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&screen, 20, 20));
    ::ReleaseDC(nullptr, screen.Detach());
    CBitmap* old = mem.SelectObject(&bmp);
    {
        // The inner block ends the life of the GDI+ objects before the pixel is read, and before
        // Shutdown, after which they could no longer be destroyed properly.
        Gdiplus::Graphics g(mem.GetSafeHdc());
        Gdiplus::SolidBrush brush(Gdiplus::Color(255, 0, 128, 255)); // opaque ARGB
        EXPECT_EQ(g.FillRectangle(&brush, 0, 0, 20, 20), Gdiplus::Ok);
    }
    // Full alpha means nothing of the old bitmap shows through, so the colour must come back
    // exactly.
    EXPECT_EQ(mem.GetPixel(10, 10), RGB(0, 128, 255));
    mem.SelectObject(old);
    session.Shutdown();
    EXPECT_FALSE(session.IsStarted());
}

TEST(RichEdit, GbkTextRangesSelectionAndColour) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "公式", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    CRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 300, 200), &parent, 1));
    edit.SetWindowText("MA5:MA(CLOSE,5); {均线}");
    CString range;
    // The end position is exclusive: 0 to 3 covers "M", "A" and "5".
    edit.GetTextRange(0, 3, range);
    EXPECT_STREQ(range, "MA5");
    long len = edit.GetTextLength();
    EXPECT_GT(len, 0);
    // 0 and -1 together select the whole text.
    edit.SetSel(0, -1);
    EXPECT_STREQ(edit.GetSelText(), "MA5:MA(CLOSE,5); {均线}");
    edit.SetSel(0, 3);
    CHARFORMATA cf {};
    // The mask names the fields that count; without CFM_COLOR the colour below would be ignored.
    cf.dwMask = CFM_COLOR;
    cf.crTextColor = RGB(200, 0, 0);
    ASSERT_TRUE(edit.SetSelectionCharFormat(cf));
    CHARFORMATA back {};
    edit.GetSelectionCharFormat(back);
    EXPECT_EQ(back.crTextColor, RGB(200, 0, 0));
}

TEST(Input, TypedCharactersReachASubclassedEdit) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "输入", WS_OVERLAPPEDWINDOW, 0, 0, 300, 100, nullptr, nullptr));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 24), &parent, 1));
    yavgui::TypeText(edit.m_hWnd, "Ag99.5");
    EXPECT_EQ(yavgui::TextOf(edit.m_hWnd), "Ag99.5");
    // Backspace takes off the last character typed, turning "Ag99.5" into "Ag99.".
    yavgui::PressKey(edit.m_hWnd, VK_BACK);
    EXPECT_EQ(yavgui::TextOf(edit.m_hWnd), "Ag99.");
}

TEST(CommonControls, ThinWrappersTalkToTheirControls) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "控件", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr));

    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 30), &parent, 1));
    EXPECT_EQ(tabs.InsertItem(0, "持仓"), 0);
    EXPECT_EQ(tabs.InsertItem(1, "委托"), 1);
    tabs.SetCurSel(1);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    char text[32] = {};
    TCITEMA item {};
    item.mask = TCIF_TEXT;
    // The caller supplies the buffer and its size, and the control copies the label into it.
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ASSERT_TRUE(tabs.GetItem(1, &item));
    EXPECT_STREQ(text, "委托");

    CEdit buddy;
    ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE, CRect(0, 40, 80, 60), &parent, 2));
    CSpinButtonCtrl spin;
    // UDS_SETBUDDYINT makes the control write its position into the edit, and UDS_NOTHOUSANDS
    // keeps that text at "70000" with no separator.
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | UDS_NOTHOUSANDS | UDS_ALIGNRIGHT, CRect(80, 40, 96, 60), &parent, 3));
    spin.SetBuddy(&buddy);
    EXPECT_EQ(spin.GetBuddy(), &buddy); // the permanent object comes back
    spin.SetRange32(-5, 100000);
    int lo = 0, hi = 0;
    spin.GetRange32(lo, hi);
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, 100000);
    // 70000 does not fit in 16 bits, so it only survives if the 32-bit position messages are used.
    spin.SetPos(70000);
    EXPECT_EQ(spin.GetPos(), 70000);
    EXPECT_EQ(yavgui::TextOf(buddy.m_hWnd), "70000");

    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 4));
    CClientDC dc(&parent);
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 32, 16)); // two images side by side
    // Add returns the index of the first new image. The strip is 32 pixels wide and an image 16,
    // so one call adds 32 / 16 = 2 images.
    EXPECT_EQ(images.Add(&bmp, RGB(255, 0, 255)), 0);
    EXPECT_EQ(images.GetImageCount(), 2);
    // The return value is the list that was set before, and a new tab control has none.
    EXPECT_EQ(tabs.SetImageList(&images), nullptr);

    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 70, 300, 200), &parent, 4));
    list.InsertColumn(0, "代码", LVCFMT_LEFT, 60);
    list.InsertColumn(1, "名称", LVCFMT_LEFT, 60);
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetItemCount(), 2);
    EXPECT_EQ(list.GetColumnWidth(1), 60);

    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&parent));
    EXPECT_TRUE(tips.AddTool(&tabs, "切换页面"));
    EXPECT_EQ(tips.GetToolCount(), 1);
    // A tool is identified by its window, so the same pointer that added it removes it.
    tips.DelTool(&tabs);
    EXPECT_EQ(tips.GetToolCount(), 0);
}

namespace {
// An owner-drawn report list that sets its own row height and paints its rows.
class COwnerList : public CListCtrl {
public:
    int rowsDrawn = 0;
    // Called through the reflection entry in the map below, since the list asks its parent for the
    // row height.
    void MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = 30; }
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        ++rowsDrawn;
        ::FillRect(dis->hDC, &dis->rcItem, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    }
protected:
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COwnerList, CListCtrl)
    ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()
}  // namespace

TEST(CommonControls, OwnerDrawnListMeasuresAndPaintsItsOwnRows) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "列表", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    COwnerList list;
    // LVS_OWNERDRAWFIXED causes both requests: one for the common row height and one for the
    // painting of each row.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 280, 180), &parent, 7));
    list.InsertColumn(0, "商品", LVCFMT_LEFT, 100);
    list.InsertItem(0, "黄金");
    list.InsertItem(1, "白银");
    list.UpdateWindow();
    yavgui::Pump(50);
    EXPECT_GE(list.rowsDrawn, 2);
    CRect r0, r1;
    ASSERT_TRUE(list.GetItemRect(0, &r0, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(1, &r1, LVIR_BOUNDS));
    // The rows adjoin, so the distance between their tops is the height set in MeasureItem.
    EXPECT_EQ(r1.top - r0.top, 30);
}

TEST(Menu, PopupMenuChoiceByKeyboard) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "菜单", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    owner.SetForegroundWindow();
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 501, "买入");
    menu.AppendMenu(MF_STRING, 502, "卖出");
    menu.AppendMenu(MF_STRING, 503, "撤单");
    CString s;
    // Positions count from 0, so 1 is the second item; by command the same item would be 502.
    menu.GetMenuString(1, s, MF_BYPOSITION);
    EXPECT_STREQ(s, "卖出");
    // Queued in advance because TrackPopupMenu does not return until the menu closes. The first
    // Down marks 501, the second 502, and Return picks it.
    yavgui::QueueMenuKeys(owner.m_hWnd, {VK_DOWN, VK_DOWN, VK_RETURN});
    // TPM_RETURNCMD makes the call return the chosen id instead of posting a WM_COMMAND to the
    // owner.
    UINT chosen = (UINT)menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, 50, 50, &owner);
    EXPECT_EQ(chosen, 502u);
}

// The pages of a maximised frame reach a few pixels past the screen: a picture of such a window
// holds what the screen shows of it.
TEST(Screenshot, WindowPastTheScreenEdgeShowsItsVisiblePart) {
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    // Declared before the window so that it is destroyed after it; the window class paints its
    // background with this brush.
    CBrush red(RGB(255, 0, 0));
    CWnd w;
    // Starts 60 pixels before the right edge and is 120 wide, so columns 0 to 59 are on the screen
    // and 60 to 119 are past it.
    ASSERT_TRUE(w.CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(red.GetSafeHandle())),
                           "edge", WS_POPUP | WS_VISIBLE, screenWidth - 60, 100, 120, 80, nullptr, nullptr));
    w.UpdateWindow();
    int width = 0, height = 0;
    std::vector<unsigned char> bgra;
    ASSERT_TRUE(yavgui::CaptureWindow(w.m_hWnd, width, height, bgra));
    ASSERT_EQ(width, 120);
    ASSERT_EQ(height, 80);
    auto at = [&](int x, int y) {
        // Four bytes a pixel in the order blue, green, red, alpha, with rows from the top; RGB
        // wants red first, hence p[2], p[1], p[0].
        const unsigned char* p = &bgra[(static_cast<size_t>(y) * width + x) * 4];
        return RGB(p[2], p[1], p[0]);
    };
    EXPECT_EQ(at(5, 40), RGB(255, 0, 0));
    EXPECT_EQ(at(55, 5), RGB(255, 0, 0));
    // Column 100 lies past the edge: the picture keeps the window's full size and leaves that part
    // black.
    EXPECT_EQ(at(100, 40), RGB(0, 0, 0));
    w.DestroyWindow();
}

namespace {

// How many pixels of a text drawn in black on white, in this font, are dark: a face that drops
// strokes leaves fewer of them than one that draws every stroke.
long InkOf(const LOGFONTA& font, const char* text) {
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    const int w = 400, h = 60;
    // Taken from the screen context, because a bitmap compatible with the new memory context would
    // be monochrome and lose the grey edges of smoothed text.
    HBITMAP bmp = ::CreateCompatibleBitmap(screen, w, h);
    ::ReleaseDC(nullptr, screen);
    // The old bitmap and font are kept to be selected back, since GDI objects must not be deleted
    // while a context uses them.
    HGDIOBJ oldBmp = ::SelectObject(dc, bmp);
    HFONT f = ::CreateFontIndirectA(&font);
    HGDIOBJ oldFont = ::SelectObject(dc, f);
    RECT r = {0, 0, w, h};
    ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SetTextColor(dc, RGB(0, 0, 0));
    ::SetBkMode(dc, TRANSPARENT);
    ::TextOutA(dc, 2, 2, text, static_cast<int>(strlen(text)));
    long ink = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const COLORREF c = ::GetPixel(dc, x, y);
            // The comparison is done after the additions and adds 1 or 0. A pixel is dark when its
            // channels average below 128, a sum under 384, so light smoothing at the edges does
            // not count.
            ink += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128;
        }
    ::SelectObject(dc, oldFont);
    ::DeleteObject(f);
    ::SelectObject(dc, oldBmp);
    ::DeleteObject(bmp);
    ::DeleteDC(dc);
    return ink;
}

}  // namespace

// Popup menus and message boxes draw in the system's menu and message fonts. In Chinese they
// must draw every stroke at the size they have: as much ink as the dialogs' face (which draws
// whole glyphs) puts down at that size. Both are photographed for a reader to check.
TEST(SystemFonts, MenuAndMessageBoxDrawWholeChineseGlyphs) {
    NONCLIENTMETRICSA m = {};
    // The system call checks this size and fails without it.
    m.cbSize = sizeof m;
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0));
    const char question[] = "确定要退出系统吗？", item[] = "撤销入库申请单";
    for (const LOGFONTA* f : {&m.lfMenuFont, &m.lfMessageFont}) {
        SCOPED_TRACE(f->lfFaceName);
        // A copy, so weight and character set stay those of the system font and only face and
        // height differ.
        LOGFONTA dialogFace = *f;
        strcpy(dialogFace.lfFaceName, "MS Shell Dlg");
        dialogFace.lfHeight = -12;
        // Negative heights give the character size, so a larger font has a smaller number. -12 is
        // 9 points at 96 dots per inch: 9 * 96 / 72 = 12.
        EXPECT_LE(f->lfHeight, -12) << "smaller than the dialogs' 9 points";
        // The same face at the dialogs' size draws as the dialogs do.
        EXPECT_GE(InkOf(*f, question) * 10, InkOf(dialogFace, question) * 9);
        // Whole-number form of a 90 per cent limit: with 1000 dark pixels in the dialogs' face,
        // the system font needs at least 900.
        EXPECT_GE(InkOf(*f, item) * 10, InkOf(dialogFace, item) * 9);
    }

    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "菜单", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    owner.SetForegroundWindow();
    {
        // Must exist before MessageBoxA, which blocks until something answers the box.
        yavgui::MessageBoxAnswerer boxes(IDCANCEL);
        boxes.PhotographAs("system_font_message_box");
        ::MessageBoxA(owner.m_hWnd, question, "提示", MB_OKCANCEL | MB_ICONQUESTION);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
    }
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 501, item);
    menu.AppendMenu(MF_STRING, 502, "撤销委托单");
    menu.AppendMenu(MF_STRING, 503, "确定要退出系统吗");
    // Static because a timer callback is a plain function pointer: the lambda can capture nothing,
    // so it reaches the owner and the result this way.
    static HWND s_owner;
    static std::string s_shot;
    s_owner = owner.m_hWnd;
    s_shot.clear();
    // Photographed once it shows, then closed with Escape, which its own loop reads.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR, DWORD) {
        HWND popup = ::FindWindowA("#32768", nullptr);
        // The timer fires repeatedly, so this waits until the menu is visible and does nothing
        // more after the first picture.
        if (!popup || !::IsWindowVisible(popup) || !s_shot.empty()) return;
        s_shot = yavgui::SaveScreenshot(popup, "system_font_popup_menu");
        ::PostMessageA(s_owner, WM_KEYDOWN, VK_ESCAPE, 1);
        ::PostMessageA(s_owner, WM_KEYUP, VK_ESCAPE, 0xC0000001);
    });
    // The menu's own loop dispatches the timer messages, so the callback runs while this call is
    // still blocked.
    menu.TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN, 50, 50, &owner);
    ::KillTimer(nullptr, timer);
    EXPECT_FALSE(s_shot.empty()) << "the popup menu was not photographed";
}
