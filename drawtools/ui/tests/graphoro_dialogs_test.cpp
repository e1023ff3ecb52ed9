// The line property, symbol and text dialogs driven as a user would, with screenshots.
#include <gtest/gtest.h>

#include <cstring>

#include "ui/char_grid.h"
#include "ui/dlg_input_text.h"
#include "ui/dlg_line_property.h"
#include "ui/dlg_select_char.h"
#include "ui/graphoro_res.h"
#include "yav_gui_test.h"

namespace {

// A test sets this before the colour dialog would open; CLR_INVALID makes PickColour behave like a
// cancelled dialog.
COLORREF g_pickedColour;
// Takes the place of the system colour dialog. On a cancel it returns FALSE and leaves *c as it
// was, so the caller's own value has to survive.
BOOL PickColour(HWND, COLORREF* c) {
  if (g_pickedColour == CLR_INVALID) return FALSE;
  *c = g_pickedColour;
  return TRUE;
}
// Takes the place of the system font dialog and changes just these fields; the test later looks
// for the underline, weight and face in m_logFont.
BOOL PickFont(HWND, LOGFONTA* f) {
  f->lfUnderline = 1;
  f->lfWeight = FW_BOLD;
  f->lfHeight = -24;
  std::strcpy(f->lfFaceName, "Arial");
  return TRUE;
}

// Sends the dialog the WM_COMMAND that a combo box sends when its list closes on a chosen item:
// the notification in the high word, the control's handle in lParam.
void Confirm(CWnd& dlg, int comboId) {
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(comboId, CBN_SELENDOK),
                  reinterpret_cast<LPARAM>(yavgui::Item(dlg, comboId)));
}

// Reads one pixel from a captured image of the window. A failed capture or a point outside the
// image gives CLR_INVALID, which no RGB value equals, so a comparison fails and no byte outside
// the buffer is read.
COLORREF PixelAt(HWND h, int x, int y) {
  int w = 0, hgt = 0;
  std::vector<unsigned char> px;
  if (!yavgui::CaptureWindow(h, w, hgt, px) || x < 0 || y < 0 || x >= w || y >= hgt) return CLR_INVALID;
  // Four bytes a pixel, rows without padding: in an image 100 wide, (5, 2) starts at (2 * 100 + 5)
  // * 4 = 820. The bytes come as blue, green, red, hence the swapped order in RGB.
  const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
  return RGB(p[2], p[1], p[0]);
}

}  // namespace

