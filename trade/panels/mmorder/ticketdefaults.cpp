/*
 * Keeps the values of a sent order as defaults for the next ticket. SaveOrderDefaults and
 * SaveNeedCheck build key and value pairs and hand them to SaveTicketValues, which changes
 * trade.ini and the session's setup together. OrderWindowDefaults only builds such a list, and
 * FollowSentOrder changes the session's setup without the file.
 */
#include "ticketdefaults.h"

#include "localsetup.h"
#include "tradesession.h"

namespace trade {

int SaveTicketValues(CTradeSession& s, const std::string& path,
                     const std::vector<std::pair<std::string, std::string>>& values) {
    return s.localSetup.Update([&](CLocalSetup& l) { return SaveLocalDefaults(path, values, l); });
}

int SaveOrderDefaults(CTradeSession& s, const std::string& path, const SOpenTicketOrder& sent, bool confirmOn) {
    std::vector<std::pair<std::string, std::string>> values = {{"SETUPSYMBOL", sent.symbol},
                                                                {"SETUPVOLUME", sent.lots}};
    // A limit order leaves the stored deviation as it was.
    if (!sent.limit) values.push_back({"SETUPDEVIATION", sent.deviation});
    values.push_back({"NEEDCHECK", confirmOn ? "1" : "0"});
    return SaveTicketValues(s, path, values);
}

std::vector<std::pair<std::string, std::string>> OrderWindowDefaults(const CLocalSetup& setup, const std::string& code,
                                                                     const std::string& quantity,
                                                                     const std::string& deviation, bool confirmOn) {
    // With symbol mode "2", volume mode "0" and deviation mode "1" the list holds only SETUPVOLUME
    // and NEEDCHECK.
    std::vector<std::pair<std::string, std::string>> values;
    if (setup.symbolMode != "2") values.push_back({"SETUPSYMBOL", code});
    if (setup.volumeMode != "1") values.push_back({"SETUPVOLUME", quantity});
    if (setup.deviationMode != "1") values.push_back({"SETUPDEVIATION", deviation});
    values.push_back({"NEEDCHECK", confirmOn ? "1" : "0"});
    return values;
}

int SaveNeedCheck(CTradeSession& s, const std::string& path, bool confirmOn) {
    return SaveTicketValues(s, path, {{"NEEDCHECK", confirmOn ? "1" : "0"}});
}

void FollowSentOrder(CTradeSession& s, const SOpenTicketOrder& sent) {
    s.localSetup.Update([&](CLocalSetup& l) {
        // The symbol follows at mode "1", the other two at "0"; the modes are not interchangeable.
        if (l.symbolMode == "1") l.setupSymbol = sent.symbol;
        if (l.deviationMode == "0") l.setupDeviation = sent.deviation;
        if (l.volumeMode == "0") l.setupVolume = sent.lots;
    });
}

}  // namespace trade
