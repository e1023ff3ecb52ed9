#include "chartquotes.h"

#include <cmath>
#include <cstring>

#include "quoteserver.h"

namespace {
void Put16(std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }
void Put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
void Put64(std::string& s, int64_t v) { s.append(reinterpret_cast<const char*>(&v), 8); }
void PutCode(std::string& s, const std::string& code) {
    char field[12] = {};
    std::strncpy(field, code.c_str(), sizeof field - 1);
    s.append(field, sizeof field);
}
}  // namespace

std::vector<SVenueSymbol> DefaultVenueSymbols() {
    return {{"AU9999", 39000, 38000, 38550}, {"AG9999", 5100, 4900, 5020}, {"PT9995", 21500, 21000, 21320}};
}

std::string TimeShareReply(const std::string& request, const SChartQuoteOptions& o) {
    uint16_t type = 0x0100, serial = 0;
    if (request.size() >= 4) {
        std::memcpy(&type, request.data(), 2);
        std::memcpy(&serial, request.data() + 2, 2);
    }
    if (o.staleSerial) --serial;
    std::string out;
    Put16(out, type);
    Put16(out, serial);
    Put32(out, static_cast<uint32_t>(o.minutes));
    for (int i = 0; i < o.minutes; ++i) {
        const int minute = o.firstMinute + i;
        const int day = minute / 1440;
        const int m = minute % 1440;
        Put32(out, static_cast<uint32_t>(o.date + day));
        Put32(out, static_cast<uint32_t>(m / 60 * 100 + m % 60));
        Put32(out, static_cast<uint32_t>(o.basePrice + static_cast<int>(200 * std::sin(i / 20.0))));
    }
    return out;
}

std::string FullQuoteReply(const std::vector<SVenueSymbol>& symbols, int64_t time) {
    std::string out;
    Put16(out, 0x0200);
    Put16(out, 0);
    Put32(out, static_cast<uint32_t>(symbols.size()));
    for (const SVenueSymbol& s : symbols) {
        Put64(out, time);
        PutCode(out, s.code);
        Put32(out, 0);
        Put32(out, s.high);
        Put32(out, s.low);
        Put32(out, s.last);
    }
    return out;
}

std::string QuotePush(const std::vector<std::pair<std::string, uint32_t>>& prices, int64_t time) {
    std::string out;
    Put16(out, 0x0B00);
    Put16(out, 0);
    Put32(out, static_cast<uint32_t>(prices.size()));
    for (const auto& p : prices) {
        PutCode(out, p.first);
        Put32(out, p.second);
        Put64(out, time);
    }
    return out;
}

void ServeChartQuotes(CQuoteServer& server, const std::vector<SVenueSymbol>& symbols,
                      const SChartQuoteOptions& options, int64_t quoteTime) {
    auto timeShare = [options](const std::string& request) { return TimeShareReply(request, options); };
    server.SetResponder(0x0100, timeShare);
    server.SetResponder(0x1100, timeShare);
    server.SetResponder(0x0200, [symbols, quoteTime](const std::string&) { return FullQuoteReply(symbols, quoteTime); });
}
