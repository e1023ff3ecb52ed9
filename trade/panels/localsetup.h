#pragma once
// Trade's own settings file "trade.ini": the order defaults of the market-maker tickets and
// the panel switches, read into the session's CLocalSetup and written back by the defaults
// dialog and the tickets.
#include <string>
#include <utility>
#include <vector>

#include "traderecords.h"

namespace trade {

// Full path of "trade.ini" beside the running program, spelt as the readers have always
// spelt it (folder, forward slash, name).
std::string GetTradeIniPath();

// Reads every key the panels use into setup. A missing key leaves its field as it was, except
// DEFAULTORDERDATE, which is cleared first. For each key the first section of that name that
// holds it wins. 0 when the file loaded, -1 when it could not be read (setup then unchanged
// but for DEFAULTORDERDATE).
int LoadLocalSetup(const std::string& path, CLocalSetup& setup);

// Puts the text of one [DEFAULT] key into its field of setup; unknown keys are ignored.
void SetLocalSetupText(CLocalSetup& setup, const std::string& key, const std::string& value);

// A value as the file writer stores it: at most 29 bytes, cut before a GBK character that
// would not fit whole.
std::string FitIniValue(const std::string& value);

// The writers' common step: load the file, replace those [DEFAULT] keys that exist in it
// (a key the file lacks stays missing), copy every value into setup, save.
// 0 saved; -1 the file could not be loaded (nothing changed, setup included); -2 the values
// reached setup but the file could not be written.
int SaveLocalDefaults(const std::string& path,
                      const std::vector<std::pair<std::string, std::string>>& values,
                      CLocalSetup& setup);

}  // namespace trade
