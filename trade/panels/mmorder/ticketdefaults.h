// What a market-maker ticket keeps of a sent order: in trade.ini and the session, the open
// ticket's symbol, lots, deviation and confirm box, the close ticket's confirm box; and, in the
// session only, the values the [DEFAULT] modes ask to follow the last order.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "mmorderfill.h"

namespace trade {

class CTradeSession;
class CLocalSetup;

// 0 saved, -1 the file could not be loaded (nothing kept), -2 kept but not written.
int SaveOrderDefaults(CTradeSession& s, const std::string& path, const SOpenTicketOrder& sent, bool confirmOn);
// Any of the [DEFAULT] keys, in trade.ini (only keys it already has) and the session.
int SaveTicketValues(CTradeSession& s, const std::string& path,
                     const std::vector<std::pair<std::string, std::string>>& values);
// The order window's keys after a send: SETUPSYMBOL unless [DEFAULT] SYMBOL is "2",
// SETUPVOLUME unless VOLUME is "1", SETUPDEVIATION unless DEVIATION is "1", and NEEDCHECK.
std::vector<std::pair<std::string, std::string>> OrderWindowDefaults(const CLocalSetup& setup, const std::string& code,
                                                                     const std::string& quantity,
                                                                     const std::string& deviation, bool confirmOn);
int SaveNeedCheck(CTradeSession& s, const std::string& path, bool confirmOn);

// SETUPSYMBOL when SYMBOL is "1", SETUPDEVIATION when DEVIATION is "0", SETUPVOLUME when
// VOLUME is "0".
void FollowSentOrder(CTradeSession& s, const SOpenTicketOrder& sent);

}  // namespace trade
