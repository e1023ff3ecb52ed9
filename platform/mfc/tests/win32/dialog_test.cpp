// Dialogs from resource templates with Chinese texts: data exchange both ways, validation
// with message boxes, keyboard handling in the modal loop, and the dialog font's glyphs.
#include "afxwin.h"
#include "test_resource.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Order entry dialog whose members mirror its controls: UpdateData moves the values either way
// through DoDataExchange. The initial values are what the controls first show, and they survive a
// cancelled dialog.
class COrderDlg : public CDialogEx {
public:
    explicit COrderDlg(CWnd* parent = nullptr) : CDialogEx(IDD_ORDER, parent) {}
    CString m_code = "AG0001";
    double m_price = 5123.5;
    int m_quantity = 10;
    int m_side = 0;
    int m_closeToday = 0;
    int m_direction = 0;
    CComboBox m_sideBox;
    int m_codeChanges = 0;

protected:
    // Serves both directions, chosen by pDX. When reading, the first failing step shows its
    // message and abandons the rest, so members further down keep their old values. Each DDV check
    // directly follows the DDX call of its control, because a failure returns the focus to the
    // control exchanged last.
    void DoDataExchange(CDataExchange* pDX) override {
        CDialogEx::DoDataExchange(pDX);
        DDX_Control(pDX, IDC_SIDE, m_sideBox);
        DDX_Text(pDX, IDC_CODE, m_code);
        DDV_MaxChars(pDX, m_code, 6);
        DDX_Text(pDX, IDC_PRICE, m_price);
        DDX_Text(pDX, IDC_QUANTITY, m_quantity);
        DDV_MinMaxInt(pDX, m_quantity, 1, 1000);
        DDX_CBIndex(pDX, IDC_SIDE, m_side);
        DDX_Check(pDX, IDC_CLOSE_TODAY, m_closeToday);
        // IDC_BUY starts the radio group; the member is the index of the checked button, so 0 is
        // buy and 1 is sell.
        DDX_Radio(pDX, IDC_BUY, m_direction);
    }
    BOOL OnInitDialog() override {
        // The entries must exist before the exchange selects one.
        SendDlgItemMessage(IDC_SIDE, CB_ADDSTRING, 0, (LPARAM) "买入");
        SendDlgItemMessage(IDC_SIDE, CB_ADDSTRING, 0, (LPARAM) "卖出");
        return CDialogEx::OnInitDialog();
    }
    // Closes the dialog only when the input is valid and the question is answered yes. UpdateData
    // has already shown the message when it returns FALSE. EndDialog is called directly, as the
    // base OnOK would run the exchange a second time.
    void OnOK() override {
        if (!UpdateData(TRUE)) return;
        CString question;
        // Format takes variable arguments, so the string is cast to a plain pointer explicitly.
        question.Format("确认下单 %s %d 手？", (LPCSTR)m_code, m_quantity);
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        EndDialog(IDOK);
    }
    afx_msg void OnCodeChanged() {
        ++m_codeChanges;
        SetDlgItemText(IDC_NOTE, "代码已修改");
    }
    DECLARE_MESSAGE_MAP()
};

// Routes the edit control's change notification to OnCodeChanged, which is not virtual and would
// otherwise not be called.
BEGIN_MESSAGE_MAP(COrderDlg, CDialogEx)
    ON_EN_CHANGE(IDC_CODE, &COrderDlg::OnCodeChanged)
END_MESSAGE_MAP()

std::string FocusText() { return yavgui::TextOf(::GetFocus()); }

}  // namespace