TEST(LinePropertyDialog, OpensOnRedSolidWidthOneWhateverTheFigure) {
  CDlg_LineProperty dlg;
  // The callback checks the live controls and ends the run with OK; the checks after RunModal use
  // the dialog object, which outlives its windows.
  INT_PTR r = yavgui::RunModal(dlg, [](CDialog& d) {
    EXPECT_EQ(d.SendDlgItemMessage(IDC_LINE_COLOUR, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(d.SendDlgItemMessage(IDC_CHOOSE_COLOUR, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(d.SendDlgItemMessage(IDC_LINE_STYLE, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(d.SendDlgItemMessage(IDC_LINE_COLOUR, CB_GETCOUNT, 0, 0), 9);
    EXPECT_EQ(d.SendDlgItemMessage(IDC_LINE_STYLE, CB_GETCOUNT, 0, 0), 4);
    EXPECT_EQ(yavgui::TextOf(d, IDC_LINE_WIDTH), "1");
    EXPECT_FALSE(::IsWindowEnabled(yavgui::Item(d, IDC_FONT_BUTTON))) << "only text figures have a font";
    EXPECT_EQ(yavgui::TextOf(d, IDC_SAVE_DEFAULT), "保存为默认颜色");
    EXPECT_EQ(yavgui::TextOf(d, IDC_FONT_BUTTON), "选择字体");
    CString caption;
    d.GetWindowText(caption);
    EXPECT_STREQ(caption, "线型设置");
    yavgui::SaveScreenshot(d, "graphoro_line_property");
    // The swatch of the selection field is red.
    HWND combo = yavgui::Item(d, IDC_LINE_COLOUR);
    RECT rc;
    ::GetClientRect(combo, &rc);
    // Aims at the middle of a swatch that starts 3 pixels in and is as wide as a small icon: with
    // 16-pixel icons, x = 11.
    EXPECT_EQ(PixelAt(combo, 3 + ::GetSystemMetrics(SM_CXSMICON) / 2, rc.bottom / 2), RGB(255, 0, 0));
    yavgui::Click(d, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(dlg.m_lineColour.GetCurColor(), RGB(255, 0, 0));
  EXPECT_EQ(dlg.m_chooseColour.GetCurColor(), RGB(255, 0, 0));
  EXPECT_EQ(dlg.m_lineStyle.GetCurStyle(), PS_SOLID);
  EXPECT_EQ(dlg.m_width, 1);
  EXPECT_EQ(dlg.m_saveDefault, 0);
  EXPECT_EQ(dlg.m_logFont.lfHeight, 13);
  EXPECT_EQ(dlg.m_logFont.lfCharSet, GB2312_CHARSET);
  EXPECT_STREQ(dlg.m_logFont.lfFaceName, "宋体");
}

TEST(LinePropertyDialog, ChoicesReadBackAndTheWidthIsChecked) {
  // Has to exist before the dialog runs, because a message box is modal and would hold up the
  // callback until somebody answered it.
  yavgui::MessageBoxAnswerer boxes;
  boxes.PhotographAs("graphoro_width_range");
  CDlg_LineProperty dlg;
  bool stayedOpen[2] = {false, false};
  INT_PTR r = yavgui::RunModal(dlg, [&](CDialog& d) {
    // The numbers are item indexes, not values: style item 3 is the first style in the table,
    // since the list is reversed.
    yavgui::SelectCombo(d, IDC_LINE_COLOUR, 1);     // 绿色
    yavgui::SelectCombo(d, IDC_CHOOSE_COLOUR, 2);   // 蓝色
    yavgui::SelectCombo(d, IDC_LINE_STYLE, 3);      // dash-dot
    yavgui::Click(d, IDC_SAVE_DEFAULT);
    // One value below the range and one above it; each must bring up the message and leave the
    // dialog open.
    const char* bad[] = {"0", "21"};
    for (int i = 0; i < 2; ++i) {
      yavgui::SetText(d, IDC_LINE_WIDTH, bad[i]);
      yavgui::Click(d, IDOK);
      // Recorded during the run, since the window is gone once RunModal returns.
      stayedOpen[i] = ::IsWindow(d.m_hWnd) && ::IsWindowVisible(d.m_hWnd);
    }
    yavgui::SetText(d, IDC_LINE_WIDTH, "3");
    yavgui::SaveScreenshot(d, "graphoro_line_property_chosen");
    yavgui::Click(d, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_TRUE(stayedOpen[0]);
  EXPECT_TRUE(stayedOpen[1]);
  ASSERT_EQ(boxes.Boxes().size(), 2u) << "the range message for 0 and for 21";
  EXPECT_NE(boxes.Boxes()[0].text.find("20"), std::string::npos);
  EXPECT_EQ(dlg.m_lineColour.GetCurColor(), RGB(0, 255, 0));
  EXPECT_EQ(dlg.m_chooseColour.GetCurColor(), RGB(0, 0, 255));
  EXPECT_EQ(dlg.m_lineStyle.GetCurStyle(), PS_DASHDOT);
  EXPECT_EQ(dlg.m_width, 3);
  EXPECT_EQ(dlg.m_saveDefault, 1);
}

TEST(LinePropertyDialog, MoreColoursKeepsTheChosenColourOnItsEntry) {
  // Both choosers are static and so shared by all instances; they are saved here and put back
  // before the checks, or later tests would run with the replacements.
  const auto systemColour = CColorComboBox::s_chooseColour;
  const auto systemFont = CDlg_LineProperty::s_chooseFont;
  CColorComboBox::s_chooseColour = PickColour;
  CDlg_LineProperty::s_chooseFont = PickFont;
  CDlg_LineProperty dlg;
  // Set before the dialog opens, as the font button is expected to be enabled while it runs.
  dlg.m_fontAllowed = true;
  COLORREF afterPick = 0, afterCancel = 0, afterRed = 0;
  INT_PTR r = yavgui::RunModal(dlg, [&](CDialog& d) {
    g_pickedColour = RGB(10, 20, 30);
    // Item 8 is the entry that opens the colour dialog. After the pick it must give 10, 20, 30 in
    // place of its table colour.
    yavgui::SelectCombo(d, IDC_LINE_COLOUR, 8);
    Confirm(d, IDC_LINE_COLOUR);
    afterPick = dlg.m_lineColour.GetCurColor();
    // Going to red and back shows that the picked colour belongs to item 8 and is not merely the
    // current one: the cancelled second pick must still find 10, 20, 30 there.
    yavgui::SelectCombo(d, IDC_LINE_COLOUR, 0);
    afterRed = dlg.m_lineColour.GetCurColor();
    g_pickedColour = CLR_INVALID;  // the colour dialog cancelled
    yavgui::SelectCombo(d, IDC_LINE_COLOUR, 8);
    Confirm(d, IDC_LINE_COLOUR);
    afterCancel = dlg.m_lineColour.GetCurColor();
    EXPECT_TRUE(::IsWindowEnabled(yavgui::Item(d, IDC_FONT_BUTTON)));
    yavgui::Click(d, IDC_FONT_BUTTON);
    yavgui::Click(d, IDOK);
  });
  CColorComboBox::s_chooseColour = systemColour;
  CDlg_LineProperty::s_chooseFont = systemFont;
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(afterPick, RGB(10, 20, 30));
  EXPECT_EQ(afterRed, RGB(255, 0, 0));
  EXPECT_EQ(afterCancel, RGB(10, 20, 30)) << "the entry keeps the colour picked before";
  EXPECT_EQ(dlg.m_logFont.lfUnderline, 1);
  EXPECT_EQ(dlg.m_logFont.lfWeight, FW_BOLD);
  EXPECT_STREQ(dlg.m_logFont.lfFaceName, "Arial");
}

TEST(SymbolPicker, ADoubleClickedCellIsPickedAndAGapIsNot) {
  CDlg_SelectChar dlg;
  bool openAfterGap = false;
  // Starts non-empty, so the later IsEmpty check passes only if m_char was really read after the
  // first double click.
  CString afterGap = "x";
  COLORREF line = 0, inside = 0;
  INT_PTR r = yavgui::RunModal(dlg, [&](CDialog& d) {
    HWND grid = yavgui::Item(d, IDC_CHAR_GRID);
    RECT rc;
    ::GetClientRect(grid, &rc);
    const DtRect client = {rc.left, rc.top, rc.right, rc.bottom};
    yavgui::SaveScreenshot(d, "graphoro_select_char");
    line = PixelAt(grid, CharGridColumnLine(client, 3), 5);
    const DtRect cell = CharGridCell(client, 0, 0);
    // One pixel in from the corner, to stay off the red lines along the cell's left and top.
    inside = PixelAt(grid, cell.left + 1, cell.top + 1);
    // A point in no cell: between two cells, or below the last row when there is no gap.
    int gx = -1, gy = 5, c, row;
    for (int x = 0; x < rc.right && gx < 0; ++x)
      if (!CharGridHit(client, x, gy, &c, &row)) gx = x;
    if (gx < 0) { gx = 5; gy = rc.bottom - 1; }
    ::SendMessageA(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(gx, gy));
    // Both values are taken before the second double click, which ends the dialog.
    openAfterGap = ::IsWindowVisible(d.m_hWnd) != 0;
    afterGap = dlg.m_char;
    // Column 2, row 4 holds "L3". No button is clicked in this test, so the IDOK below can come
    // only from this pick.
    const DtRect l3 = CharGridCell(client, 2, 4);
    ::SendMessageA(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM((l3.left + l3.right) / 2, (l3.top + l3.bottom) / 2));
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_TRUE(openAfterGap);
  EXPECT_TRUE(afterGap.IsEmpty());
  EXPECT_STREQ(dlg.m_char, "L3");
  EXPECT_EQ(line, RGB(255, 0, 0)) << "grid lines in red";
  EXPECT_EQ(inside, RGB(255, 255, 255));
}

TEST(TextDialog, ReturnsTheTypedLines) {
  CDlg_InputText dlg(CString(""));
  INT_PTR r = yavgui::RunModal(dlg, [](CDialog& d) {
    EXPECT_EQ(yavgui::TextOf(d, IDC_TEXT_EDIT), "");
    // The line break is the CR LF pair that a multi-line edit control uses, and the text must come
    // back byte for byte.
    yavgui::SetText(d, IDC_TEXT_EDIT, "支撑位\r\n压力位 5230");
    yavgui::SaveScreenshot(d, "graphoro_input_text");
    yavgui::Click(d, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_STREQ(dlg.m_text, "支撑位\r\n压力位 5230");
  // For a cancelled dialog only the return code is checked, not the text.
  CDlg_InputText cancelled(CString(""));
  EXPECT_EQ(yavgui::RunModal(cancelled, [](CDialog& d) {
              yavgui::SetText(d, IDC_TEXT_EDIT, "x");
              yavgui::Click(d, IDCANCEL);
            }),
            IDCANCEL);
}
