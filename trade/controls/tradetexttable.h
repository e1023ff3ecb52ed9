// Trade's text table: every user-visible text that the code does not fix comes from section
// TRADE of "language.dat" by numeric id; the table also keeps the 120-byte block of interface
// colours the main program hands over. One process-wide instance, never deleted.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "sessionlocks.h"
#include "tradetexts.h"

namespace trade {

class CTradeTextTable : public ITradeTexts {
public:
    static CTradeTextTable& Instance();

    CTradeTextTable() = default;
    // Reads "<folder>\language.dat" (the path separator of the folder text is kept as given);
    // 0 loaded, -1 when the file could not be read (a notice goes to standard output and the
    // table stays as it was).
    int Load(const std::string& programFolder);
    // Loads from a file path directly.
    int LoadFile(const std::string& path);
    std::string GetText(int id) const override;
    size_t Count() const;

    // The block the main program copies in with SetInterfaceColor.
    static constexpr size_t kInterfaceBlockBytes = 120;
    void SetInterfaceBlock(const void* block);
    void GetInterfaceBlock(void* out) const;

private:
    mutable CSessionLock lock_;
    std::map<int, std::string> texts_;
    uint32_t colours_[30] = {};
};

// Text 1186 when the flag is exactly "1", else text 1187 (yes/no columns).
std::string GetFlagText(const std::string& flag, const ITradeTexts& table);

// Puts the table's texts on one of Trade's dialogs: setText(control id, text) for every
// assignment of that dialog (control id 0 is the dialog's caption), then the OK (1) and
// Cancel (2) buttons. setText answers false for a control the dialog does not have.
void ApplyDialogTexts(int dialogId, const ITradeTexts& table,
                      const std::function<bool(int controlId, const std::string& text)>& setText);
// The same for the items of one of Trade's popup menus by command id; kinds without a table
// change nothing.
void ApplyMenuTexts(int menuKind, const ITradeTexts& table,
                    const std::function<bool(int commandId, const std::string& text)>& setText);

}  // namespace trade
