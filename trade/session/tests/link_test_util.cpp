/*
 * Builds server messages and reads their fields back through the venue server's own BuildMessage
 * and SplitMessage, so the tests' expectations do not depend on the client codec they check.
 */
#include "link_test_util.h"

#include "trade_server.h"

namespace linktest {

std::string ServerMessage(const std::string& type, const std::vector<std::pair<int, std::string>>& fields,
                          const std::string& session) {
    return venue::CVenueTradeServer::BuildMessage(type, session, fields);
}

std::string FieldOf(const std::string& message, int tag) {
    std::map<int, std::string> f;
    venue::CVenueTradeServer::SplitMessage(message, f);
    return f.count(tag) ? f[tag] : std::string();
}

bool HasField(const std::string& message, int tag) {
    std::map<int, std::string> f;
    venue::CVenueTradeServer::SplitMessage(message, f);
    return f.count(tag) != 0;
}

}  // namespace linktest