TEST(DialogGui, ModalOrderDialogFillsReadsAndValidatesThroughDdx) {
    // Set up before the dialog opens, because every OK below raises a message box that needs an
    // answer.
    yavgui::MessageBoxAnswerer boxes;
    boxes.PhotographAs("order_box");
    COrderDlg dlg;
    bool stayedOpenAfterBadInput = true;
    std::string focusAfterBadQuantity;
    std::string screenshot;
    // The lambda plays the user while the modal loop runs; the members are checked after the
    // window is gone.
    INT_PTR r = yavgui::RunModal(dlg, [&](CDialog& d) {
        // Members reached the controls.
        EXPECT_EQ(yavgui::TextOf(d.GetSafeHwnd()), "委托下单");
        EXPECT_EQ(yavgui::TextOf(d, IDC_CODE), "AG0001");
        EXPECT_EQ(yavgui::TextOf(d, IDC_PRICE), "5123.5");
        EXPECT_EQ(yavgui::TextOf(d, IDC_QUANTITY), "10");
        EXPECT_EQ(yavgui::TextOf(d, IDC_SIDE), "买入");
        EXPECT_EQ(yavgui::CheckOf(d, IDC_CLOSE_TODAY), BST_UNCHECKED);
        EXPECT_EQ(yavgui::CheckOf(d, IDC_BUY), BST_CHECKED);

        // Bad input: each OK shows the check's text and keeps the dialog open.
        yavgui::SetText(d, IDC_QUANTITY, "abc");
        yavgui::Click(d, IDOK);
        // Kept for the check after the loop, where the text identifies the control that had the
        // focus.
        focusAfterBadQuantity = FocusText();
        // Zero parses as an integer but lies below the minimum of 1, so the second message comes
        // from the range check.
        yavgui::SetText(d, IDC_QUANTITY, "0");
        yavgui::Click(d, IDOK);
        yavgui::SetText(d, IDC_QUANTITY, "20");
        yavgui::SetText(d, IDC_CODE, "白银T+D"); // 7 bytes in GBK
        yavgui::Click(d, IDOK);
        stayedOpenAfterBadInput = ::IsWindowVisible(d.GetSafeHwnd()) != FALSE;

        // Two characters of two bytes plus two letters make exactly 6, the longest code allowed.
        yavgui::SetText(d, IDC_CODE, "白银TD");
        yavgui::SelectCombo(d, IDC_SIDE, 1);
        yavgui::Click(d, IDC_CLOSE_TODAY);
        yavgui::Click(d, IDC_SELL);
        screenshot = yavgui::SaveScreenshot(d, "order_dialog");
        // The answer is queued first, since the box appears while the click is being handled.
        boxes.Queue(IDNO); // the confirmation is declined once: still open
        yavgui::Click(d, IDOK);
        EXPECT_TRUE(::IsWindowVisible(d.GetSafeHwnd()));
        boxes.Queue(IDYES);
        yavgui::Click(d, IDOK);
    });

    EXPECT_EQ(r, IDOK);
    EXPECT_TRUE(stayedOpenAfterBadInput);
    EXPECT_EQ(focusAfterBadQuantity, "abc"); // the failing control gets the focus back
    EXPECT_FALSE(screenshot.empty());
    EXPECT_STREQ(dlg.m_code, "白银TD");
    EXPECT_EQ(dlg.m_quantity, 20);
    EXPECT_DOUBLE_EQ(dlg.m_price, 5123.5);
    EXPECT_EQ(dlg.m_side, 1);
    EXPECT_EQ(dlg.m_closeToday, 1);
    EXPECT_EQ(dlg.m_direction, 1);
    // Only a lower bound: the test sets the code twice, and the initial fill may also notify.
    EXPECT_GE(dlg.m_codeChanges, 2);
    EXPECT_EQ(dlg.m_hWnd, nullptr); // destroyed and unbound after DoModal

    // Three rejected inputs, one declined and one accepted confirmation. The ASSERT also guards
    // the indexing below.
    ASSERT_EQ(boxes.Boxes().size(), 5u);
    EXPECT_EQ(boxes.Boxes()[0].text, "请输入一个整数。");
    EXPECT_EQ(boxes.Boxes()[1].text, "请输入 1 到 1000 之间的整数。");
    EXPECT_EQ(boxes.Boxes()[2].text, "输入的内容不能超过 6 个字符。");
    EXPECT_EQ(boxes.Boxes()[3].text, "确认下单 白银TD 20 手？");
    EXPECT_EQ(boxes.Boxes()[3].pressed, IDNO);
    EXPECT_EQ(boxes.Boxes()[4].pressed, IDYES);
    EXPECT_EQ(boxes.Boxes()[4].caption, AfxGetAppName());
}

