// Trade's application object: initialised inside the library's load (program folder, GDI+ and
// COM, the trading options, the language texts, the certificate selector), ended inside its
// unload (the session and the host attributes go; the text table lives on). It also keeps the
// one link to the trade servers and the panels the exports create.
#pragma once
#include "afxwin.h"

#include <string>

#include "tradelink.h"
#include "tradestartup.h"

class ITradePanel;

class CTradeApp : public CWinApp {
public:
    CTradeApp();
    BOOL InitInstance() override;
    int ExitInstance() override;

    // Folder of the running program (not of this library), without the trailing separator.
    const std::string& ProgramFolder() const { return m_programFolder; }
    const trade::STradeOptions& Options() const { return m_options; }

    // The link control, created on first use; its connection thread exists between
    // Link2Server and UnLink.
    trade::CTradeLinkControl& Link();
    bool HasConnection() const { return m_link && m_link->Comm(); }
    trade::SLinkState LinkState() const;

    ITradePanel* m_panels[trade::TRADE_PANEL_COUNT] = {};
    ITradePanel* m_dialogPanel = nullptr;
    HWND m_panel0Parent = nullptr;
    trade::CPanelRouter m_router;

private:
    std::string m_programFolder;
    trade::STradeOptions m_options;
    ULONG_PTR m_gdiplusToken = 0;
    trade::CTradeLinkControl* m_link = nullptr;
};

CTradeApp& GetTradeApp();
