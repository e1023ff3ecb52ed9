// The main client window under Wine with Trade's exports as recording fakes: what its tests
// share (the context, the recording Trade, the host boxes and the opened addresses).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clientcommon.h"
#include "clientpublic.h"
#include "dlgmainclient.h"
#include "recording_trade.h"
#include "ui_gui_support.h"
#include "yav_gui_test.h"

inline std::vector<std::string> g_hostBoxes, g_urls;

class MainClientGuiTest : public ::testing::Test {
protected:
    void SetUp() override {
        boxes.reset(new yavgui::MessageBoxAnswerer);  // any box of the context is answered
        EnsureGdiplus();
        ctx = CPublic::Instance();
        saved = ctx->m_trade;
        savedShowMall = ctx->m_isShowMall;
        savedFundPos = ctx->m_fundPos;
        savedSizes[0] = ctx->m_priceHeight;
        savedSizes[1] = ctx->m_trendChartRatio;
        savedSizes[2] = ctx->m_mainViewMode;
        savedSkin = ctx->m_skinType;
        ctx->m_priceHeight = 300;
        ctx->m_trendChartRatio = 650;
        ctx->m_mainViewMode = 0;
        RecordingTrade::Get().Install(ctx->m_trade);
        CClientCommon::Instance()->ApplySkinTheme();  // the skin colours the program paints with
        g_hostBoxes.clear();
        g_urls.clear();
        CDlgMainClient::s_showHostBox = [](CWnd*, const char* text, const char* caption) {
            g_hostBoxes.push_back(std::string(caption) + "|" + text);
        };
        CDlgTradeInfo::s_showBox = [](CWnd*, const char* text) { g_hostBoxes.push_back(text); };
        CDlgTopToolbar::s_openUrl = [](const char* url) { g_urls.push_back(url); };
        ASSERT_TRUE(parent.CreateTopLevel("main client", 1240, 760));
    }
    void TearDown() override {
        delete client;
        if (parent.GetSafeHwnd()) parent.DestroyWindow();
        ctx->m_trade = saved;
        ctx->m_isShowMall = savedShowMall;
        ctx->m_fundPos = savedFundPos;
        ctx->m_priceHeight = savedSizes[0];
        ctx->m_trendChartRatio = savedSizes[1];
        ctx->m_mainViewMode = savedSizes[2];
        if (ctx->m_skinType != savedSkin) UseSkin(savedSkin);
    }
    // The skin the program paints with from now on (0 dark, 1 silver, 2 snow), as if chosen.
    void UseSkin(int type) {
        ctx->m_skinType = type;
        CClientCommon::Instance()->ApplySkinTheme();
    }
    RecordingTrade& rec() { return RecordingTrade::Get(); }
    void Open(int mask = 0x1110) {
        rec().accessMask = mask;
        client = new CDlgMainClient;
        ASSERT_TRUE(client->Create(CDlgMainClient::IDD, &parent));
        client->MoveWindow(0, 0, 1200, 700);
        client->ShowWindow(SW_SHOW);
        yavgui::Pump(100);
    }
    std::vector<std::string> CallsStarting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& c : RecordingTrade::Get().calls)
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }
    std::unique_ptr<yavgui::MessageBoxAnswerer> boxes;
    CPublic* ctx = nullptr;
    STradeApi saved;
    int savedShowMall = 0, savedFundPos = 0, savedSkin = 0;
    int savedSizes[3] = {};  // PRICEHIGHT, TRENDCHARTRATIO, MAINVIEWMODE
    CRecordingParent parent;
    CDlgMainClient* client = nullptr;
};

