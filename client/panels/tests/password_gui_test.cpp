// The password form through its modal loop and the lock page, against recording Trade exports
// whose digest names what was hashed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "changepswdform.h"
#include "clientpublic.h"
#include "dlglockmain.h"
#include "framelogic.h"
#include "inifile.h"
#include "languagetable.h"
#include "recording_trade.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

namespace {

// Texts of the boxes from the form and the lock page, in the order shown. It is global because the
// hooks that fill it capture nothing.
std::vector<std::string> g_boxes;

// Both tests work on the process-wide context, so the fixture keeps its Trade table and digest and
// puts them back afterwards. The copy has to be taken before the recording exports are installed
// over the table.
class PasswordGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        boxes.reset(new yavgui::MessageBoxAnswerer);  // any box of the context is answered
        ctx = CPublic::Instance();
        saved = ctx->m_trade;
        savedDigest = ctx->m_digest;
        RecordingTrade::Get().Install(ctx->m_trade);
        g_boxes.clear();
        CChangePswdForm::s_showBox = [](CWnd*, const char* text, const char*, unsigned) { g_boxes.push_back(text); };
        CDlgLockMain::s_showBox = [](CWnd*, const char* text, const char*) { g_boxes.push_back(text); };
    }
    void TearDown() override {
        ctx->m_trade = saved;
        ctx->m_digest = savedDigest;
    }
    std::vector<std::string> Changes() const {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start, so this is a prefix test that skips
        // calls to other exports.
        for (const std::string& c : RecordingTrade::Get().calls)
            if (c.rfind("ChangePassword", 0) == 0) out.push_back(c);
        return out;
    }
    CString SavedPassword() {
        CIniFile ini;
        // The "?" keeps a settings file that did not open apart from a password saved as empty.
        if (!ini.Open(ctx->SettingsPath())) return "?";
        CString value;
        ini.GetString("USERINFO", "UserPwd", value);
        return value;
    }
    void SavePassword(const char* pw) {
        CIniFile ini;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(ini.Open(ctx->SettingsPath()));
        ini.SetString("USERINFO", "UserPwd", pw);
        ini.SetInt("USERINFO", "SavePwd", 1);
    }
    std::unique_ptr<yavgui::MessageBoxAnswerer> boxes;
    CPublic* ctx = nullptr;
    STradeApi saved;
    CString savedDigest;
};

TEST_F(PasswordGuiTest, FormChecksThenSendsEachKind) {
    const CString mainText10039 = CLanguageTable::Instance()->GetText(10039);
    SavePassword("keep");
    CChangePswdForm form;
    // The lambda drives the dialog from inside its modal loop, and r is the result the loop ended
    // with.
    INT_PTR r = yavgui::RunModal(form, [&](CDialog& d) {
        yavgui::SaveScreenshot(d, "password_form");
        // Fund password: the edits refuse letters; five digits or pasted letters get the fixed text.
        yavgui::SelectCombo(d, CChangePswdForm::IDC_TYPE, 2);
        EXPECT_NE(::GetWindowLongA(yavgui::Item(d, CChangePswdForm::IDC_NEW), GWL_STYLE) & ES_NUMBER, 0);
        EXPECT_EQ(yavgui::TextOf(d, CChangePswdForm::IDC_CURRENT_LABEL).rfind("当前", 0), 0u);
        yavgui::SetText(d, CChangePswdForm::IDC_CURRENT, "old");
        // Five digits fail on length, while "12a456" has the right length and fails on its letter.
        // ES_NUMBER restricts typing only, so text set by the program gets past it and the form
        // has to check for itself.
        yavgui::SetText(d, CChangePswdForm::IDC_NEW, "12345");
        yavgui::SetText(d, CChangePswdForm::IDC_REPEAT, "12345");
        yavgui::Click(d, CChangePswdForm::IDC_CONFIRM);
        yavgui::SetText(d, CChangePswdForm::IDC_NEW, "12a456");
        yavgui::SetText(d, CChangePswdForm::IDC_REPEAT, "12a456");
        yavgui::Click(d, CChangePswdForm::IDC_CONFIRM);
        // Link down: nothing sent, the form stays.
        RecordingTrade::Get().changeSent = false;
        // The spaces sit on opposite sides, so the two entries agree only once both are trimmed to
        // 123456.
        yavgui::SetText(d, CChangePswdForm::IDC_NEW, " 123456");
        yavgui::SetText(d, CChangePswdForm::IDC_REPEAT, "123456 ");
        yavgui::Click(d, CChangePswdForm::IDC_CONFIRM);
        EXPECT_TRUE(d.IsWindowVisible());
        RecordingTrade::Get().changeSent = true;
        // The edits are not filled again after these type changes, so the last click also shows
        // that their text survives the switch.
        yavgui::SelectCombo(d, CChangePswdForm::IDC_TYPE, 0);
        EXPECT_EQ(::GetWindowLongA(yavgui::Item(d, CChangePswdForm::IDC_NEW), GWL_STYLE) & ES_NUMBER, 0);
        yavgui::SelectCombo(d, CChangePswdForm::IDC_TYPE, 2);
        yavgui::Click(d, CChangePswdForm::IDC_CONFIRM);  // sends kind 3 and closes
    });
    EXPECT_EQ(r, IDOK);
    ASSERT_EQ(g_boxes.size(), 3u);
    EXPECT_EQ(g_boxes[0], "资金密码必须是6位的数字.");
    EXPECT_EQ(g_boxes[1], "资金密码必须是6位的数字.");
    EXPECT_EQ(g_boxes[2], static_cast<const char*>(CLanguageTable::Instance()->GetText(10008)));
    // Two equal entries: the fake records the attempt it reports as not sent as well as the one
    // that succeeds. Choice 2 in the combo goes out as kind 3.
    EXPECT_EQ(Changes(), (std::vector<std::string>{"ChangePassword 3 h(old) h(123456)", "ChangePassword 3 h(old) h(123456)"}));
    EXPECT_EQ(SavedPassword(), CString("keep")) << "a fund password change leaves yav.ini alone";

    // Type 0: too short first, then a trade password change that forgets the saved one.
    g_boxes.clear();
    // Drops the fund password calls, so the list compared below holds those of the second form
    // alone.
    RecordingTrade::Get().calls.clear();
    CChangePswdForm trade;
    r = yavgui::RunModal(trade, [&](CDialog& d) {
        yavgui::SetText(d, CChangePswdForm::IDC_CURRENT, "old");
        yavgui::SetText(d, CChangePswdForm::IDC_NEW, "abcde");
        yavgui::SetText(d, CChangePswdForm::IDC_REPEAT, "abcde");
        yavgui::Click(d, CChangePswdForm::IDC_CONFIRM);
        yavgui::SetText(d, CChangePswdForm::IDC_NEW, "abcdef");
        // Now the length is enough but the entries differ in the last letter. The new password
        // stays in its edit, so correcting the repeat is all the third click needs.
        yavgui::SetText(d, CChangePswdForm::IDC_REPEAT, "abcdeg");
        yavgui::Click(d, CChangePswdForm::IDC_CONFIRM);
        yavgui::SetText(d, CChangePswdForm::IDC_REPEAT, "abcdef");
        yavgui::Click(d, CChangePswdForm::IDC_CONFIRM);
    });
    EXPECT_EQ(r, IDOK);
    ASSERT_EQ(g_boxes.size(), 2u);
    EXPECT_EQ(g_boxes[0], static_cast<const char*>(mainText10039));
    EXPECT_EQ(g_boxes[1], static_cast<const char*>(CLanguageTable::Instance()->GetText(10002)));
    EXPECT_EQ(Changes(), std::vector<std::string>{"ChangePassword 0 h(old) h(abcdef)"});
    // The file still held "keep" after the first form, so an empty value here must come from the
    // trade password change.
    EXPECT_EQ(SavedPassword(), CString(""));
    // The context's digest follows the new password, which is why the fixture restores it.
    EXPECT_EQ(ctx->m_digest, CString("h(abcdef)"));
}

