// The skinned dialog: its caption buttons, dragging, the restore swap and a click on the
// windowless close button that closes it; the language hook runs once after initialisation.
#include "skinattribute.h"
#include "ui_gui_support.h"
#include "wdialog.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CTestSkinDlg : public WDialog {
public:
    int languageCalls = 0;
    void ApplyLanguage(int phase) override {
        if (phase == 1) ++languageCalls;
    }
};

// A translucent colour laid over an opaque one.
uint32_t OverFace(uint32_t argb, uint32_t face) {
    const double a = ((argb >> 24) & 0xFF) / 255.0;
    uint32_t out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const double c = ((argb >> shift) & 0xFF) * a + ((face >> shift) & 0xFF) * (1 - a);
        out |= (uint32_t)(c + 0.5) << shift;
    }
    return out;
}

void PostNc(CWnd& w, UINT message, CPoint screen) { w.PostMessage(message, HTCAPTION, MAKELPARAM(screen.x, screen.y)); }
void PostClient(CWnd& w, UINT message, CPoint client) {
    w.PostMessage(message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM((WORD)(short)client.x, (WORD)(short)client.y));
}

}  // namespace

TEST(WDialogGui, CaptionButtonsDragAndCloseByTheWindowlessButton) {
    EnsureGdiplus();
    ApplySkinTheme(SKIN_DARK, nullptr, nullptr);
    yavgui::MessageBoxAnswerer boxes;
    CTestSkinDlg dlg;
    bool checked = false;
    INT_PTR r = yavgui::RunModal(dlg, [&](CDialog& d) {
        EXPECT_EQ(dlg.languageCalls, 1);
        EXPECT_EQ(dlg.m_buttonFlags, WCAP_CLOSE_MINIMIZE | WCAP_BACK);
        EXPECT_EQ(dlg.m_close.id, WCMD_CLOSE);
        EXPECT_EQ(dlg.m_minimize.id, WCMD_MINIMIZE);
        EXPECT_EQ(dlg.m_back.id, WCMD_BACK);
        EXPECT_EQ(dlg.m_help.id, 0);
        CRect w, c;
        dlg.GetWindowRect(&w);
        dlg.GetClientRect(&c);
        dlg.ClientToScreen(&c);
        EXPECT_EQ(c.top - w.top, 30);  // the caption replaces the standard frame
        EXPECT_EQ(dlg.m_close.rect.right, w.Width() - 5);
        EXPECT_EQ(dlg.m_minimize.rect.right, dlg.m_close.rect.left - 5);
        // Anywhere in the body drags the dialog.
        LRESULT hit = dlg.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.left + 40, c.top + 60));
        EXPECT_EQ(hit, HTCAPTION);

        dlg.SendMessage(WM_SIZE, SIZE_MAXIMIZED, 0);
        EXPECT_EQ(dlg.m_minimize.id, WCMD_RESTORE);
        dlg.SendMessage(WM_SIZE, SIZE_RESTORED, 0);
        EXPECT_EQ(dlg.m_minimize.id, WCMD_MINIMIZE);
        yavgui::Pump(100);
        dlg.SendMessage(WM_NCPAINT, 1, 0);
        yavgui::SaveScreenshot(d, "wdialog");
        // The close glyph's red face (0xFFCE3720 when not hot) carries three light frame lines,
        // outermost first 0xBCD3D3D3, 0xBC8E8E8E, 0xBCDEDEDE: the inner two, half way down the
        // left edge, as the face shows through them.
        {
            int width = 0, height = 0;
            std::vector<unsigned char> px;
            ASSERT_TRUE(yavgui::CaptureWindow(d.GetSafeHwnd(), width, height, px));
            CRect close = dlg.m_close.rect;
            close.OffsetRect(WWndLessButton::ClientOriginInWindow(&dlg));
            const int y = close.top + close.Height() / 2;
            const uint32_t lines[3] = {0xBCD3D3D3, 0xBC8E8E8E, 0xBCDEDEDE};
            for (int i = 1; i < 3; ++i) {
                const unsigned char* p = &px[((size_t)y * width + close.left + i) * 4];
                const uint32_t want = OverFace(lines[i], 0xFFCE3720);
                for (int ch = 0; ch < 3; ++ch)
                    EXPECT_NEAR(p[ch], (int)((want >> (8 * ch)) & 0xFF), 4) << "line " << i << " channel " << ch;
            }
        }

        // The pointer comes over the close button from the caption: the dialog takes the
        // capture, so the press and release arrive as client messages (negative y).
        const CPoint closeCentre(dlg.m_close.rect.CenterPoint());
        CPoint screen(closeCentre);
        dlg.ClientToScreen(&screen);
        PostNc(dlg, WM_NCMOUSEMOVE, screen);
        yavgui::Pump(50);
        EXPECT_EQ(dlg.m_close.state, WNDLESS_HOT);
        EXPECT_EQ(::GetCapture(), dlg.GetSafeHwnd());
        // Press inside, move out and release: nothing.
        PostClient(dlg, WM_LBUTTONDOWN, closeCentre);
        PostClient(dlg, WM_MOUSEMOVE, CPoint(10, 100));
        PostClient(dlg, WM_LBUTTONUP, CPoint(10, 100));
        yavgui::Pump(150);
        EXPECT_TRUE(::IsWindowVisible(dlg.GetSafeHwnd()));
        EXPECT_EQ(dlg.m_close.state, WNDLESS_NORMAL);
        checked = true;
        // A full click closes the dialog.
        PostNc(dlg, WM_NCMOUSEMOVE, screen);
        PostClient(dlg, WM_LBUTTONDOWN, closeCentre);
        PostClient(dlg, WM_LBUTTONUP, closeCentre);
    });
    EXPECT_TRUE(checked);
    EXPECT_EQ(r, IDCANCEL);
    CSkinAttributeMap::Destroy();
}

