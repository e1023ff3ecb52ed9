/*
 * Holds the state the client's windows share and the calls they make through it: settings from the
 * ini file, the symbol table, the quote and trade links and a registry of windows by group and
 * kind. The constructor binds the Trade and Graphoro libraries and then reads the settings. For a
 * connection, GetBalanceServer asks the chosen server for host pairs and fills m_slots, from which
 * Link2Server takes the trade side and LinkQuote the quote side. Code lists then fill m_symbols,
 * and symbol choices and quote packets reach the windows found in m_registry.
 */
#include "clientpublic.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <unordered_set>

#include "balancereply.h"
#include "coremsgbox.h"
#include "inifile.h"
#include "languagetable.h"
#include "programfolder.h"
#include "yav_fs.h"

namespace {

// Returned by reference, so Instance and DestroyInstance assign the same pointer that Existing
// reads.
CPublic*& InstanceSlot() {
    static CPublic* instance = nullptr;
    return instance;
}

// Low byte first, whatever the machine's own order: 0x8B00 is stored as 00 8B.
void PutU16(char* p, uint16_t v) {
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>(v >> 8);
}

void PutU32(char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

uint32_t GetU32(const char* p) {
    uint32_t v = 0;
    // Starts at the highest byte. The cast to unsigned char matters where char is signed: a byte
    // such as 0x90 would otherwise extend its sign over the bytes already gathered.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

// Reads a text key only when it is present, so an absent key keeps the member's value.
void ReadText(const CIniFile& ini, const char* section, const char* key, CString& member) {
    CString value;
    if (ini.GetString(section, key, value)) member = value;
}

}  // namespace

void BuildQuoteHeader(uint16_t type, uint16_t serial, uint32_t count, char out[8]) {
    PutU16(out, type);
    PutU16(out + 2, serial);
    PutU32(out + 4, count);
}

void BuildQuoteLogin(uint16_t serial, const char* userId, char out[kQuoteLoginBytes]) {
    std::memset(out, 0, kQuoteLoginBytes);
    // The count field holds the number of bytes that follow the 8-byte header.
    BuildQuoteHeader(0x8B00, serial, kQuoteLoginBytes - 8, out);
    // Copy whole GBK characters only, so a cut never leaves half a character behind.
    const unsigned char* id = reinterpret_cast<const unsigned char*>(userId ? userId : "");
    size_t n = 0;
    while (id[n]) {
        // A byte from 0x81 up starts a two-byte character, unless the text ends right after it.
        // The limit keeps one byte of the field for the terminator, so when a single byte is left
        // a two-byte character is dropped whole.
        size_t step = (id[n] >= 0x81 && id[n + 1]) ? 2 : 1;
        if (n + step > kQuoteLoginUserBytes - 1) break;
        n += step;
    }
    // No terminator is copied, as the memset above has already zeroed the rest of the field.
    std::memcpy(out + 8, id, n);
    PutU32(out + 92, 0x1001);
}

// ---------------------------------------------------------------- construction

CPublic* CPublic::Instance() {
    CPublic*& slot = InstanceSlot();
    if (!slot) {
        CString folder = GetCoreProgramFolder();
        if (folder.IsEmpty()) folder = yavos::ModuleFolderOf(reinterpret_cast<const void*>(&CPublic::Instance)).c_str();
        // The slot is filled only once the constructor has returned. Until then Existing() answers
        // null, so code run by the constructor must not call Instance(), which would start
        // building another object.
        CPublic* built = new CPublic(folder, SystemLibraryLoader());
        slot = built;
    }
    return slot;
}

CPublic* CPublic::Existing() { return InstanceSlot(); }

void CPublic::DestroyInstance() {
    CPublic*& slot = InstanceSlot();
    // Deleting null does nothing, so a call without an instance is harmless. With the slot
    // cleared, the next Instance() builds a new object.
    delete slot;
    slot = nullptr;
}

CPublic::CPublic(LPCTSTR programFolder, const SLibraryLoader& loader) : m_programFolder(programFolder), m_loader(loader) {
    SetCoreProgramFolder(m_programFolder);
    const char* missing = nullptr;
    // A library that fails to bind is reported but does not stop construction; the result stays in
    // the member. ReadSettings comes last, so a message box shown here has the title m_systemTitle
    // starts with, not the one from the file.
    m_tradeBindResult = m_trade.Bind(loader, &missing);
    if (m_tradeBindResult != STradeApi::BIND_OK) ShowTextBox(m_tradeBindResult, CORE_BOX_ERROR);
    m_graphoroBindResult = m_graphoro.Load(loader, &missing);
    if (m_graphoroBindResult != 0) CoreMessageBox(SGraphoroApi::FailureText(m_graphoroBindResult), "", CORE_BOX_ERROR);
    std::memset(m_currentSymbol, 0, sizeof m_currentSymbol);
    ReadSettings();
}

CPublic::~CPublic() {
    m_registry.clear();
    delete m_customUser;
    m_customUser = nullptr;
    // The libraries are released in the reverse order of their loading, with the same loader that
    // loaded them.
    m_graphoro.Unload(m_loader);
    m_trade.Unbind(m_loader);
}

namespace {
std::function<void(int, unsigned, const char*)>& TextBoxRecorder() {
    static std::function<void(int, unsigned, const char*)> recorder;
    return recorder;
}
}  // namespace

void SetPublicTextBoxRecorder(std::function<void(int, unsigned, const char*)> recorder) { TextBoxRecorder() = std::move(recorder); }

void CPublic::ShowTextBox(int textId, unsigned icon, void* owner) const {
    // A set recorder takes the place of the box: it gets the text's number rather than the text,
    // and neither the language table nor the owner window is used.
    if (TextBoxRecorder()) {
        TextBoxRecorder()(textId, icon, m_systemTitle);
        return;
    }
    CString text = CLanguageTable::Instance()->GetText(textId);
    CoreMessageBox(text, m_systemTitle, icon, owner);
}

// ---------------------------------------------------------------- settings

void CPublic::ReadSettings() {
    CIniFile ini;
    // Without the file the members keep the values they had, and the user is told.
    if (!ini.Open(SettingsPath())) {
        ShowTextBox(10004, CORE_BOX_INFO);
        return;
    }
    ReadText(ini, "USERINFO", "UserID", m_userId);
    m_userId.Trim();
    ReadText(ini, "USERINFO", "UserPwd", m_digest);
    ini.GetInt("USERINFO", "SavePwd", m_savePwd);
    ini.GetInt("USERINFO", "SaveAccount", m_saveAccount);
    ini.GetInt("USERINFO", "UseCFCA", m_certificate);

    int count = 0;
    ini.GetInt("BALANCE", "SERVERNUM", count);
    // Limits the loop below, whatever the file says. A zero or negative count leaves the server
    // list empty.
    if (count > 100) count = 100;
    ini.GetInt("BALANCE", "DEFAULTSERVER", m_chosenServer);
    m_servers.clear();
    SServerEntry entry;  // reused: a key missing for server n keeps server n-1's value
    // The keys count from 1 but the vector from 0: SERVERNAME1 becomes m_servers[0], and
    // m_chosenServer is an index into that vector. If SERVERPORT2 is missing, the second server
    // takes the first one's port.
    for (int n = 1; n <= count; ++n) {
        CString key;
        key.Format("SERVERNAME%d", n);
        ReadText(ini, "BALANCE", key, entry.name);
        key.Format("SERVERIP%d", n);
        ReadText(ini, "BALANCE", key, entry.address);
        key.Format("SERVERPORT%d", n);
        ini.GetInt("BALANCE", key, entry.port);
        key.Format("SERVERTYPE%d", n);
        ini.GetInt("BALANCE", key, entry.type);
        m_servers.push_back(entry);
    }

    ini.GetInt("SYSTEM", "SHOWMINUTEDATA", m_showMinuteData);
    ini.GetInt("SYSTEM", "NEEDKEYGHOST", m_needKeyGhost);
    ReadText(ini, "SYSTEM", "SYSTEMTITLE", m_systemTitle);
    ReadText(ini, "SYSTEM", "REGISTLINK", m_registLink);
    ini.GetInt("SYSTEM", "LANGUAGETYPE", m_languageType);
    ini.GetInt("SYSTEM", "SHOWWARNINFO", m_showWarnInfo);
    ini.GetInt("SYSTEM", "LOGINMODE", m_loginMode);
    ini.GetInt("SYSTEM", "MAINVIEWMODE", m_mainViewMode);
    m_formViewMode = 0;
    ini.GetInt("SYSTEM", "MONEYINOUTENABLE", m_moneyInOutEnable);
    ReadText(ini, "SYSTEM", "HOWTOUSE", m_howToUse);
    ini.GetInt("SYSTEM", "SUPPORTCFCA", m_supportCfca);
    ReadText(ini, "SYSTEM", "EDUCATION", m_education);
    ReadText(ini, "MENU", "APPENDMENU", m_appendMenu);
    ReadText(ini, "MENU", "APPENDMENULINK", m_appendMenuLink);
    ini.GetInt("UPDATE", "UPDATEPORT", m_updatePort);
    ReadText(ini, "UPDATE", "UPDATESERVER", m_updateServer);
    ReadText(ini, "UPDATE", "UPDATETAG", m_updateTag);
    // Set before the read because a missing key leaves the variable alone. A repeated ReadSettings
    // thus returns to this default, while members without such a line keep their earlier value.
    m_updateTimeout = 20000;
    ini.GetInt("UPDATE", "UPDATETMOUT", m_updateTimeout);

    m_fundPos = 0;
    ini.GetInt("SYSTEM", "FUNDPOS", m_fundPos);
    for (int i = 0; i < 7; ++i) {
        CString key;
        // SaveQuoteColumnWidth writes these same keys, so the pattern and the OTHER section must
        // match there.
        key.Format("QUOTELSTITEMW%d", i);
        m_quoteColumnWidths[i] = 100;
        ini.GetInt("OTHER", key, m_quoteColumnWidths[i]);
    }
    m_trendChartRatio = 650;
    ini.GetInt("DEFAULT", "TRENDCHARTRATIO", m_trendChartRatio);
    // A value outside the range is replaced by the default, not moved to the nearest limit: 5001
    // gives 650, not 5000.
    if (m_trendChartRatio < 15 || m_trendChartRatio > 5000) m_trendChartRatio = 650;
    m_priceHeight = 300;
    ini.GetInt("DEFAULT", "PRICEHIGHT", m_priceHeight);
    if (m_priceHeight < 15 || m_priceHeight > 2000) m_priceHeight = 300;
    m_skinType = 1;
    ini.GetInt("DEFAULT", "SKINTYPE", m_skinType);
    m_dpUntrade = 1;
    ini.GetInt("DEFAULT", "DPUNTRADE", m_dpUntrade);
    m_isClear = m_investEducationMenu = m_useHelpMenu = 0;
    ini.GetInt("DEFAULT", "ISCLEAR", m_isClear);
    ini.GetInt("DEFAULT", "INVESTEDUCATIONMENU", m_investEducationMenu);
    ini.GetInt("DEFAULT", "USEHELPMENU", m_useHelpMenu);
    m_isNeedLock = 0;
    m_lockState = 0;
    ini.GetInt("SYSTEM", "ISNEEDLOCK", m_isNeedLock);
    m_vorntal = 0;
    ini.GetInt("INTERFACE", "VORNTAL", m_vorntal);

    m_hotKeyUrls.clear();
    CString url;
    ini.GetString("URL", "F8ZYQ", url);
    // 0x77 and 0x79 are the Windows virtual key codes of F8 and F10, which GetHotKeyUrl looks up.
    // The text is emptied between the reads so that a missing F10 key does not inherit the F8
    // address.
    m_hotKeyUrls[0x77] = url;
    url.Empty();
    ini.GetString("URL", "F10ZYQ", url);
    m_hotKeyUrls[0x79] = url;

    m_isShowMall = 0;
    ini.GetInt("SYSTEM", "ISSHOWMALL", m_isShowMall);
    // ReadText keeps the old text when the key is absent, so it is cleared first.
    m_mallUrl.Empty();
    ReadText(ini, "SYSTEM", "MALLURL", m_mallUrl);

    int customType = -1;
    ini.GetInt("CUSTOM", "CustomType", customType);
    if (customType == 1) {
        CCustomUser_Type1* custom = new CCustomUser_Type1;
        ReadText(ini, "CUSTOM", "CustomMenuText", custom->m_menuText);
        ReadText(ini, "CUSTOM", "CustomTips", custom->m_tips);
        // The previous object is owned here and deleted before it is replaced, so reading the
        // settings again does not leak it. With a CustomType other than 1, m_customUser stays as
        // it was.
        delete m_customUser;
        m_customUser = custom;
    }

    m_initiativeShowWarn = 0;
    ini.GetInt("SYSTEM", "INITIATIVESHOWWARN", m_initiativeShowWarn);
    ReadText(ini, "TOPTOOLBAR", "MAILNAME", m_mailName);
    DWORD colour = 0;
    ini.GetColor("TOPTOOLBAR", "FONTCOLOR", colour);
    m_toolbarFontColor = colour;
}

void CPublic::SaveSkinType(int type) {
    if (type < 0) return;
    CIniFile ini;
    if (!ini.Open(SettingsPath())) {
        ShowTextBox(10004, CORE_BOX_INFO);
        return;
    }
    ini.SetInt("DEFAULT", "SKINTYPE", type);
    // Reached only when the file could be opened; otherwise the running program keeps its current
    // skin type. Zero is accepted as a type.
    m_skinType = type;
}

void CPublic::SavePriceHeight(int value) {
    if (value <= 0) return;
    CIniFile ini;
    if (!ini.Open(SettingsPath())) return ShowTextBox(10004, CORE_BOX_INFO);
    // Only the file changes: m_priceHeight takes the value at the next ReadSettings, where
    // anything outside 15 to 2000 turns into 300.
    ini.SetInt("DEFAULT", "PRICEHIGHT", value);
}

void CPublic::SaveTrendChartRatio(int value) {
    if (value <= 0) return;
    CIniFile ini;
    if (!ini.Open(SettingsPath())) return ShowTextBox(10004, CORE_BOX_INFO);
    // As with the price height, the member is left alone, and the range 15 to 5000 is applied on
    // reading.
    ini.SetInt("DEFAULT", "TRENDCHARTRATIO", value);
}

void CPublic::SaveQuoteColumnWidth(int index, int width) {
    // A width of 0 is stored as well. ReadSettings reads back only the indexes 0 to 6.
    if (index < 0 || width < 0) return;
    CIniFile ini;
    if (!ini.Open(SettingsPath())) return ShowTextBox(10004, CORE_BOX_INFO);
    CString key;
    key.Format("QUOTELSTITEMW%d", index);
    ini.SetInt("OTHER", key, width);
}

void CPublic::SaveLoginInfo(LPCTSTR userId, LPCTSTR digest, int savePwd, int saveAccount, int certificate) {
    // The members take the real values before the file is opened, so the session can log in even
    // if saving fails or the user chose not to save.
    m_userId = userId;
    m_userId.Trim();
    m_digest = digest;
    m_savePwd = savePwd;
    m_saveAccount = saveAccount;
    m_certificate = certificate;
    CIniFile ini;
    if (!ini.Open(SettingsPath())) return ShowTextBox(10004, CORE_BOX_INFO);
    ini.SetInt("USERINFO", "SavePwd", savePwd);
    ini.SetInt("USERINFO", "SaveAccount", saveAccount);
    ini.SetInt("USERINFO", "UseCFCA", certificate);
    // With saving off an empty text is written, which also wipes what an earlier login had stored.
    ini.SetString("USERINFO", "UserID", saveAccount ? static_cast<LPCTSTR>(m_userId) : "");
    ini.SetString("USERINFO", "UserPwd", savePwd ? digest : "");
    ini.SetInt("BALANCE", "DEFAULTSERVER", m_chosenServer);
}

void CPublic::OnPasswordChanged(LPCTSTR digest) {
    // Link2Server uses the new digest from now on. The stored one no longer fits, so it is emptied
    // and its save flag cleared.
    m_digest = digest;
    CIniFile ini;
    if (!ini.Open(SettingsPath())) return ShowTextBox(10004, CORE_BOX_INFO);
    ini.SetInt("USERINFO", "SavePwd", 0);
    ini.SetString("USERINFO", "UserPwd", "");
}

// ---------------------------------------------------------------- symbol table

const SSymbolInfo* CPublic::FindSymbol(const char* code) const {
    // The comparison stops at the size of the record's code field, which may lack a terminator.
    // The length test then refuses a longer code that merely begins with the same bytes, so only a
    // code shorter than the field can be found. The result points into m_symbols.
    if (!code) return nullptr;
    for (const SSymbolInfo& s : m_symbols)
        if (std::strncmp(s.code, code, sizeof s.code) == 0 && std::strlen(code) < sizeof s.code) return &s;
    return nullptr;
}

void CPublic::ClearSymbolTradable(const char* code) {
    // The cast is sound because m_symbols itself is not const here. From then on QuickOrder
    // ignores the symbol, and GetDefaultSymbol passes over it while no default is chosen yet.
    SSymbolInfo* s = const_cast<SSymbolInfo*>(FindSymbol(code));
    if (s) s->tradable = '0';
}

void CPublic::LoadSymbolTable(const char* reply, size_t length) {
    if (!reply || length < 8) return;
    std::unique_ptr<CString[]> triples(new CString[STradeApi::SYMBOL_TRIPLES * 3]);
    int filled = m_trade.GetQuoteSymbolAttrib(triples.get());
    // The count is cut to the array's size before it is used as an index. The second text of each
    // triple is the code that the table's records are matched against.
    if (filled > STradeApi::SYMBOL_TRIPLES) filled = STradeApi::SYMBOL_TRIPLES;
    std::map<CString, int> tradeCodes;
    for (int i = 0; i < filled; ++i) tradeCodes[triples[3 * i + 1]] = i;
    // Without any code from Trade nothing is loaded, even when m_dpUntrade would admit every
    // symbol.
    if (tradeCodes.empty()) return;

    size_t count = GetU32(reply + 4);
    // Only whole records that arrived are read: a payload holding two and a half records gives 2,
    // however many the header announces.
    size_t fits = (length - 8) / sizeof(SSymbolInfo);
    if (count > fits) count = fits;
    // A repeated or pushed list adds only codes not yet known: the table never grows with
    // repeats, and records already handed out (the K-line object keeps one) stay put. The codes
    // are looked up in a set, as a long list from the server would otherwise cost its square.
    auto codeOf = [](const SSymbolInfo& s) { return std::string(s.code, strnlen(s.code, sizeof s.code)); };
    std::unordered_set<std::string> known;
    for (const SSymbolInfo& k : m_symbols) known.insert(codeOf(k));
    for (size_t i = 0; i < count; ++i) {
        SSymbolInfo s;
        // Copied out rather than read in place, since a record inside the packet need not be
        // aligned.
        std::memcpy(&s, reply + 8 + i * sizeof s, sizeof s);
        bool valid = s.decimals >= 0 && s.firstMinute >= 0 && s.dayLength > 0 &&
                     (s.tradable == '0' || s.tradable == '1') && s.name[0] != '\0';
        if (!valid) continue;
        // With m_dpUntrade at 0, the symbols Trade does not list are left out.
        if (!m_dpUntrade) {
            CString code(s.code, static_cast<int>(strnlen(s.code, sizeof s.code)));
            if (tradeCodes.find(code) == tradeCodes.end()) continue;
        }
        // insert reports false for a code already in the set, so a code repeated within this same
        // list is dropped too, and the first record stays.
        if (known.insert(codeOf(s)).second) m_symbols.push_back(s);
    }
}

const SSymbolInfo* CPublic::GetDefaultSymbol() {
    // The code is remembered rather than the record's address. Once chosen it stays the default,
    // even if the symbol later stops being tradable.
    if (!m_defaultSymbolCode.IsEmpty()) return FindSymbol(m_defaultSymbolCode);
    for (const SSymbolInfo& s : m_symbols) {
        if (s.code[0] != '\0' && s.tradable != '0') {
            m_defaultSymbolCode = CString(s.code, static_cast<int>(strnlen(s.code, sizeof s.code)));
            return &s;
        }
    }
    return nullptr;
}

void CPublic::SelectDefaultSymbol() {
    const SSymbolInfo* s = GetDefaultSymbol();
    if (!s) return;
    // Relies on SSymbolInfo beginning with the symbol key; OnQuoteListCommand depends on the same
    // layout.
    std::memcpy(m_currentSymbol, s, kSymbolKeyBytes);
    const struct {
        int kind;
        intptr_t lParam;
    } receivers[] = {{WNDKIND_TRENDCHART, 16}, {WNDKIND_PRICELIST, 0}, {WNDKIND_STOCKVIEW, 0}};
    for (const auto& r : receivers) {
        // Windows that are not registered are skipped, so this works while only some of the panes
        // are open.
        yavos::WindowHandle wnd = FindWindow(r.kind, WNDGROUP_QUOTES);
        if (wnd) yavos::SendWindowMessage(wnd, WM_SHOW_SYMBOL, reinterpret_cast<uintptr_t>(s), r.lParam);
    }
}

void CPublic::ShowSymbolChart(const char* key, int mode) {
    // OnQuoteListCommand passes on the null of a failed FindSymbol, which ends in this message.
    // Otherwise key must hold kSymbolKeyBytes readable bytes, the first 11 of them the code.
    if (!key) return ShowTextBox(10005, CORE_BOX_INFO);
    // The choice is recorded even when no chart window is registered to show it.
    std::memcpy(m_currentSymbol, key, kSymbolKeyBytes);
    yavos::WindowHandle chart = FindWindow(WNDKIND_TRENDCHART, WNDGROUP_QUOTES);
    if (!chart) return;
    char code[12] = {};
    std::memcpy(code, key, 11);
    // Showing what the pane already shows would only ask the server for the same data again.
    if (IChartPaneAccess* pane = ChartPaneAccess()) {
        char shown[12] = {};
        pane->CurrentCode(chart, shown);
        shown[11] = 0;
        // This return skips the stock view below as well, not just the chart.
        if (std::strcmp(shown, code) == 0 && pane->Mode(chart) == mode) return;
    }
    // The table's own record is sent, not the caller's key.
    yavos::SendWindowMessage(chart, WM_SHOW_SYMBOL, reinterpret_cast<uintptr_t>(FindSymbol(code)), mode);
    yavos::WindowHandle view = FindWindow(WNDKIND_STOCKVIEW, WNDGROUP_QUOTES);
    if (view) yavos::SendWindowMessage(view, WM_SHOW_SYMBOL, reinterpret_cast<uintptr_t>(FindSymbol(code)), mode);
}

void CPublic::ShowIndicator(const char* name) {
    yavos::WindowHandle chart = FindWindow(WNDKIND_TRENDCHART, WNDGROUP_QUOTES);
    IChartPaneAccess* pane = ChartPaneAccess();
    if (!chart || !pane || !name) return;
    // One choice does both: a trader choosing an indicator from the time-share view sees it.
    if (pane->Mode(chart) != 32) pane->SelectHistory(chart);
    // The mode is asked again because the switch to history may not have taken place; the
    // indicator is set only in mode 32. The repaint follows either way.
    if (pane->Mode(chart) == 32) pane->SetPaneIndicator(chart, name);
    pane->Repaint(chart);
}

int CPublic::QuickOrder(const char* code, int side, int value, double price) {
    const SSymbolInfo* s = FindSymbol(code);
    if (!s || s->tradable != '1') return 0;
    // Side and value travel in one number: side 1 with value 3 gives 7. Side must be 0 or 1, or
    // two combinations would share a number. A refused order brings up a warning, yet the function
    // still returns 0.
    if (!m_trade.QuickOrder(side + 2 * value, code, price, 0)) {
        CLanguageTable* texts = CLanguageTable::Instance();
        CoreMessageBox(texts->GetText(20067), texts->GetText(20068), CORE_BOX_WARNING,
                       FindWindow(WNDKIND_PRICEINFO, WNDGROUP_QUOTES));
    }
    return 0;
}

void CPublic::OnQuoteListCommand(int command, const char* code) {
    switch (command) {
    case 24581: QuickOrder(code, 0, 0, 0.0); break;
    // Mode 32 is the history view that ShowIndicator switches to; 16 is the mode
    // SelectDefaultSymbol opens the chart with.
    case 30209: ShowSymbolChart(reinterpret_cast<const char*>(FindSymbol(code)), 32); break;
    case 30210: ShowSymbolChart(reinterpret_cast<const char*>(FindSymbol(code)), 16); break;
    default: break;
    }
}

// ---------------------------------------------------------------- quote requests

int CPublic::AskData(const char* bytes, unsigned length) {
    // A function set in m_askData receives the request in place of the data source.
    if (m_askData) return m_askData(bytes, length);
    return m_dataSource.AskData(bytes, length);
}

void CPublic::SendQuoteLogin() {
    m_userId.Trim();
    char request[kQuoteLoginBytes];
    BuildQuoteLogin(m_requestSerial, m_userId, request);
    AskData(request, sizeof request);
}

void CPublic::RequestCodeList() {
    char request[8];
    BuildQuoteHeader(0x1000, m_requestSerial, 0, request);
    AskData(request, sizeof request);
}

void CPublic::RequestQuoteRefresh() {
    if (m_symbols.empty()) return;
    // Raised before the header is built, so this request carries the new serial. The login and
    // code list requests use the current serial without changing it.
    ++m_requestSerial;
    char request[8];
    BuildQuoteHeader(0x0200, m_requestSerial, 0, request);
    AskData(request, sizeof request);
}

// ---------------------------------------------------------------- server links

bool CPublic::FillServerSlots(const char* payload, size_t length) {
    // All slots are reset first, so a reply with fewer pairs leaves no server of an earlier reply
    // behind. m_slots must have room for kBalanceMaxPairs entries.
    for (SQuoteServerSlot& slot : m_slots) slot = SQuoteServerSlot();
    SBalanceServerPair pairs[kBalanceMaxPairs];
    int n = ParseBalanceReply(payload, length, pairs);
    for (int i = 0; i < n; ++i) {
        m_slots[i].tradeHost = pairs[i].tradeHost;
        m_slots[i].tradePort = pairs[i].tradePort;
        m_slots[i].quoteHost = pairs[i].quoteHost;
        m_slots[i].quotePort = pairs[i].quotePort;
    }
    return n > 0;
}

bool CPublic::GetBalanceServer() {
    // The index comes from the file unchecked, so it is tested here before it is used.
    if (m_chosenServer < 0 || m_chosenServer >= static_cast<int>(m_servers.size())) {
        ShowTextBox(10004, CORE_BOX_INFO);
        return false;
    }
    // Cleared before the exchange, so that after a failure the slots are empty instead of naming
    // old servers.
    for (SQuoteServerSlot& slot : m_slots) slot = SQuoteServerSlot();
    const SServerEntry& server = m_servers[m_chosenServer];
    std::string host(server.address);
    char kind = static_cast<char>(server.type);
    if (m_balanceExchange) {
        std::string payload;
        if (!m_balanceExchange(host.c_str(), server.port, kind, &payload)) return false;
        return FillServerSlots(payload.data(), payload.size());
    }
    char* block = nullptr;
    if (!m_dataSource.GetBalanceServer(&host[0], server.port, kind, &block) || !block) return false;
    // The block starts with a 4-byte length, and the payload follows at offset 4. It is handed
    // back through FreeBuffer, and only after FillServerSlots has read it.
    uint32_t length;
    std::memcpy(&length, block, sizeof length);
    bool filled = FillServerSlots(block + 4, length);
    m_dataSource.FreeBuffer(block);
    return filled;
}

int CPublic::Link2Server(yavos::WindowHandle notify) {
    m_userId.Trim();
    // hostTexts points into these strings, so they must live until the Trade call returns. An
    // unfilled slot passes its default host and port.
    std::string hosts[5];
    const char* hostTexts[5];
    int ports[5];
    for (int i = 0; i < 5; ++i) {
        hosts[i] = static_cast<LPCTSTR>(m_slots[i].tradeHost);
        hostTexts[i] = hosts[i].c_str();
        ports[i] = m_slots[i].tradePort;
    }
    return m_trade.Link2Server(notify, WM_TRADE_EVENT, m_userId, m_digest, hostTexts, ports, m_certificate);
}

void CPublic::LinkQuote(yavos::WindowHandle wnd) {
    // Uses the slots as they stand, so GetBalanceServer has to succeed first. Quote packets are
    // then announced to wnd as WM_QUOTE_PACKET.
    const SQuoteServerSlot* s = m_slots;
    m_dataSource.Link(s[0].quoteHost, s[0].quotePort, s[1].quoteHost, s[1].quotePort, s[2].quoteHost, s[2].quotePort,
                      s[3].quoteHost, s[3].quotePort, s[4].quoteHost, s[4].quotePort, wnd, WM_QUOTE_PACKET);
}

void CPublic::GetServerNames(std::vector<CString>& names) const {
    names.clear();
    // Same order as m_servers, so a position in this list can serve as m_chosenServer.
    for (const SServerEntry& s : m_servers) names.push_back(s.name);
}

// ---------------------------------------------------------------- window registry

void CPublic::RegisterWindow(yavos::WindowHandle wnd, int kind, int group) {
    // Duplicates are not checked: a window registered twice gets each broadcast twice and needs
    // two calls to UnregisterWindow.
    m_registry[group].push_back(SWndRegEntry{kind, wnd});
}

yavos::WindowHandle CPublic::FindWindow(int kind, int group) const {
    auto it = m_registry.find(group);
    if (it == m_registry.end()) return nullptr;
    // Of several windows of one kind in a group, the one registered first is found.
    for (const SWndRegEntry& e : it->second)
        if (e.kind == kind) return e.wnd;
    return nullptr;
}

void CPublic::UnregisterWindow(yavos::WindowHandle wnd, int kind, int group) {
    auto it = m_registry.find(group);
    if (it == m_registry.end()) return;
    std::vector<SWndRegEntry>& v = it->second;
    for (size_t i = 0; i < v.size(); ++i) {
        // Kind and window must both match, and only the first such entry goes. Returning at once
        // also avoids using the index after the erase has shifted the entries.
        if (v[i].kind == kind && v[i].wnd == wnd) {
            v.erase(v.begin() + static_cast<long>(i));
            return;
        }
    }
}

void CPublic::BroadcastQuotePacket(const char* packet, size_t length) {
    auto it = m_registry.find(WNDGROUP_QUOTES);
    if (it == m_registry.end()) return;
    // A copy: receivers may register or unregister windows while the packet is delivered. Pushes
    // come many times a second, so the usual few receivers are copied without an allocation.
    const std::vector<SWndRegEntry>& registered = it->second;
    const size_t count = registered.size();
    SWndRegEntry few[16];
    std::vector<SWndRegEntry> many;
    const SWndRegEntry* receivers = few;
    // Up to 16 receivers fit the array on the stack; the 17th moves them all to the vector. Both
    // outlive the loop, so the pointer stays valid.
    if (count <= 16) {
        std::copy(registered.begin(), registered.end(), few);
    } else {
        many = registered;
        receivers = many.data();
    }
    // A window closed meanwhile ignores the send, so no separate liveness check.
    for (size_t i = 0; i < count; ++i)
        yavos::SendWindowMessage(receivers[i].wnd, WM_QUOTE_PACKET, reinterpret_cast<uintptr_t>(packet),
                                 static_cast<intptr_t>(length));
}

// ---------------------------------------------------------------- small services

yavos::WindowHandle CPublic::GetLoginWindow() const {
    // A handle whose window has been closed is reported as null.
    return (m_loginWnd && yavos::IsWindowAlive(m_loginWnd)) ? m_loginWnd : nullptr;
}

CString CPublic::GetHotKeyUrl(int virtualKey) const {
    auto it = m_hotKeyUrls.find(virtualKey);
    return it == m_hotKeyUrls.end() ? CString() : it->second;
}

bool CPublic::GetUpdateAddress(SUpdateAddress& out) const {
    // A server from the settings wins over the link that Trade supplies.
    if (!m_updateServer.IsEmpty()) {
        out.host = m_updateServer;
        out.port = static_cast<uint16_t>(m_updatePort);
        out.path = m_updateTag;
        out.timeoutMs = m_updateTimeout;
        return true;
    }
    char link[1024] = {};
    if (!m_trade.GetUpdateLink(link)) return false;
    link[sizeof link - 1] = '\0';
    if (link[0] == '\0') return false;
    char host[128] = {}, port[8] = {}, path[20] = {};
    // Each width is one less than its buffer, leaving room for the terminator. A link such as
    // a:80/b gives host a, port 80 and path b. Every part needs at least one character, so a link
    // without a path fails and out is left untouched.
    if (std::sscanf(link, "%127[^:]:%7[^/]/%19[^ ]", host, port, path) != 3) return false;
    out.host = host;
    out.port = std::atoi(port);
    out.path = path;
    out.timeoutMs = m_updateTimeout;
    return true;
}

CString CPublic::ReadVersionText() const {
    CString path = m_programFolder + "version.txt";
    std::FILE* f = std::fopen(path, "r");
    if (!f) return CString();
    char line[512] = {};
    // Only the first line counts; an empty or unreadable file gives an empty text.
    if (!std::fgets(line, sizeof line, f)) line[0] = '\0';
    std::fclose(f);
    CString text(line);
    text.TrimRight("\r\n");
    return text;
}

int CPublic::SendStatusLink(uintptr_t wParam, intptr_t lParam) const {
    // Returns 1 when the message was sent and 0 without a living status window.
    if (!m_statusWnd || !yavos::IsWindowAlive(m_statusWnd)) return 0;
    yavos::SendWindowMessage(m_statusWnd, WM_STATUS_LINK, wParam, lParam);
    return 1;
}

CString FormatFloat(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    CString pattern, text;
    // The format is built in two steps: 2 decimals make the pattern %.2f, which turns 3.14159 into
    // 3.14.
    pattern.Format("%%.%df", decimals);
    text.Format(pattern, value);
    return text;
}

namespace {
bool MidnightOf(int date, std::time_t* out, int* weekday) {
    std::tm t = {};
    // The date is a number in the form yyyymmdd: 20240315 gives year 124, month 2 (counted from 0)
    // and day 15. The -1 below lets mktime work out daylight saving, and mktime also fills in the
    // weekday, with Sunday as 0.
    t.tm_year = date / 10000 - 1900;
    t.tm_mon = date / 100 % 100 - 1;
    t.tm_mday = date % 100;
    t.tm_isdst = -1;
    std::time_t v = std::mktime(&t);
    if (v == static_cast<std::time_t>(-1)) return false;
    *out = v;
    *weekday = t.tm_wday;
    return true;
}
}  // namespace

bool IsSameWeek(int date1, int date2) {
    std::time_t t1, t2;
    int w1, w2;
    if (!MidnightOf(date1, &t1, &w1) || !MidnightOf(date2, &t2, &w2)) return false;
    // Ordered by time first, so the arguments may come either way round.
    if (t2 < t1) {
        std::swap(t1, t2);
        std::swap(w1, w2);
    }
    if (std::difftime(t2, t1) >= 604800) return false;
    // Weeks run from Sunday to Saturday. Within seven days, a later date with a lower weekday has
    // crossed into the next week: Friday 20240315 and Monday 20240318 compare 1 with 5 and give
    // false, while Monday 20240311 and that Friday give true.
    return w2 >= w1;
}
