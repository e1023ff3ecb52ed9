// A dialog from a resource template taking its texts and its menu from a language file, the
// way the program's forms do in OnInitDialog, driven through data exchange and a message box.
#include "afxwin.h"
#include "core_test_files.h"
#include "language_dialog_resource.h"
#include "languagetable.h"
#include "programfolder.h"
#include "yav_gui_test.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Looked up in the MAIN section; an id without a line there would give a box with no text.
const int kMismatchText = 20050;

class CDlgChangePassword : public CDialogEx {
public:
    // Only a reference to the table is kept, so the table must outlive the dialog.
    CDlgChangePassword(const CLanguageTable& texts, CWnd* parent = nullptr)
        : CDialogEx(IDD_CHANGE_PASSWORD, parent), m_texts(texts) {}
    CString m_old;
    CString m_new;
    CString m_confirm;
    // Zero-based position in the combo box, in the order OnInitDialog adds the strings: 0 is text
    // 10017, 1 is 10019, 2 is 10037.
    int m_type = 0;

protected:
    // Serves both directions: UpdateData(FALSE) fills the controls from the members,
    // UpdateData(TRUE) reads them back.
    void DoDataExchange(CDataExchange* pDX) override {
        CDialogEx::DoDataExchange(pDX);
        DDX_Text(pDX, IDC_OLD, m_old);
        DDX_Text(pDX, IDC_NEW, m_new);
        DDX_Text(pDX, IDC_CONFIRM, m_confirm);
        DDX_CBIndex(pDX, IDC_TYPE, m_type);
    }
    BOOL OnInitDialog() override {
        // The strings must be in the combo before the base call below, because that call runs the
        // data exchange and selects entry m_type. With an empty list there would be nothing to
        // select, and an initial 1 would not show.
        for (int id : {10017, 10019, 10037}) SendDlgItemMessage(IDC_TYPE, CB_ADDSTRING, 0, (LPARAM)(LPCSTR)m_texts.GetText(id));
        BOOL r = CDialogEx::OnInitDialog();
        m_texts.ApplyDialogTexts(IDD_CHANGE_PASSWORD, this);
        m_texts.ApplyMenuTexts(0, GetMenu());
        return r;
    }
    afx_msg void OnChange() {
        // A failed exchange leaves the dialog open. After a good one the members hold the typed
        // values, so the comparison below works on them and not on the controls.
        if (!UpdateData(TRUE)) return;
        if (m_new != m_confirm) {
            AfxMessageBox(m_texts.GetText(kMismatchText), MB_OK | MB_ICONWARNING);
            // On a mismatch the focus goes back to the second entry and the dialog stays open for
            // another try.
            GetDlgItem(IDC_CONFIRM)->SetFocus();
            return;
        }
        // The members were filled above, so the dialog can end directly without a second exchange.
        EndDialog(IDOK);
    }
    DECLARE_MESSAGE_MAP()

private:
    const CLanguageTable& m_texts;
};

// The button's id is 1096 and not IDOK, so without this entry a click would reach no handler.
BEGIN_MESSAGE_MAP(CDlgChangePassword, CDialogEx)
    ON_BN_CLICKED(IDC_CHANGE, &CDlgChangePassword::OnChange)
END_MESSAGE_MAP()

std::string MenuText(CMenu* menu, UINT item, UINT flags) {
    // The flags decide how item is read: as a command id or as a zero-based position.
    CString s;
    menu->GetMenuString(item, s, flags);
    return std::string(s);
}

}  // namespace