TEST(WDialogGui, BackgroundImageIsCutIntoCaptionBodyAndBottomOnlyWhenTallEnough) {
    EnsureGdiplus();
    std::string folder = UiTestFolder("wdialog");
    for (int height : {120, 40}) {
        Gdiplus::Bitmap image(300, height, PixelFormat32bppARGB);
        {
            Gdiplus::Graphics g(&image);
            g.Clear(Gdiplus::Color(255, 30, 90, 160));
            Gdiplus::SolidBrush body(Gdiplus::Color(255, 240, 240, 230));
            g.FillRectangle(&body, 0, 50, 300, height - 80);
        }
        ASSERT_TRUE(SavePng(image, folder + "bg" + std::to_string(height) + ".png"));
    }
    CTestSkinDlg dlg;
    dlg.m_mode = 300;
    ASSERT_TRUE(dlg.Create(WDialog::IDD));
    EXPECT_FALSE(dlg.SetBackgroundImage((folder + "bg40.png").c_str(), 50, 30));
    EXPECT_EQ(dlg.m_captionHeight, 0);
    EXPECT_EQ(dlg.m_bottomHeight, 0);
    EXPECT_EQ(dlg.m_captionImage, nullptr);
    EXPECT_FALSE(dlg.SetBackgroundImage((folder + "missing.png").c_str(), 50, 30));

    ASSERT_TRUE(dlg.SetBackgroundImage((folder + "bg120.png").c_str(), 50, 30));
    ASSERT_NE(dlg.m_bodyImage, nullptr);
    EXPECT_EQ((int)dlg.m_captionImage->GetHeight(), 50);
    EXPECT_EQ((int)dlg.m_bodyImage->GetHeight(), 40);
    EXPECT_EQ((int)dlg.m_bottomImage->GetHeight(), 30);
    CRect w;
    dlg.GetWindowRect(&w);
    EXPECT_EQ(w.Width(), 300);
    EXPECT_EQ(w.Height(), 120);
    dlg.ShowWindow(SW_SHOW);
    ::RedrawWindow(dlg.GetSafeHwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    yavgui::Pump(100);
    yavgui::SaveScreenshot(dlg, "wdialog_background_image");
    EXPECT_EQ(PixelOf(dlg, 150, 5), 0xFF1E5AA0u);  // the caption strip of the image

    // The window region: a rounded rectangle with the switch off, even with an image; with it
    // on, every pixel of the image's top-left colour is cut away.
    auto inRegion = [&](int x, int y) {
        HRGN rgn = ::CreateRectRgn(0, 0, 0, 0);
        ::GetWindowRgn(dlg.GetSafeHwnd(), rgn);
        bool in = ::PtInRegion(rgn, x, y) != FALSE;
        ::DeleteObject(rgn);
        return in;
    };
    dlg.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 70));
    EXPECT_FALSE(inRegion(0, 0));
    EXPECT_TRUE(inRegion(150, 5));
    SetVorntalSwitch([] { return true; });
    dlg.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 70));
    EXPECT_FALSE(inRegion(150, 5));  // caption blue, the key colour
    EXPECT_TRUE(inRegion(150, 60));  // the light body
    SetVorntalSwitch(nullptr);
    dlg.DestroyWindow();
}
