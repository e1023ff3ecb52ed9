/*
 * Loads three sections of an ini file into maps from id to text and turns them into plans, plain
 * lists that pair control ids, menu commands or button positions with texts. Planning touches no
 * window, so the choice of texts can be checked without one. An id without text still gets its
 * entry, with an empty text. A notifier must be set before the first Instance call if it is to
 * report that call's failure.
 */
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
    // "12abc" gives 12 and "abc" gives 0. A number too long even for long long comes back from
    // strtoll as its limit and is then clamped to the int range like any other.
    long long v = std::strtoll(key, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// An item takes MENU text menuText, or MAIN text mainText when menuText is 0.
struct CommandText {
    UINT command;
    int menuText;
    int mainText;
};

// Context menu items shared by the chart analysis menu and the quote list menu.
const CommandText kQuoteCommands[] = {
    {24581, 10071, 0}, {30209, 0, 20002}, {30210, 0, 20001},
    {30211, 10093, 0}, {30213, 10094, 0}, {30214, 10095, 0},
};
const CommandText kChartCommands[] = {
    {26881, 10016, 0}, {26625, 10018, 0}, {26626, 10019, 0},
    {26385, 10021, 0}, {26386, 10022, 0}, {26387, 10023, 0},
    {26388, 10024, 0}, {26389, 10025, 0}, {26390, 10026, 0},
    {26393, 10027, 0}, {26394, 10028, 0}, {26395, 10029, 0},
    {26417, 10030, 0}, {26418, 10031, 0}, {26419, 10032, 0},
    {26420, 10033, 0}, {26421, 10034, 0}, {26422, 10035, 0},
    {26628, 10036, 0}, {26629, 10037, 0},
};
const CommandText kIndicatorCommands[] = {
    {26434, 10101, 0}, {26432, 10102, 0}, {26433, 10103, 0}, {26435, 10104, 0},
};

// The place in this array is the button's index: button 0 takes MENU text 10046, button 1 takes
// 10040. Sorting the ids would move the labels to other buttons.
const int kToolbarTextIds[] = {10046, 10040, 10041, 10042, 10043, 10044, 10045};

}  // namespace

namespace {
std::unique_ptr<CLanguageTable> g_table;
}  // namespace

CLanguageTable* CLanguageTable::Instance() {
    if (!g_table) {
        // The table is stored before Load runs, so an Instance call made while the failure
        // notifier is showing its message finds this table instead of building a second one.
        g_table.reset(new CLanguageTable);
        g_table->Load();
    }
    return g_table.get();
}

void CLanguageTable::DestroyInstance() { g_table.reset(); }

CString CLanguageTable::FilePath(LPCTSTR programFolder) { return CString(programFolder) + "\\language.dat"; }

void CLanguageTable::SetLoadFailureNotifier(Notifier notifier) {
    // Null restores the default, so Load can call g_notifier without a check.
    g_notifier = notifier ? notifier : LanguageTableDefaultNotify;
}

int CLanguageTable::Load() {
    // Start-up loads the table twice (once creating it); a file that failed once is told once.
    if (m_loadFailed) return 0;
    // Success sets no flag, so a later Load after a good one reads the file again.
    if (LoadFile(FilePath(GetCoreProgramFolder()))) return 1;
    m_loadFailed = true;
    g_notifier("Open Languager data failed");
    return 0;
}

int CLanguageTable::LoadFile(LPCTSTR path) {
    // Emptied before the file is opened: a failed load leaves no texts of an earlier file behind.
    m_main.clear();
    m_menu.clear();
    m_trade.clear();
    CIniFile file;
    if (!file.Open(path)) return 0;
    std::map<CString, CString> section;
    if (file.ReadSection("MAIN", section)) Fill(section, m_main);
    // The same map serves the three sections; without this, keys of MAIN could end up in the menu
    // table.
    section.clear();
    if (file.ReadSection("MENU", section)) Fill(section, m_menu);
    section.clear();
    if (file.ReadSection("TRADE", section)) Fill(section, m_trade);
    return 1;
}

// Keys walk in sorted order, so of several key texts with one id the last sorted wins.
void CLanguageTable::Fill(const std::map<CString, CString>& section, std::map<int, CString>& table) {
    // With keys "07" and "7", both id 7, "07" sorts first and the text of "7" replaces its text.
    for (const auto& entry : section) table[KeyToId(entry.first)] = entry.second;
}

CString CLanguageTable::Lookup(const std::map<int, CString>& table, int id) {
    auto it = table.find(id);
    // A find instead of operator[], which would insert an empty entry for each unknown id and
    // cannot be used on a const map.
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
    // For these controls the control id is also the MAIN text id: control 1001 takes text 1001.
    // The set helper below serves controls whose text has another number, such as OK with text 1.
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
        // An empty plan: neither controls nor caption are touched.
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
    // The template id is also the MAIN id of the caption. This holds for unknown templates too,
    // and a missing text gives an empty caption that still counts as one.
    plan.caption = GetText(templateId);
    return plan;
}

std::vector<CLanguageTable::SMenuText> CLanguageTable::PlanMenuTexts(int menuKind) const {
    std::vector<SMenuText> plan;
    auto add = [&](const CommandText* begin, const CommandText* end) {
        for (const CommandText* c = begin; c != end; ++c) {
            // Command 24581 takes MENU text 10071, while 30209 has menuText 0 and so takes MAIN
            // text 20002.
            plan.push_back({false, c->command, c->menuText ? GetMenuText(c->menuText) : GetText(c->mainText), false});
        }
    };
    switch (menuKind) {
    case 0:
        add(std::begin(kQuoteCommands), std::end(kQuoteCommands));
        add(std::begin(kChartCommands), std::end(kChartCommands));
        // Positions count from 0, so these are the third to sixth entries of the menu as it stands
        // before any removal.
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
        // Takes just the first quote command, 24581, so reordering kQuoteCommands changes this
        // menu as well.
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
