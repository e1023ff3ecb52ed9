#include "languagetable.h"

#include <climits>
#include <cstdlib>
#include <memory>

#include "inifile.h"
#include "programfolder.h"

// Defined per platform: a message box on Windows.
void LanguageTableDefaultNotify(LPCTSTR text);

namespace {

CLanguageTable::Notifier g_notifier = LanguageTableDefaultNotify;

// The id of a key text: leading blanks skipped, the decimal digits that follow, 0 without.
int KeyToId(LPCTSTR key) {
    long long v = std::strtoll(key, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

enum Source { MENU_TEXT, MAIN_TEXT };
struct CommandText {
    UINT command;
    Source source;
    int id;
};

// Context menu items shared by the chart analysis menu and the quote list menu.
const CommandText kQuoteCommands[] = {
    {24581, MENU_TEXT, 10071}, {30209, MAIN_TEXT, 20002}, {30210, MAIN_TEXT, 20001},
    {30211, MENU_TEXT, 10093}, {30213, MENU_TEXT, 10094}, {30214, MENU_TEXT, 10095},
};
const CommandText kChartCommands[] = {
    {26881, MENU_TEXT, 10016}, {26625, MENU_TEXT, 10018}, {26626, MENU_TEXT, 10019},
    {26385, MENU_TEXT, 10021}, {26386, MENU_TEXT, 10022}, {26387, MENU_TEXT, 10023},
    {26388, MENU_TEXT, 10024}, {26389, MENU_TEXT, 10025}, {26390, MENU_TEXT, 10026},
    {26393, MENU_TEXT, 10027}, {26394, MENU_TEXT, 10028}, {26395, MENU_TEXT, 10029},
    {26417, MENU_TEXT, 10030}, {26418, MENU_TEXT, 10031}, {26419, MENU_TEXT, 10032},
    {26420, MENU_TEXT, 10033}, {26421, MENU_TEXT, 10034}, {26422, MENU_TEXT, 10035},
    {26628, MENU_TEXT, 10036}, {26629, MENU_TEXT, 10037},
};
const CommandText kIndicatorCommands[] = {
    {26434, MENU_TEXT, 10101}, {26432, MENU_TEXT, 10102}, {26433, MENU_TEXT, 10103}, {26435, MENU_TEXT, 10104},
};

const int kToolbarTextIds[] = {10046, 10040, 10041, 10042, 10043, 10044, 10045};

}  // namespace

namespace {
std::unique_ptr<CLanguageTable> g_table;
}  // namespace

CLanguageTable* CLanguageTable::Instance() {
    if (!g_table) {
        g_table.reset(new CLanguageTable);
        g_table->Load();
    }
    return g_table.get();
}

void CLanguageTable::DestroyInstance() { g_table.reset(); }

CString CLanguageTable::FilePath(LPCTSTR programFolder) { return CString(programFolder) + "\\language.dat"; }

void CLanguageTable::SetLoadFailureNotifier(Notifier notifier) {
    g_notifier = notifier ? notifier : LanguageTableDefaultNotify;
}

int CLanguageTable::Load() {
    if (LoadFile(FilePath(GetCoreProgramFolder()))) return 1;
    g_notifier("Open Languager data failed");
    return 0;
}

int CLanguageTable::LoadFile(LPCTSTR path) {
    m_main.clear();
    m_menu.clear();
    m_trade.clear();
    CIniFile file;
    if (!file.Open(path)) return 0;
    std::map<CString, CString> section;
    if (file.ReadSection("MAIN", section)) Fill(section, m_main);
    section.clear();
    if (file.ReadSection("MENU", section)) Fill(section, m_menu);
    section.clear();
    if (file.ReadSection("TRADE", section)) Fill(section, m_trade);
    return 1;
}

// Keys walk in sorted order, so of several key texts with one id the last sorted wins.
void CLanguageTable::Fill(const std::map<CString, CString>& section, std::map<int, CString>& table) {
    for (const auto& entry : section) table[KeyToId(entry.first)] = entry.second;
}

CString CLanguageTable::Lookup(const std::map<int, CString>& table, int id) {
    auto it = table.find(id);
    return it == table.end() ? CString() : it->second;
}

CString CLanguageTable::GetText(int id, int table) const {
    if (table == TABLE_MAIN) return Lookup(m_main, id);
    if (table == TABLE_TRADE) return Lookup(m_trade, id);
    return CString();
}

CString CLanguageTable::GetMenuText(int id) const { return Lookup(m_menu, id); }

CLanguageTable::SDialogPlan CLanguageTable::PlanDialogTexts(int templateId) const {
    SDialogPlan plan;
    auto own = [&](std::initializer_list<int> ids) {
        for (int id : ids) plan.controls.push_back({id, GetText(id)});
    };
    auto set = [&](int control, int textId) { plan.controls.push_back({control, GetText(textId)}); };
    const int OK = 1, CANCEL = 2;
    switch (templateId) {
    case 100:
        own({1001, 1002, 1005, 1191});
        set(OK, 1);
        break;
    case 110:
        own({1015, 1016, 1017, 1018, 1006, 1051, 1020, 1070, 1071});
        return plan;  // the login dialog keeps its caption
    case 130:
        return plan;
    case 137:
        set(OK, 1);
        set(CANCEL, 2);
        break;
    case 152:
        own({1011, 1012, 1013, 1014});
        set(1096, 1);
        set(CANCEL, 2);
        break;
    case 170:
        own({1007, 1008, 1009, 1091, 1179, 1010, 1178, 1180});
        break;
    case 171:
        own({1021});
        set(OK, 1);
        set(CANCEL, 2);
        break;
    default:
        break;
    }
    plan.hasCaption = true;
    plan.caption = GetText(templateId);
    return plan;
}

std::vector<CLanguageTable::SMenuText> CLanguageTable::PlanMenuTexts(int menuKind) const {
    std::vector<SMenuText> plan;
    auto add = [&](const CommandText* begin, const CommandText* end) {
        for (const CommandText* c = begin; c != end; ++c) {
            plan.push_back({false, c->command, c->source == MENU_TEXT ? GetMenuText(c->id) : GetText(c->id), false});
        }
    };
    switch (menuKind) {
    case 0:
        add(std::begin(kQuoteCommands), std::end(kQuoteCommands));
        add(std::begin(kChartCommands), std::end(kChartCommands));
        plan.push_back({true, 2, GetMenuText(10013), false});
        plan.push_back({true, 3, GetMenuText(10014), false});
        plan.push_back({true, 4, CString("画线工具"), false});
        plan.push_back({true, 5, GetMenuText(10015), false});
        // Removals last, so the submenu positions above still hold.
        plan.push_back({false, 26448, GetMenuText(10012), true});
        plan.push_back({false, 26627, GetMenuText(10097), true});
        break;
    case 1:
        add(std::begin(kIndicatorCommands), std::end(kIndicatorCommands));
        break;
    case 2:
        add(std::begin(kQuoteCommands), std::end(kQuoteCommands));
        break;
    case 3:
        add(std::begin(kQuoteCommands), std::begin(kQuoteCommands) + 1);
        break;
    case 4:
        plan.push_back({false, 30469, GetMenuText(10092), false});
        break;
    default:
        break;
    }
    return plan;
}

std::vector<CString> CLanguageTable::PlanToolbarTexts() const {
    std::vector<CString> texts;
    for (int id : kToolbarTextIds) texts.push_back(GetMenuText(id));
    return texts;
}
