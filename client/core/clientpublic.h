// CPublic: the main program's process context. It holds the program folder, every value of
// yav.ini, the symbol table of the quote server's code list, the quote request serial, Link's
// data source, the server lists of the login, the window registry through which quote
// packets reach the windows that show them, and the tables of the two libraries bound at run
// time. It builds the quote requests of the login and wraps the calls that start both links.
// User-interface thread only.
#pragma once
#include <deque>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "afx.h"
#include "chartpaneaccess.h"
#include "clientdatasource.h"
#include "graphoroapi.h"
#include "tradeapi.h"
#include "yav_msg.h"

#pragma pack(push, 1)
struct SSymbolInfo {
    char code[11];  // NUL-terminated
    int8_t decimals;
    char name[20];
    char tradable;  // '1' tradable, '0' not
    int32_t firstMinute;
    int32_t dayLength;  // seconds
};
#pragma pack(pop)
static_assert(sizeof(SSymbolInfo) == 41, "a code-list record is 41 bytes");

const int kSymbolKeyBytes = 12;  // code and decimals

struct SServerEntry {
    CString name;
    CString address;
    int port = 0;
    int type = 0;
};

struct SQuoteServerSlot {
    CString quoteHost;
    CString tradeHost;
    int quotePort = 0;
    int tradePort = 0;
};

struct SWndRegEntry {
    int kind;
    yavos::WindowHandle wnd;
};

enum WNDGROUP { WNDGROUP_QUOTES = 1, WNDGROUP_LOOKUP = 2 };
enum WNDKIND {
    WNDKIND_PRICEINFO_PANE = 1,
    WNDKIND_PRICELIST_PANE = 2,
    WNDKIND_STOCKVIEW = 3,
    WNDKIND_TRADEWND = 4,
    WNDKIND_PRICELIST = 6,
    WNDKIND_PRICEINFO = 7,
    WNDKIND_TRADEINFO_METALS = 8,
    WNDKIND_TRADEINFO_SPOT = 9,
    WNDKIND_TRENDCHART = 10,
    WNDKIND_MAINCLIENT = 11,
    WNDKIND_TRENDCHART_D = 13
};

const unsigned WM_QUOTE_PACKET = 1025;
const unsigned WM_SHOW_SYMBOL = 1026;
const unsigned WM_TRADE_EVENT = 1030;
const unsigned WM_AFTER_STARTUP = 1034;
const unsigned WM_RELAYOUT_MAIN = 1250;
const unsigned WM_STATUS_LINK = 1579;
const unsigned WM_ACCOUNT_SUMMARY = 6024;

// Quote requests of the login and start-up sequence.
const int kQuoteLoginBytes = 113;
const int kQuoteLoginUserBytes = 84;
// The user id field holds at most 83 bytes and a terminator; a longer id is cut at a whole
// GBK character.
void BuildQuoteLogin(uint16_t serial, const char* userId, char out[kQuoteLoginBytes]);
void BuildQuoteHeader(uint16_t type, uint16_t serial, uint32_t count, char out[8]);

class CCustomUser {
public:
    virtual ~CCustomUser() {}
    virtual void Reset() { m_enabled = 0; }
    int m_enabled = 0;
};

class CCustomUser_Type1 : public CCustomUser {
public:
    CCustomUser_Type1() { m_enabled = 1; }
    void Reset() override {
        CCustomUser::Reset();
        m_menuText.Empty();
        m_tips.Empty();
    }
    CString m_menuText;
    CString m_tips;
};

class CPublic {
public:
    // The context, built on the first call from the running program's folder.
    static CPublic* Instance();
    // The context when it exists, else null (never builds it).
    static CPublic* Existing();
    static void DestroyInstance();

    // Builds a context for the given folder (ending with a separator): binds both libraries
    // with the loader and reads the settings. Instance() uses the program's folder and the
    // system loader.
    CPublic(LPCTSTR programFolder, const SLibraryLoader& loader);
    virtual ~CPublic();

    // ---- settings (yav.ini)
    CString SettingsPath() const { return m_programFolder + "yav.ini"; }
    void ReadSettings();
    void SaveSkinType(int type);
    void SavePriceHeight(int value);
    void SaveTrendChartRatio(int value);
    void SaveQuoteColumnWidth(int index, int width);
    void SaveLoginInfo(LPCTSTR userId, LPCTSTR digest, int savePwd, int saveAccount, int certificate);
    void OnPasswordChanged(LPCTSTR digest);

    // ---- symbol table
    const SSymbolInfo* FindSymbol(const char* code) const;
    void ClearSymbolTradable(const char* code);
    void LoadSymbolTable(const char* reply, size_t length);
    const SSymbolInfo* GetDefaultSymbol();
    void SelectDefaultSymbol();

    // ---- symbol display (mode 16 time-share, 32 history); key is a 12-byte symbol key
    void ShowSymbolChart(const char* key, int mode);
    // The chart pane in its K-line view with the formula in its selected indicator pane.
    void ShowIndicator(const char* name);
    int QuickOrder(const char* code, int side, int value, double price);
    void OnQuoteListCommand(int command, const char* code);

