/*
 * Loads Trade's texts from an ini file into a map by id and hands them to dialogs and menus.
 * LoadFile fills the map and GetText reads it under the same lock, so lookups may run beside a
 * load. The two Apply functions know no windows: they walk constant tables that pair a control or
 * command id with a text id, and pass each resolved text to the caller's setter.
 */
#include "tradetexttable.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "myinifile.h"

namespace trade {

CTradeTextTable& CTradeTextTable::Instance() {
    // Created on first use; never deleting it keeps the table usable for code that runs during
    // process exit.
    static CTradeTextTable* table = new CTradeTextTable();  // lives until the process ends
    return *table;
}

int CTradeTextTable::Load(const std::string& programFolder) {
    return LoadFile(programFolder + "\\language.dat");
}

int CTradeTextTable::LoadFile(const std::string& path) {
    // The file is parsed before the lock is taken, so readers do not wait for the disk.
    CMyIniFile ini(path);
    if (!ini.IsLoaded()) {
        printf("Language file is not OK！\n");
        return -1;
    }
    CSessionGuard g(lock_);
    for (const auto& s : ini.GetSections()) {
        if (s.second.name != "TRADE") continue;
        // Entries are merged, not replaced: ids missing from a newly loaded file keep their
        // earlier text, and a repeated key overwrites the one before. atoi turns a key without
        // leading digits into 0.
        for (const auto& k : s.second.keys) texts_[atoi(k.second.key.c_str())] = k.second.value;
        break;  // only the first section of that name
    }
    return 0;
}

std::string CTradeTextTable::GetText(int id) const {
    CSessionGuard g(lock_);
    auto it = texts_.find(id);
    // Returns a copy, since a reference into the map could change under a later load once the lock
    // is released. An unknown id gives an empty text.
    return it == texts_.end() ? std::string() : it->second;
}

size_t CTradeTextTable::Count() const {
    CSessionGuard g(lock_);
    return texts_.size();
}

void CTradeTextTable::SetInterfaceBlock(const void* block) {
    // A null block leaves the colours as they are; otherwise the source must hold at least 120
    // bytes.
    if (block) memcpy(colours_, block, kInterfaceBlockBytes);
}

// The caller's buffer must have room for the full 120 bytes.
void CTradeTextTable::GetInterfaceBlock(void* out) const { memcpy(out, colours_, kInterfaceBlockBytes); }

std::string GetFlagText(const std::string& flag, const ITradeTexts& table) {
    return table.GetText(flag == "1" ? 1186 : 1187);
}

namespace {

struct SAssign {
    int control;
    int text;
};

struct SDialogTexts {
    int dialog;
    std::initializer_list<SAssign> items;
};

// Each pair is control id, then text id. In dialog 7019, for example, {7224, 2014} puts text 2014
// on control 7224, and {0, 2013} sets the caption.
const SDialogTexts kDialogs[] = {
    {7006, {{0, 2028}, {7140, 1005}, {7143, 1004}, {7191, 2029}, {7206, 1007}, {7207, 1008}, {7165, 1062},
            {7166, 1063}, {7052, 1039}, {7059, 2030}, {7060, 2026}, {7063, 2007}, {7062, 1002}, {7064, 1026},
            {7009, 1035}, {1047, 1}, {7008, 1034}, {7006, 1033}, {7145, 2007}, {7138, 1007}, {7139, 1008},
            {7149, 1015}, {7147, 1036}, {7148, 1037}, {7129, 1028}, {7072, 2026}, {7135, 1028}, {7075, 2026},
            {7134, 1031}, {7131, 1031}, {7132, 1029}, {7133, 1030}}},
    {7005, {{0, 2001}, {7138, 2002}, {7072, 2003}, {7221, 2004}, {7140, 2005}, {7222, 2006}, {7063, 2007},
            {7223, 2008}, {7167, 2009}, {7168, 2010}, {7081, 2011}}},
    {1015, {{1013, 2027}}},
    {7007, {{0, 2018}, {7227, 2019}, {7082, 2020}, {7083, 2021}, {7084, 2019}, {7228, 2022}, {7087, 2023},
            {7088, 2022}, {7229, 2024}, {7090, 2025}, {7091, 2024}, {7060, 2026}}},
    {7030, {{0, 2012}}},
    {7026, {{0, 2031}, {7230, 2032}, {7188, 2033}, {7181, 2034}, {7182, 2035}, {7231, 1013}}},
    {7019, {{0, 2013}, {7224, 2014}, {7225, 2015}, {7226, 2016}}},
};

// The same structure serves the menus: the dialog field holds the menu kind and the control field
// the command id.
const SDialogTexts kMenus[] = {
    {0, {{32800, 1145}, {32813, 1147}, {32814, 1146}, {32805, 2049}, {32821, 2050}, {32822, 2051}, {32824, 2052}}},
    {1, {{32826, 2043}, {32825, 2044}, {32827, 2045}, {32828, 2046}, {32829, 2047}}},
    {2, {{32803, 2039}, {32809, 2040}, {32810, 2041}, {32811, 2042}}},
    {5, {{32802, 2048}}},
};

}  // namespace

void ApplyDialogTexts(int dialogId, const ITradeTexts& table,
                      const std::function<bool(int, const std::string&)>& setText) {
    // The setter's answer is ignored, so a control that the dialog lacks does not stop the rest.
    for (const SDialogTexts& d : kDialogs)
        if (d.dialog == dialogId)
            for (const SAssign& a : d.items) setText(a.control, table.GetText(a.text));
    // Runs for every dialog id, so a dialog without a table still gets its two buttons.
    setText(1, table.GetText(1));
    setText(2, table.GetText(2));
}

void ApplyMenuTexts(int menuKind, const ITradeTexts& table,
                    const std::function<bool(int, const std::string&)>& setText) {
    // Unlike the dialogs, no texts are added after the table.
    for (const SDialogTexts& m : kMenus)
        if (m.dialog == menuKind)
            for (const SAssign& a : m.items) setText(a.control, table.GetText(a.text));
}

}  // namespace trade