TEST_F(PasswordGuiTest, LockPageWrongThenRightPasswordAndEscape) {
    struct CView : CRecordingParent {} view;
    ASSERT_TRUE(view.CreateTopLevel("view", 600, 400));
    CDlgLockMain page;
    ASSERT_TRUE(page.Create(CDlgLockMain::IDD, &view));
    page.MoveWindow(0, 0, 600, 400);
    page.ShowWindow(SW_SHOW);
    // The fake holds the accepted password in hashed form, so the page has to hash its input
    // before comparing.
    RecordingTrade::Get().tradePassword = "h(secret)";
    yavgui::Pump(50);
    CRect label;
    ::GetWindowRect(yavgui::Item(page, CDlgLockMain::IDC_LABEL), &label);
    page.ScreenToClient(&label);
    EXPECT_EQ(label, CRect(157, 189, 237, 211));
    yavgui::SaveScreenshot(page, "lock_screen");

    HWND edit = yavgui::Item(page, CDlgLockMain::IDC_PASSWORD);
    yavgui::PressKey(edit, VK_RETURN);  // empty
    yavgui::SetText(page, CDlgLockMain::IDC_PASSWORD, "wrong");
    yavgui::Click(page, CDlgLockMain::IDC_UNLOCK);
    // A wrong password is wiped from the edit, so the next try starts empty.
    EXPECT_EQ(yavgui::TextOf(edit), "");
    // The trailing space must be trimmed before hashing, or the digest would not equal h(secret).
    yavgui::SetText(page, CDlgLockMain::IDC_PASSWORD, "secret ");
    // Escape normally cancels a dialog. It is pressed with the right password already entered, to
    // show that it neither closes the page nor unlocks it.
    yavgui::PressKey(edit, VK_ESCAPE);
    EXPECT_TRUE(::IsWindow(page.GetSafeHwnd()));
    EXPECT_TRUE(view.Of(WM_LOCK_SCREEN).empty());
    yavgui::PressKey(edit, VK_RETURN);
    yavgui::Pump(50);
    // One box for the empty entry and one for the wrong one; Escape and the right password add
    // none.
    EXPECT_EQ(g_boxes, (std::vector<std::string>{"请输入的交易密码！", "您输入的密码错误！"}));
    // ASSERT stops the test here if no message came, before the next line indexes the first one.
    ASSERT_EQ(view.Of(WM_LOCK_SCREEN).size(), 1u);
    EXPECT_EQ(view.Of(WM_LOCK_SCREEN)[0].wParam, 0u);
    page.DestroyWindow();
    view.DestroyWindow();
}

}  // namespace