TEST(DialogGui, EscapeCancelsThroughTheModalLoopAndKeepsMembers) {
    yavgui::MessageBoxAnswerer boxes;
    COrderDlg dlg;
    INT_PTR r = yavgui::RunModal(dlg, [&](CDialog& d) {
        yavgui::SetText(d, IDC_QUANTITY, "999");
        // Escape ends the dialog without an exchange, so the typed 999 never reaches m_quantity
        // and no check complains.
        yavgui::PressKey(yavgui::Item(d, IDC_QUANTITY), VK_ESCAPE);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(dlg.m_quantity, 10);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(DialogGui, ModelessDialogExchangesNumbersAndRejectsMalformedOnes) {
    yavgui::MessageBoxAnswerer boxes;
    COrderDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ORDER));
    dlg.ShowWindow(SW_SHOW);
    struct Case {
        const char* quantity;
        const char* price;
        bool ok;
        int wantQuantity;
        double wantPrice;
    };
    // Rows that must fail leave the wanted values at 0; these are not compared.
    const Case cases[] = {
        {" 42 ", "1e3", true, 42, 1000.0},
        {"-7", "0.25", false, 0, 0},          // parses, but below the allowed minimum
        {"4x", "1", false, 0, 0},             // trailing garbage
        {"", "1", false, 0, 0},               // empty
        {"99999999999", "1", false, 0, 0},    // out of int range
        {"5", "1.5.2", false, 0, 0},          // malformed number
        {"5", "inf", false, 0, 0},            // not a finite price
        {"1000", "-3.5", true, 1000, -3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " / " + c.price);
        // Cleared for each row, so the count below is that row's own: one box on failure, none on
        // success.
        boxes.Clear();
        // Without the reset, a value left by an earlier row could pass for a fresh one.
        dlg.m_quantity = 0;
        dlg.m_price = 0;
        dlg.SetDlgItemText(IDC_QUANTITY, c.quantity);
        dlg.SetDlgItemText(IDC_PRICE, c.price);
        // Called directly rather than through OnOK, so no confirmation box is added to the count.
        BOOL ok = dlg.UpdateData(TRUE);
        EXPECT_EQ(ok != FALSE, c.ok);
        EXPECT_EQ(boxes.Boxes().size(), c.ok ? 0u : 1u);
        if (c.ok) {
            EXPECT_EQ(dlg.m_quantity, c.wantQuantity);
            EXPECT_DOUBLE_EQ(dlg.m_price, c.wantPrice);
        }
    }
    // Saved because m_hWnd is null once the window is destroyed.
    HWND h = dlg.m_hWnd;
    dlg.DestroyWindow();
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST(DialogGui, DialogFontHasGlyphsForTheChineseTexts) {
    COrderDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_ORDER));
    // The dialog keeps ownership of this font, so it is selected and put back but not deleted
    // here.
    HFONT font = (HFONT)dlg.SendMessage(WM_GETFONT);
    ASSERT_NE(font, nullptr);
    HDC dc = ::GetDC(dlg.m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, font);
    const wchar_t text[] = L"\u59d4\u6258\u4e0b\u5355\u5546\u54c1\u4ee3\u7801\u786e\u5b9a"; // 委托下单商品代码确定
    WORD glyphs[16] = {};
    // With this flag a character missing from the font is reported as 0xFFFF. The ten characters
    // fit the array of 16.
    DWORD n = ::GetGlyphIndicesW(dc, text, (int)wcslen(text), glyphs, GGI_MARK_NONEXISTING_GLYPHS);
    ::SelectObject(dc, old);
    ::ReleaseDC(dlg.m_hWnd, dc);
    ASSERT_EQ(n, wcslen(text));
    for (DWORD i = 0; i < n; ++i) EXPECT_NE(glyphs[i], 0xFFFF) << "no glyph for character " << i;
    dlg.DestroyWindow();
}

TEST(DialogGui, StringResourceComesBackInGbk) {
    CString s;
    ASSERT_TRUE(AfxLoadString(IDS_GREETING, s));
    // The comparison is by bytes, so the loaded text must be in the same encoding as the literal.
    EXPECT_STREQ(s, "欢迎使用");
    EXPECT_FALSE(AfxLoadString(4242, s));
}
