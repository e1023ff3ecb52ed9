/*
 * Checks how the context reads yav.ini when it is constructed and how its Save methods write it
 * back. Each test puts a file, or none, in its own folder, builds a CPublic on that folder and
 * looks at the public members or the file's text. Message boxes go to a recorder that keeps their
 * ids, so a test can also tell whether the user would have been told of a problem.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "clientpublic.h"
#include "core_test_files.h"
#include "fake_trade.h"

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeLibraries::Get().Reset();
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The recorder captures this fixture, so it must not be called once the fixture is gone.
        SetPublicTextBoxRecorder([this](int id, unsigned, const char*) { boxIds.push_back(id); });
    }
    void TearDown() override {
        SilenceCoreBoxes();
        RemoveFolder(folder);
    }
    std::string folder;
    std::vector<int> boxIds;
};

// Each case pairs a file's text with a check of the context built from it. Values out of bounds
// fall back to the default instead of being clamped: a height of 5 reads as 300 and a ratio of
// 6000 as 650.
TEST_F(SettingsTest, ReadsEachKeyWithItsDefaultAndBound) {
    struct Case {
        const char* file;
        std::function<void(const CPublic&)> check;
    } cases[] = {
        {"[DEFAULT]\r\nPRICEHIGHT=5\r\nTRENDCHARTRATIO=700\r\n",
         [](const CPublic& c) {
             EXPECT_EQ(c.m_priceHeight, 300);
             EXPECT_EQ(c.m_trendChartRatio, 700);
         }},
        {"[DEFAULT]\r\nTRENDCHARTRATIO=6000\r\nPRICEHIGHT=2000\r\n",
         [](const CPublic& c) {
             EXPECT_EQ(c.m_trendChartRatio, 650);
             EXPECT_EQ(c.m_priceHeight, 2000);
         }},
        {"[BALANCE]\r\nSERVERNUM=250\r\nSERVERNAME1=a\r\nSERVERIP1=h\r\nSERVERPORT1=7\r\n",
         [](const CPublic& c) {
             // The count of 250 is capped at 100. The assertion has to stop the check here,
             // because the next lines index the last entry.
             ASSERT_EQ(c.m_servers.size(), 100u);
             EXPECT_EQ(c.m_servers[99].name, "a");  // every later server repeats server 1
             EXPECT_EQ(c.m_servers[99].port, 7);
         }},
        {"[BALANCE]\r\nSERVERNUM=2\r\nDEFAULTSERVER=1\r\nSERVERNAME1=主站\r\nSERVERIP1=10.0.0.1\r\nSERVERPORT1=9000\r\n"
         "SERVERTYPE1=3\r\nSERVERIP2=10.0.0.2\r\nSERVERPORT2=9001\r\n",
         [](const CPublic& c) {
             ASSERT_EQ(c.m_servers.size(), 2u);
             // Server 2 has no name or type of its own, so it keeps those of server 1, while its
             // address and port are replaced.
             EXPECT_EQ(c.m_servers[1].name, "主站");
             EXPECT_EQ(c.m_servers[1].address, "10.0.0.2");
             EXPECT_EQ(c.m_servers[1].port, 9001);
             EXPECT_EQ(c.m_servers[1].type, 3);
             EXPECT_EQ(c.m_chosenServer, 1);
         }},
        // Keys without a default read as 0 when absent.
        {"[SYSTEM]\r\nSYSTEMTITLE=t\r\n",
         [](const CPublic& c) {
             EXPECT_TRUE(c.m_servers.empty());
             EXPECT_EQ(c.m_chosenServer, -1);
             EXPECT_EQ(c.m_savePwd, 0);
             EXPECT_EQ(c.m_updatePort, 0);
             EXPECT_EQ(c.m_supportCfca, 0);
             EXPECT_EQ(c.m_showMinuteData, 0);
             EXPECT_EQ(c.m_toolbarFontColor, 0xFFF5F5F5u);
             EXPECT_EQ(c.m_updateTimeout, 20000);
             EXPECT_EQ(c.m_skinType, 1);
             EXPECT_EQ(c.m_dpUntrade, 1);
             EXPECT_EQ(c.m_customUser, nullptr);
             EXPECT_EQ(c.GetHotKeyUrl(0x77), "");
         }},
        {"[SYSTEM]\r\nMAINVIEWMODE=1\r\nLOGINMODE=1\r\nSHOWWARNINFO=1\r\n[USERINFO]\r\nUserID=  u1  \r\nUserPwd=abc\r\n"
         "SavePwd=1\r\n[TOPTOOLBAR]\r\nFONTCOLOR=255 0 0 0\r\n[URL]\r\nF8ZYQ=http://f8\r\n[CUSTOM]\r\nCustomType=1\r\n"
         "CustomMenuText=m\r\nCustomTips=tip\r\n",
         [](const CPublic& c) {
             EXPECT_EQ(c.m_mainViewMode, 1);
             EXPECT_EQ(c.m_formViewMode, 0);
             EXPECT_EQ(c.m_loginMode, 1);
             // The blanks around the id in the file are trimmed.
             EXPECT_EQ(c.m_userId, "u1");
             EXPECT_EQ(c.m_digest, "abc");
             // The first of the four numbers is the top byte, so 255 0 0 0 reads as 0xFF000000.
             EXPECT_EQ(c.m_toolbarFontColor, 0xFF000000u);
             EXPECT_EQ(c.GetHotKeyUrl(0x77), "http://f8");
             ASSERT_NE(c.m_customUser, nullptr);
             // The cast is unchecked and holds only because CustomType=1 makes this class; type 2
             // makes no object at all.
             EXPECT_EQ(static_cast<CCustomUser_Type1*>(c.m_customUser)->m_tips, "tip");
         }},
        {"[CUSTOM]\r\nCustomType=2\r\n", [](const CPublic& c) { EXPECT_EQ(c.m_customUser, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The constructor does the reading, so the file has to be in place first. Every case
        // overwrites the same file. A failed ASSERT in a check returns only from that lambda, and
        // the later cases still run.
        WriteFile(folder + "yav.ini", c.file);
        CPublic ctx(folder.c_str(), FakeLoader());
        c.check(ctx);
    }
    EXPECT_TRUE(boxIds.empty());
}

TEST_F(SettingsTest, MissingFileKeepsTheDefaultsAndSaysSo) {
    CPublic ctx(folder.c_str(), FakeLoader());
    // 10004 comes once from the constructor; the save below adds a second one.
    EXPECT_EQ(boxIds, std::vector<int>{10004});
    EXPECT_EQ(ctx.m_updateTimeout, 20000);
    EXPECT_EQ(ctx.m_priceHeight, 300);
    EXPECT_EQ(ctx.m_trendChartRatio, 650);
    EXPECT_EQ(ctx.m_skinType, 1);
    EXPECT_EQ(ctx.m_chosenServer, -1);
    // A writer without a file keeps what it keeps before opening, and writes nothing.
    ctx.SaveLoginInfo("u", "d", 0, 1, 0);
    EXPECT_EQ(ctx.m_userId, "u");
    EXPECT_FALSE(FileExists(folder + "yav.ini"));
    EXPECT_EQ(boxIds, (std::vector<int>{10004, 10004}));
}

// Runs the writers over a small existing file and compares the whole text. Keys already present
// are replaced where they stand, new keys go to the end of their section, and new sections to the
// end of the file.
TEST_F(SettingsTest, WritersProduceTheExpectedFile) {
    WriteFile(folder + "yav.ini", "[USERINFO]\r\nUserID=old\r\n[DEFAULT]\r\nSKINTYPE=1\r\n");
    CPublic ctx(folder.c_str(), FakeLoader());
    // No call below takes this value, yet it has to come out as DEFAULTSERVER=2.
    ctx.m_chosenServer = 2;
    ctx.SaveLoginInfo(" acct ", "0123456789012345678901234567890123456789", 1, 1, 0);
    ctx.SaveSkinType(0);
    // A negative skin type is ignored, so the 0 saved just before stays both in the context and in
    // the file.
    ctx.SaveSkinType(-1);
    ctx.SavePriceHeight(0);
    ctx.SavePriceHeight(420);
    ctx.SaveTrendChartRatio(700);
    ctx.SaveQuoteColumnWidth(3, 88);
    // Column 3 gives the key QUOTELSTITEMW3; a negative column must add no key.
    ctx.SaveQuoteColumnWidth(-1, 88);
    EXPECT_EQ(ctx.m_userId, "acct");
    EXPECT_EQ(ctx.m_skinType, 0);
    EXPECT_EQ(ReadFile(folder + "yav.ini"),
              "[USERINFO]\r\nUserID=acct\r\nSavePwd=1\r\nSaveAccount=1\r\nUseCFCA=0\r\n"
              "UserPwd=0123456789012345678901234567890123456789\r\n"
              "[DEFAULT]\r\nSKINTYPE=0\r\nPRICEHIGHT=420\r\nTRENDCHARTRATIO=700\r\n"
              "[BALANCE]\r\nDEFAULTSERVER=2\r\n[OTHER]\r\nQUOTELSTITEMW3=88\r\n");
    // Not remembering the account empties the saved id but keeps it in the context.
    ctx.SaveLoginInfo("acct", "", 0, 0, 0);
    // The new digest reaches the context, but the password is not being remembered, so the file
    // must not receive it. The second context below reads the file again to prove that.
    ctx.OnPasswordChanged("ffff");
    EXPECT_EQ(ctx.m_userId, "acct");
    EXPECT_EQ(ctx.m_digest, "ffff");
    CPublic again(folder.c_str(), FakeLoader());
    EXPECT_EQ(again.m_userId, "");
    EXPECT_EQ(again.m_digest, "");
    EXPECT_EQ(again.m_savePwd, 0);
}

}  // namespace