    // ---- quote requests (each sent with the data source's AskData)
    void SendQuoteLogin();
    void RequestCodeList();
    void RequestQuoteRefresh();
    // Sends one request on the quote link (or the test seam); Link's result.
    int AskData(const char* bytes, unsigned length);

    // ---- server links
    bool GetBalanceServer();
    // Fills the slots from a balance payload: min(5, length / 36) pairs. False (slots empty)
    // when the payload names no pair.
    bool FillServerSlots(const char* payload, size_t length);
    int Link2Server(yavos::WindowHandle notify);
    void LinkQuote(yavos::WindowHandle wnd);
    void GetServerNames(std::vector<CString>& names) const;

    // ---- window registry
    void RegisterWindow(yavos::WindowHandle wnd, int kind, int group);
    yavos::WindowHandle FindWindow(int kind, int group) const;
    void UnregisterWindow(yavos::WindowHandle wnd, int kind, int group = WNDGROUP_QUOTES);
    void BroadcastQuotePacket(const char* packet, size_t length);

    // ---- small services
    CString GetProgramFolder() const { return m_programFolder; }
    CString GetSystemTitle() const { return m_systemTitle; }
    CString GetEducation() const { return m_education; }
    CString GetHowToUse() const { return m_howToUse; }
    CString GetRegistLink() const { return m_registLink; }
    yavos::WindowHandle GetLoginWindow() const;
    CString GetHotKeyUrl(int virtualKey) const;
    struct SUpdateAddress {
        CString host;
        int port = 0;
        CString path;
        int timeoutMs = 0;
    };
    bool GetUpdateAddress(SUpdateAddress& out) const;
    CString ReadVersionText() const;
    int SendStatusLink(uintptr_t wParam, intptr_t lParam) const;
    // A message box of the settings and login: language text id (MAIN) with the window title.
    void ShowTextBox(int textId, unsigned icon, void* owner = nullptr) const;

    // ---- members, in the order the context keeps them
    // A deque: appending keeps every record where it is (others keep pointers into the table).
    std::deque<SSymbolInfo> m_symbols;
    CString m_programFolder;
    uint16_t m_requestSerial = 1;
    int m_chartValue = 0;
    int m_needKeyGhost = 1;
    CString m_systemTitle;
    CString m_registLink;
    int m_languageType = 0;
    int m_showWarnInfo = 0;
    CString m_education;
    CString m_appendMenu, m_appendMenuLink;
    CString m_howToUse;
    int m_formViewMode = 0;
    int m_loginMode = 0;
    int m_moneyInOutEnable = 1;
    char m_currentSymbol[kSymbolKeyBytes] = {};
    CString m_updateServer, m_updateTag;
    int m_updatePort = 0;
    int m_updateTimeout = 20000;
    yavos::WindowHandle m_statusWnd = nullptr;
    yavos::WindowHandle m_toolbarWnd = nullptr;
    int m_accessMask = 0;
    int m_mainViewMode = 0;
    int m_trendChartRatio = 650, m_priceHeight = 300, m_fundPos = 0;
    int m_quoteColumnWidths[7] = {100, 100, 100, 100, 100, 100, 100};
    CCustomUser* m_customUser = nullptr;
    int m_skinType = 1, m_dpUntrade = 1, m_isNeedLock = 0;
    int m_lockState = 0;
    int m_vorntal = 0, m_initiativeShowWarn = 0, m_isClear = 0, m_investEducationMenu = 0, m_useHelpMenu = 0;
    std::map<int, CString> m_hotKeyUrls;
    int m_isShowMall = 0;
    CString m_mallUrl;
    SQuoteServerSlot m_slots[5];
    CString m_userId;
    CString m_digest;
    int m_savePwd = 0;
    int m_saveAccount = 0;
    int m_showMinuteData = 0;
    int m_certificate = 0;
    int m_supportCfca = 0;
    std::vector<SServerEntry> m_servers;
    int m_chosenServer = -1;
    CClientDataSource m_dataSource;
    yavos::WindowHandle m_loginWnd = nullptr;
    std::map<int, std::vector<SWndRegEntry>> m_registry;
    CString m_defaultSymbolCode;
    STradeApi m_trade;
    SGraphoroApi m_graphoro;
    uint8_t m_historyPending = 0;
    CString m_mailName;
    uint32_t m_toolbarFontColor = 0xFF000000;

    // How the binding went: STradeApi's result and SGraphoroApi's (0 bound).
    int m_tradeBindResult = 0;
    int m_graphoroBindResult = 0;

    // Seams over the quote link, for tests: requests and the balance exchange go here when set.
    std::function<int(const char* bytes, unsigned length)> m_askData;
    std::function<bool(const char* host, int port, char kind, std::string* payload)> m_balanceExchange;

private:
    CPublic(const CPublic&) = delete;
    CPublic& operator=(const CPublic&) = delete;

    const SLibraryLoader& m_loader;
};

// Tests record the context's language-text boxes here (text id and icon) instead of showing them.
void SetPublicTextBoxRecorder(std::function<void(int textId, unsigned icon, const char* caption)> recorder);

CString FormatFloat(double value, int decimals);
// Dates as yyyymmdd; weeks run Sunday to Saturday.
bool IsSameWeek(int date1, int date2);
