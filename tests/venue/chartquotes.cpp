/*
 * Builds the quote venue's replies from formulas instead of recorded data, so the same request and
 * options give the same bytes. ServeChartQuotes binds the reply builders to their message types,
 * while the result of QuotePush is for the caller to send. Each message starts with a 2-byte type,
 * a 2-byte serial and a 4-byte item count, followed by fixed-size items. The Put helpers append
 * numbers in the host's byte order, and nothing is kept between requests.
 */
#include "chartquotes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "quoteserver.h"

namespace {
void Put16(std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }
void Put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
void Put64(std::string& s, int64_t v) { s.append(reinterpret_cast<const char*>(&v), 8); }
// Copying at most 11 characters into the zeroed field leaves a terminator; a longer code is cut.
void PutCode(std::string& s, const std::string& code) {
    char field[12] = {};
    std::strncpy(field, code.c_str(), sizeof field - 1);
    s.append(field, sizeof field);
}
}  // namespace

namespace {
// Days since 1970-01-01 of a civil date and back (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day last: 2024-03-01 gives era 5, year of
    // era 24 and day of year 0, so 730485 + 8766 - 719468 = 19783.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
void CivilFromDays(int64_t z, int* y, int* m, int* d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    *d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    *m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    *y = static_cast<int>(yoe + era * 400 + (*m <= 2));
}

// Date and hhmm of the bar `back` periods before the newest one.
void BarTime(int period, int back, int newestDate, uint32_t* date, uint32_t* hhmm) {
    const int y0 = newestDate / 10000, m0 = newestDate / 100 % 100, d0 = newestDate % 100;
    int y, m, d;
    if (period == 103) {
        // Months are counted from year 0 so that stepping back crosses the year: three back from
        // 202403 is 24290 - 3 = 24287, or 20231201.
        const int months = y0 * 12 + (m0 - 1) - back;
        *date = static_cast<uint32_t>((months / 12) * 10000 + (months % 12 + 1) * 100 + 1);
        *hhmm = 0;
        return;
    }
    if (period >= 101) {
        CivilFromDays(DaysFromCivil(y0, m0, d0) - back * (period == 102 ? 7 : 1), &y, &m, &d);
        *date = static_cast<uint32_t>(y * 10000 + m * 100 + d);
        *hhmm = 0;
        return;
    }
    const int minutes = period == 62 ? 120 : period == 64 ? 240 : period;
    // Minute bars step back by the clock from 15:00, nights and weekends included: 16 bars of 60
    // minutes before 15:00 on 20240301 is 23:00 on 20240229.
    const int64_t t = (DaysFromCivil(y0, m0, d0) * 1440 + 15 * 60) - static_cast<int64_t>(back) * minutes;
    // The division rounds down for negative t too, so minute stays within 0 to 1439.
    const int64_t day = t >= 0 ? t / 1440 : (t - 1439) / 1440;
    const int minute = static_cast<int>(t - day * 1440);
    CivilFromDays(day, &y, &m, &d);
    *date = static_cast<uint32_t>(y * 10000 + m * 100 + d);
    *hhmm = static_cast<uint32_t>(minute / 60 * 100 + minute % 60);
}
}  // namespace

std::string HistoryReply(const std::string& request, const SChartQuoteOptions& o) {
    uint16_t serial = 0;
    int32_t period = 101, held = 0, ask = 0;
    // A request under 20 bytes keeps ask at 0 and gets a header with no bars.
    if (request.size() >= 20) {
        std::memcpy(&serial, request.data() + 2, 2);
        std::memcpy(&period, request.data() + 8, 4);
        std::memcpy(&held, request.data() + 12, 4);
        std::memcpy(&ask, request.data() + 16, 4);
    }
    // The 16-bit serial wraps: 0 becomes 65535.
    if (o.staleSerial) --serial;
    // With 5000 bars available, 4950 held and 100 asked, 50 are left to send.
    const int count = std::max(0, std::min<int>(ask, o.historyBars - std::max(0, held)));
    std::string out;
    Put16(out, 0x0600);
    Put16(out, serial);
    Put32(out, static_cast<uint32_t>(count));
    for (int i = count - 1; i >= 0; --i) {
        const int back = held + i;  // periods before the newest bar
        uint32_t date, hhmm;
        BarTime(period, back, o.historyDate, &date, &hhmm);
        const int mid = o.basePrice + static_cast<int>(400 * std::sin(back / 15.0));
        // With base 38000 the newest bar (back 0) opens at 37960 and closes at 38040; the margins
        // added below make its high 38100 and its low 37900, so open and close lie inside the
        // range.
        const int open = mid + (back % 3 - 1) * 40, close = mid - (back % 3 - 1) * 40;
        Put32(out, date);
        Put32(out, hhmm);
        Put32(out, static_cast<uint32_t>(open));
        Put32(out, static_cast<uint32_t>(std::max(open, close) + 60 + back % 5 * 10));
        Put32(out, static_cast<uint32_t>(std::min(open, close) - 60 - back % 4 * 10));
        Put32(out, static_cast<uint32_t>(close));
    }
    return out;
}

std::vector<SVenueSymbol> DefaultVenueSymbols() {
    return {{"AU9999", 39000, 38000, 38550}, {"AG9999", 5100, 4900, 5020}, {"PT9995", 21500, 21000, 21320}};
}

std::string TimeShareReply(const std::string& request, const SChartQuoteOptions& o) {
    uint16_t type = 0x0100, serial = 0;
    if (request.size() >= 4) {
        // Echoing the type lets one builder serve both 0x0100 and 0x1100.
        std::memcpy(&type, request.data(), 2);
        std::memcpy(&serial, request.data() + 2, 2);
    }
    if (o.staleSerial) --serial;
    std::string out;
    Put16(out, type);
    Put16(out, serial);
    Put32(out, static_cast<uint32_t>(o.minutes));
    for (int i = 0; i < o.minutes; ++i) {
        // With the defaults, item 240 is minute 1440: day 1, hhmm 0, dated 20240302.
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
    // quoteTime is fixed here, so later full quotes repeat the same time.
    server.SetResponder(0x0200, [symbols, quoteTime](const std::string&) { return FullQuoteReply(symbols, quoteTime); });
    server.SetResponder(0x0600, [options](const std::string& request) { return HistoryReply(request, options); });
}