TEST(LanguageDialogGui, PasswordFormTakesFileTextsExchangesDataAndWarnsOnMismatch) {
    std::string folder = TestFolder("language_dialog");
    // No text for MENU 10012: its command leaves the menu. The DDX fallbacks of the template
    // are English, so any Chinese seen below came from the file.
    WriteFile(CLanguageTable::FilePath(folder.c_str()).GetString(),
              "[MAIN]\n1=确定\n2=取消\n152=修改密码\n1011=原密码\n1012=新密码\n1013=确认新密码\n1014=密码类型\n"
              "10017=交易密码\n10019=资金密码\n10037=电话密码\n20002=历史走势\n20050=两次输入的新密码不一致\n"
              "\n[MENU]\n10071=刷新\n10013=周期\n10014=指标\n10015=画线\n10016=直线\n10021=日线\n10097=保留\n");
    // Load takes no path and looks in the program folder, so that folder has to be switched before
    // the table loads.
    ProgramFolderForTest programFolder(folder);
    CLanguageTable table;
    ASSERT_EQ(table.Load(), 1);

    // Must exist before a box can open: AfxMessageBox is modal, and the click that raises it
    // returns only once the box is answered.
    yavgui::MessageBoxAnswerer boxes;
    boxes.PhotographAs("language_dialog_box");
    CDlgChangePassword dlg(table);
    dlg.m_old = "old123";
    dlg.m_type = 1;
    bool openAfterMismatch = false;
    std::string shot;
    // The callback works on the open dialog, after OnInitDialog. The value returned is the one
    // given to EndDialog.
    INT_PTR r = yavgui::RunModal(dlg, [&](CDialog& d) {
        EXPECT_EQ(yavgui::TextOf(d.GetSafeHwnd()), "修改密码");
        EXPECT_EQ(yavgui::TextOf(d, IDC_OLD_LABEL), "原密码");
        EXPECT_EQ(yavgui::TextOf(d, IDC_CONFIRM_LABEL), "确认新密码");
        EXPECT_EQ(yavgui::TextOf(d, IDC_TYPE_LABEL), "密码类型");
        EXPECT_EQ(yavgui::TextOf(d, IDC_CHANGE), "确定");
        EXPECT_EQ(yavgui::TextOf(d, IDCANCEL), "取消");
        // Members reached the controls.
        EXPECT_EQ(yavgui::TextOf(d, IDC_OLD), "old123");
        EXPECT_EQ(yavgui::TextOf(d, IDC_TYPE), "资金密码");

        CMenu* menu = d.GetMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(MenuText(menu, ID_REFRESH, MF_BYCOMMAND), "刷新");
        EXPECT_EQ(MenuText(menu, ID_HISTORY, MF_BYCOMMAND), "历史走势");
        EXPECT_EQ(MenuText(menu, 2, MF_BYPOSITION), "周期");
        // The file has no such text, only 10015 with the shorter one; the table supplies this
        // caption itself.
        EXPECT_EQ(MenuText(menu, 4, MF_BYPOSITION), "画线工具");
        EXPECT_EQ(MenuText(menu, ID_DAY, MF_BYCOMMAND), "日线");
        EXPECT_EQ(MenuText(menu, ID_LINE, MF_BYCOMMAND), "直线");
        EXPECT_EQ(MenuText(menu, ID_KEEP_WHEN_SET, MF_BYCOMMAND), "保留");
        // GetMenuState gives -1 for a command that is no longer in the menu.
        EXPECT_EQ(menu->GetMenuState(ID_HIDE_WHEN_EMPTY, MF_BYCOMMAND), static_cast<UINT>(-1));

        yavgui::SetText(d, IDC_NEW, "abc456");
        yavgui::SetText(d, IDC_CONFIRM, "abc457");
        yavgui::SelectCombo(d, IDC_TYPE, 2);
        yavgui::Click(d, IDC_CHANGE);
        // Read here because the second click closes the dialog and destroys its window.
        openAfterMismatch = ::IsWindow(d.GetSafeHwnd()) && ::IsWindowVisible(d.GetSafeHwnd());

        // Only the confirmation changes. The new password and combo choice 2 must survive the
        // failed attempt to reach the members at the end.
        yavgui::SetText(d, IDC_CONFIRM, "abc456");
        shot = yavgui::SaveScreenshot(d, "language_dialog");
        yavgui::Click(d, IDC_CHANGE);
    });

    EXPECT_EQ(r, IDOK);
    EXPECT_TRUE(openAfterMismatch);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "两次输入的新密码不一致");
    // Controls came back into the members.
    EXPECT_EQ(std::string(dlg.m_old), "old123");
    EXPECT_EQ(std::string(dlg.m_new), "abc456");
    EXPECT_EQ(std::string(dlg.m_confirm), "abc456");
    EXPECT_EQ(dlg.m_type, 2);
    EXPECT_FALSE(shot.empty());
    RemoveFolder(folder);
}

TEST(LanguageDialogGui, MissingLanguageFileIsReportedInAMessageBox) {
    std::string folder = TestFolder("language_dialog_missing");
    ProgramFolderForTest programFolder(folder);
    yavgui::MessageBoxAnswerer boxes;
    CLanguageTable table;
    // No notifier is set in this test, so the failure goes to a real message box, which the
    // answerer above closes.
    EXPECT_EQ(table.Load(), 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Open Languager data failed");
    EXPECT_EQ(boxes.Boxes()[0].pressed, IDOK);
    RemoveFolder(folder);
}

TEST(LanguageDialogGui, NullFrameworkObjectsAreLeftAlone) {
    CLanguageTable table;
    table.ApplyDialogTexts(152, static_cast<CWnd*>(nullptr));
    table.ApplyMenuTexts(0, static_cast<CMenu*>(nullptr));
    // An object without a window handle, a different case from a null pointer. Nothing is expected
    // here beyond the calls returning.
    CWnd unattached;
    table.ApplyDialogTexts(152, &unattached);
    CMenu empty;
    table.ApplyMenuTexts(0, &empty);
}
