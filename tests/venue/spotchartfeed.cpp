/*
 * Makes up a spot market's data from a seed and a fixed clock, and packs it into binary replies
 * and pushes. Each figure starts from DayMinutes, a price walk that can be recomputed for any
 * symbol and day; DayOf sums it into quote figures and Bars groups it into longer bars. Answer
 * picks the reply by request type and NextPushes makes the updates, both under the same mutex,
 * while the helpers below them take no lock. The symbols are set up by the constructor, and only
 * the push round advances afterwards, so equal requests get equal replies.
 */
#include "spotchartfeed.h"

#include <algorithm>
#include <cstring>

#include "quoteserver.h"
#include "venuesymbols.h"

// ServeSpotChartFeed registers exactly these types, so each needs a case in Answer; one without a
// case would get the empty string, which the server does not send.
const uint16_t CSpotChartFeed::kTypes[6] = {0x1A00, 0x02A0, 0x02A1, 0x01A0, 0x11A0, 0x06A0};

namespace {
void Put8(std::string& s, uint8_t v) { s.push_back(static_cast<char>(v)); }
// The integers go out in the host's byte order, which has to be little-endian to agree with the
// way the server reads a request type.
void Put16(std::string& s, uint16_t v) { s.append(reinterpret_cast<const char*>(&v), 2); }
void Put32(std::string& s, uint32_t v) { s.append(reinterpret_cast<const char*>(&v), 4); }
void Put64(std::string& s, int64_t v) { s.append(reinterpret_cast<const char*>(&v), 8); }
// The field is 11 bytes whatever the text: at most 10 are copied, so the last is always zero, and
// shorter text is padded with zeros.
void PutText(std::string& s, const std::string& text) {
    char field[11] = {};
    std::strncpy(field, text.c_str(), 10);
    s.append(field, sizeof field);
}
// The 8 bytes that open every payload; this is why the request fields are read from offset 8 on.
void Header(std::string& s, uint16_t type, uint32_t count = 1) {
    Put16(s, type);
    Put16(s, 0);
    Put32(s, count);
}
// A value that would run past the end reads as zero, so short requests need no check of their own
// here. The copy also allows odd offsets, such as the 23 used by History.
template <typename T>
T Get(const std::string& s, size_t at) {
    T v{};
    if (at + sizeof v <= s.size()) std::memcpy(&v, s.data() + at, sizeof v);
    return v;
}

// The SplitMix64 step, used as a hash: nearby inputs give unrelated results. Hashing seed, symbol,
// date and minute takes the place of a running generator, so any day can be made alone, in any
// order, and comes out the same each time.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Days since 1970-01-01 of a yyyymmdd date, and back.
int64_t DaysOf(int64_t date) {
    int64_t y = date / 10000, m = date / 100 % 100, d = date % 100;
    // Years are counted from March, which puts the leap day last. For 19700101 the year becomes
    // 1969, so era is 4, yoe 369 and doy 306; the sum is 719468, and taking that off gives day 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
}
int64_t DateOf(int64_t days) {
    // The inverse of DaysOf, with the same March-based years: mp 0 is March, and months 10 and 11
    // are January and February of the next calendar year, hence the year added at the end.
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    return (yoe + era * 400 + (m <= 2)) * 10000 + m * 100 + d;
}
// Steps over weekends only; holidays count as trading days. With day 0 a Thursday, (days + 4) % 7
// is 0 on Sunday and 6 on Saturday, so Monday 20240108 gives Friday 20240105.
int64_t PreviousTradingDate(int64_t date) {
    int64_t days = DaysOf(date) - 1;
    while ((days + 4) % 7 == 0 || (days + 4) % 7 == 6) --days;  // 1970-01-01 was a Thursday
    return DateOf(days);
}
// Times are decimal yyyymmddhhmmss numbers and can't simply be added to. 20240131235955 plus 10
// makes 86405 seconds of the day, which carries one day and leaves 5: 20240201000005. The sum must
// not fall below midnight, since the division truncates toward zero.
int64_t AddSeconds(int64_t time, int64_t seconds) {
    const int64_t tod = time % 1000000;
    int64_t s = tod / 10000 * 3600 + tod / 100 % 100 * 60 + tod % 100 + seconds;
    int64_t days = DaysOf(time / 1000000) + s / 86400;
    s %= 86400;
    return DateOf(days) * 1000000 + s / 3600 * 10000 + s / 60 % 60 * 100 + s % 60;
}

// The session minutes of a day: 09:01 .. 11:30 and 13:31 .. 15:00.
const std::vector<int64_t>& SessionMinutes() {
    // Built once: 150 morning and 90 afternoon minutes, 240 in all, as hhmmss numbers in rising
    // order. Minute 541 becomes 90100. DayMinutes relies on the order to stop at the clock.
    static const std::vector<int64_t> minutes = [] {
        std::vector<int64_t> out;
        for (int64_t m = 9 * 60 + 1; m <= 11 * 60 + 30; ++m) out.push_back(m / 60 * 10000 + m % 60 * 100);
        for (int64_t m = 13 * 60 + 31; m <= 15 * 60; ++m) out.push_back(m / 60 * 10000 + m % 60 * 100);
        return out;
    }();
    return minutes;
}

// Ten words, to match the i % 10 in the constructor. Each is 4 bytes, so with its number it fits
// in the 10 bytes PutText keeps.
const char* const kWords[] = {"\xB4\xF3\xC3\xD7", "\xD0\xA1\xC2\xF3", "\xD3\xF1\xC3\xD7", "\xB4\xF3\xB6\xB9",
                              "\xC3\xDE\xBB\xA8", "\xB0\xD7\xCC\xC7", "\xB2\xE8\xD2\xB6", "\xBA\xEC\xD4\xE6",
                              "\xC6\xBB\xB9\xFB", "\xBB\xA8\xC9\xFA"};
const char kSpotMarket[] = "\xCF\xD6\xBB\xF5";             // spot
const char kMetalsMarket[] = "\xB9\xF3\xBD\xF0\xCA\xF4";  // precious metals
}  // namespace

CSpotChartFeed::CSpotChartFeed(const SSpotFeedOptions& options) : options_(options) {
    // Market 1: the spot market given, or sixty spot symbols; market 2: the venue's own symbol file.
    for (SSpotFeedSymbol s : options.spotMarket) {
        s.market = 1;
        symbols_.push_back(s);
    }
    for (int i = 0; i < (options.spotMarket.empty() ? 60 : 0); ++i) {
        // Decimals cycle through 0, 2 and 3. For i = 1 they are 2, the price is 1097 and the scale
        // 100, so S002 has a base price of 109700 in wire units. The number after the word rises
        // every ten symbols, which keeps the names distinct.
        const int decimals = (i % 3 == 0) ? 0 : (i % 3 == 1 ? 2 : 3);
        const uint32_t price = 1000 + 97 * static_cast<uint32_t>(i);  // in whole units
        uint32_t scale = 1;
        for (int k = 0; k < decimals; ++k) scale *= 10;
        char code[16];
        std::snprintf(code, sizeof code, "S%03d", i + 1);
        symbols_.push_back({1, code, std::string(kWords[i % 10]) + std::to_string(i / 10 + 1), decimals,
                            price * scale, 100000u * static_cast<uint32_t>(i + 1)});
    }
    std::vector<venue::SVenueSymbol> file;
#ifdef YAV_VENUE_SYMBOL_FILE
    venue::ReadSymbolFile(YAV_VENUE_SYMBOL_FILE, file);
#endif
    for (const venue::SVenueSymbol& s : file) {
        // A code is quoted in one market only: pushes and row updates find their row by code.
        if (std::any_of(options.spotMarket.begin(), options.spotMarket.end(),
                        [&](const SSpotFeedSymbol& spot) { return spot.code == s.code; }))
            continue;
        uint32_t scale = 1;
        // Stops at six decimals because 4000 x 10^6 still fits in 32 bits and 4000 x 10^7 would
        // not.
        for (int k = 0; k < s.decimals && k < 6; ++k) scale *= 10;
        symbols_.push_back({2, s.code, s.name, s.decimals, 4000u * scale, 0});
    }
}

uint32_t CSpotChartFeed::DayPrevClose(size_t symbol, int64_t date) const {
    const uint32_t base = symbols_[symbol].basePrice;
    // Today starts from the symbol's base price. Any other day gets its own close, hashed from the
    // date and within 5 % of the base: a base of 109700 with a spread of 1000 gives 115185. No day
    // depends on another, so Bars can walk back without a stored history.
    if (date == options_.now / 1000000) return base;
    const int64_t spread = static_cast<int64_t>(Mix(options_.seed ^ (symbol << 40) ^ static_cast<uint64_t>(date)) % 2001) - 1000;
    return static_cast<uint32_t>(base + static_cast<int64_t>(base) * spread / 20000);
}

std::vector<CSpotChartFeed::SMinute> CSpotChartFeed::DayMinutes(size_t symbol, int64_t date, int64_t upTo) const {
    std::vector<SMinute> out;
    const uint32_t prevClose = DayPrevClose(symbol, date);
    // A tick is 1/2000 of the previous close, but at least 1 so that low prices still move. For
    // 109700 the tick is 54 and the walk stays between 104215 and 115185.
    const int64_t tick = std::max<int64_t>(1, prevClose / 2000);
    const int64_t lo = prevClose - prevClose / 20, hi = prevClose + prevClose / 20;
    int64_t price = prevClose;
    uint64_t i = 0;
    for (int64_t tod : SessionMinutes()) {
        if (tod > upTo) break;
        // The date is shifted by 12 bits to leave room for the minute's index, and the symbol by
        // 40 to stay above both, so no two minutes share a key. One hash then serves the whole
        // minute, with a different shift for each figure.
        const uint64_t h = Mix(options_.seed ^ (symbol << 40) ^ (static_cast<uint64_t>(date) << 12) ^ i++);
        const int64_t open = price;
        price = std::min(hi, std::max(lo, price + (static_cast<int64_t>(h % 5) - 2) * tick));
        // The walk wanders within the minute too: a bar spans its open and close and a few
        // ticks either side, as a traded minute does.
        const int64_t high = std::max(open, price) + static_cast<int64_t>((h >> 16) % 3) * tick;
        const int64_t low = std::max<int64_t>(1, std::min(open, price) - static_cast<int64_t>((h >> 24) % 3) * tick);
        // Lots run from 1 to 50 and are never 0: Bars takes a bar with 0 lots for one not yet
        // started.
        out.push_back({date * 1000000 + tod, static_cast<uint32_t>(price), 1 + static_cast<uint32_t>((h >> 8) % 50),
                       static_cast<uint32_t>(open), static_cast<uint32_t>(high), static_cast<uint32_t>(low)});
    }
    return out;
}

std::vector<CSpotChartFeed::SMinute> CSpotChartFeed::TodayMinutes(size_t symbol) const {
    // Splits the clock into date and time of day. Before 09:01 the result is empty, and DayOf then
    // falls back on the previous close.
    return DayMinutes(symbol, options_.now / 1000000, options_.now % 1000000);
}

std::vector<CSpotChartFeed::SBar> CSpotChartFeed::Bars(size_t symbol, int period, uint32_t offset, uint32_t count) const {
    std::vector<SBar> newest;
    const size_t depth = static_cast<size_t>(std::max(0, options_.depth));
    // The offset counts back from the newest bar, so offset + count bars are needed, up to the
    // depth. Offset 2 and count 3 build five bars and return the three oldest of them. The sum is
    // made in size_t so that large 32-bit values do not wrap.
    const size_t want = std::min<size_t>(depth, static_cast<size_t>(offset) + count);
    if (offset >= want) return {};
    int minutesPerBar = 0, daysPerBar = 0;
    switch (period) {
    case 1: case 5: case 10: case 15: case 30: case 60: minutesPerBar = period; break;
    case 101: daysPerBar = 1; break;
    case 102: daysPerBar = 5; break;
    case 103: daysPerBar = 22; break;
    // An unknown period has to leave here: with both lengths 0 the loop below would never add a
    // bar and never end.
    default: return {};
    }
    // Minutes must come in oldest first: the first one sets the open and each later one overwrites
    // the close.
    auto merge = [](SBar& bar, const SMinute& m) {
        if (bar.lots == 0) {
            bar.open = m.open;
            bar.high = m.high;
            bar.low = m.low;
        }
        bar.time = std::max(bar.time, m.time);
        bar.close = m.price;
        bar.high = std::max(bar.high, m.high);
        bar.low = std::min(bar.low, m.low);
        bar.lots += m.lots;
        bar.amount += static_cast<int64_t>(m.price) * m.lots;
    };
    const int64_t today = options_.now / 1000000;
    int64_t date = today;
    SBar group{};
    int groupDays = 0;
    // Adds bars newest first, one day a turn. It ends because each earlier day has its full 240
    // minutes; only today may be cut short by the clock, or be empty and add nothing.
    while (newest.size() < want) {
        const std::vector<SMinute> minutes = DayMinutes(symbol, date, date == today ? options_.now % 1000000 : 240000);
        if (minutesPerBar > 0) {
            std::vector<SBar> day;
            // Groups start afresh each day and count minutes across the midday break. With period
            // 60 the third bar covers 11:01 to 11:30 and 13:31 to 14:00. Today's last bar may hold
            // fewer minutes than the others.
            for (size_t i = 0; i < minutes.size(); i += static_cast<size_t>(minutesPerBar)) {
                SBar bar{};
                for (size_t k = i; k < minutes.size() && k < i + static_cast<size_t>(minutesPerBar); ++k) merge(bar, minutes[k]);
                day.push_back(bar);
            }
            newest.insert(newest.end(), day.rbegin(), day.rend());
        } else if (!minutes.empty()) {
            // Longer bars close with their newest day; the group walks back from it.
            SBar day{};
            for (const SMinute& m : minutes) merge(day, m);
            if (group.lots == 0) {
                group = day;
            } else {
                // The day being added is older than the group, so it replaces the open, while
                // close and time stay those of the newest day. A 102 bar is thus five trading days
                // counted back from the newest, not a calendar week.
                group.open = day.open;
                group.high = std::max(group.high, day.high);
                group.low = std::min(group.low, day.low);
                group.lots += day.lots;
                group.amount += day.amount;
            }
            if (++groupDays == daysPerBar) {
                newest.push_back(group);
                group = SBar{};
                groupDays = 0;
            }
        }
        date = PreviousTradingDate(date);
    }
    // A whole day's bars are added at once, so there may be more than wanted; the oldest ones are
    // dropped. Then the newest 'offset' bars are skipped and the rest turned round to run oldest
    // first.
    newest.resize(want);
    std::vector<SBar> out(newest.begin() + offset, newest.end());
    std::reverse(out.begin(), out.end());
    return out;
}

// Starts a reply with the header and the request's own 14 key bytes, or zeros when the request is
// too short, so what follows is at offset 22 either way. *found is the symbol's index, or -1.
std::string CSpotChartFeed::KeyedReply(uint16_t type, const std::string& request, int* found) const {
    std::string out;
    Header(out, type);
    out.append(request.size() >= 22 ? request.substr(8, 14) : std::string(14, '\0'));
    *found = FindSymbol(request);
    return out;
}

int CSpotChartFeed::FindSymbol(const std::string& request) const {
    if (request.size() < 22) return -1;
    // The key is a byte, a 16-bit market and an 11-byte code, so the code starts at 8 + 3. It ends
    // at its first zero, or after 11 bytes without one. The market is not compared; the code alone
    // decides.
    const std::string code(request.data() + 11, strnlen(request.data() + 11, 11));
    for (size_t i = 0; i < symbols_.size(); ++i)
        if (symbols_[i].code == code) return static_cast<int>(i);
    return -1;
}

// A request shorter than two bytes reads as type 0 and, like an unknown type, gets an empty reply,
// which the quote server does not send.
std::string CSpotChartFeed::Answer(const std::string& request) {
    std::lock_guard<std::mutex> lock(mu_);
    switch (Get<uint16_t>(request, 0)) {
    case 0x1A00: return CodeTable();
    case 0x02A0: return ListPage(request);
    case 0x02A1: return Quote(request);
    case 0x01A0: return Ticks(request);
    case 0x11A0: return TimeShare(request);
    case 0x06A0: return History(request);
    default: return std::string();
    }
}

std::string CSpotChartFeed::CodeTable() const {
    std::string out;
    Header(out, 0x1A00);
    // These counts match the two market entries and the two session entries written below, and
    // have to change with them. Each symbol row after those takes 40 bytes.
    Put16(out, 2);
    Put16(out, 2);
    Put16(out, static_cast<uint16_t>(symbols_.size()));
    PutText(out, kSpotMarket);
    Put16(out, 1);
    PutText(out, kMetalsMarket);
    Put16(out, 2);
    const uint32_t sessions[2][2] = {{90000, 113000}, {133000, 150000}};
    for (uint8_t i = 0; i < 2; ++i) {
        Put8(out, i);
        Put32(out, sessions[i][0]);
        Put32(out, sessions[i][1]);
    }
    for (const SSpotFeedSymbol& s : symbols_) {
        PutText(out, s.code);
        PutText(out, s.name);
        Put16(out, 3);
        Put16(out, s.market);
        Put8(out, static_cast<uint8_t>(s.decimals));
        Put8(out, 0);
        Put32(out, s.stock);
        Put64(out, 10000);  // a trading unit of 1
    }
    return out;
}

namespace {
struct SDay {
    uint32_t open, high, low, last, prevClose, lots, lastLots;
    int64_t amount;
};
}  // namespace

// The day so far: quote block figures of a symbol at the clock.
static SDay DayOf(const std::vector<CSpotChartFeed::SMinute>& minutes, uint32_t prevClose) {
    // With no minutes yet, all the prices are the previous close and the volumes are 0, so a
    // symbol still has a valid quote before the session.
    SDay d{prevClose, prevClose, prevClose, prevClose, prevClose, 0, 0, 0};
    if (!minutes.empty()) d.open = d.high = d.low = minutes.front().open;
    for (const CSpotChartFeed::SMinute& m : minutes) {
        d.high = std::max(d.high, m.high);
        d.low = std::min(d.low, m.low);
        d.last = m.price;
        d.lots += m.lots;
        d.lastLots = m.lots;
        d.amount += static_cast<int64_t>(m.price) * m.lots;
    }
    return d;
}

// Last price, its volume, the deal side, the change and its percentage: the head of both blocks.
static void PutBlockHead(std::string& out, const SDay& d, int decimals, uint8_t side) {
    double scale = 1;
    for (int k = 0; k < decimals; ++k) scale *= 10;
    // Made in double because an unsigned difference would wrap on a fall. With 2 decimals, 110700
    // against 109700 is a change of 10.00, sent as 1000, and 0.91 %, sent as 91.
    const double change = (static_cast<double>(d.last) - d.prevClose) / scale;
    Put32(out, d.last);
    Put32(out, d.lastLots * 100);
    Put8(out, side);
    // Goes through a signed integer first, since converting a negative double straight to unsigned
    // is undefined. The fraction is cut toward zero.
    Put32(out, static_cast<uint32_t>(static_cast<int32_t>(change * 100)));
    Put32(out, static_cast<uint32_t>(static_cast<int32_t>(d.prevClose ? change * scale * 10000 / d.prevClose : 0)));
}

static void PutBlock(std::string& out, const SDay& d, int decimals, uint8_t side) {
    PutBlockHead(out, d, decimals, side);
    Put32(out, d.open);
    Put32(out, d.high);
    Put32(out, d.low);
    Put32(out, d.prevClose);
    Put32(out, d.prevClose);  // reference
    Put32(out, d.lots * 100);
    Put64(out, d.amount);
    Put32(out, 120);   // volume ratio 1.20
    Put32(out, static_cast<uint32_t>(-350));  // order ratio -3.50
}

static void PutLevels(std::string& out, uint32_t last, uint32_t tick) {
    Put16(out, 5);
    for (uint32_t k = 1; k <= 5; ++k) {
        // The prices are unsigned, so a level that would reach zero or below is sent as 0 instead
        // of wrapping. A last price of 3 with tick 1 gives 2, 1, 0, 0, 0 below it.
        Put32(out, last > k * tick ? last - k * tick : 0);
        Put32(out, 1000 * k);
        Put32(out, last + k * tick);
        Put32(out, 1500 * k);
    }
}

std::string CSpotChartFeed::ListPage(const std::string& request) const {
    std::string out;
    Header(out, 0x02A0);
    out.append(request.size() >= 18 ? request.substr(8, 10) : std::string(10, '\0'));
    uint16_t market = Get<uint16_t>(request, 8);
    if (market == 0) market = 1;
    // Rows are numbered from 1 within the market, and 0 is taken as 1. First 21 with 20 rows gives
    // the market's 21st to 40th symbols. A request too short to hold the row count gets an empty
    // page.
    const uint16_t first = std::max<uint16_t>(1, Get<uint16_t>(request, 12));
    const uint16_t rows = Get<uint16_t>(request, 14);
    std::vector<size_t> page;
    int number = 0;
    for (size_t i = 0; i < symbols_.size(); ++i) {
        if (symbols_[i].market != market) continue;
        ++number;
        if (number >= first && page.size() < rows) page.push_back(i);
    }
    Put16(out, static_cast<uint16_t>(page.size()));
    const int64_t today = options_.now / 1000000;
    for (size_t i : page) {
        const SSpotFeedSymbol& s = symbols_[i];
        const SDay d = DayOf(TodayMinutes(i), s.basePrice);
        Put8(out, 0);
        Put16(out, s.market);
        PutText(out, s.code);
        Put32(out, static_cast<uint32_t>(today));
        Put64(out, options_.now);
        PutBlock(out, d, s.decimals, 0);
        const uint32_t tick = std::max<uint32_t>(1, s.basePrice / 2000);
        Put32(out, d.last - tick);
        Put32(out, 1000);
        Put32(out, d.last + tick);
        Put32(out, 1500);
    }
    return out;
}

std::string CSpotChartFeed::Quote(const std::string& request) const {
    int found = -1;
    std::string out = KeyedReply(0x02A1, request, &found);
    // An unknown code still gets a reply of the usual layout, with zero figures and no price
    // levels. Symbol 0 only lends its decimals then, so the symbol list must not be empty.
    const size_t i = found < 0 ? 0 : static_cast<size_t>(found);
    const SSpotFeedSymbol& s = symbols_[i];
    const SDay d = found < 0 ? SDay{} : DayOf(TodayMinutes(i), s.basePrice);
    Put32(out, static_cast<uint32_t>(options_.now / 1000000));
    Put64(out, options_.now);
    PutBlock(out, d, s.decimals, 0);
    Put32(out, static_cast<uint32_t>(-1250));  // order difference
    // 40 and 60 add up to the 100 units of a lot, so inner and outer together equal the block's
    // volume.
    Put32(out, d.lots * 40);                   // inner
    Put32(out, d.lots * 60);                   // outer
    if (found < 0) {
        Put16(out, 0);
        return out;
    }
    PutLevels(out, d.last, std::max<uint32_t>(1, s.basePrice / 2000));
    return out;
}

std::string CSpotChartFeed::Ticks(const std::string& request) const {
    int found = -1;
    std::string out = KeyedReply(0x01A0, request, &found);
    std::vector<SMinute> minutes;
    if (found >= 0) minutes = TodayMinutes(static_cast<size_t>(found));
    // Sends the last 20 minutes, one deal for each, oldest first; earlier in the session there are
    // fewer.
    const size_t first = minutes.size() > 20 ? minutes.size() - 20 : 0;
    Put16(out, static_cast<uint16_t>(minutes.size() - first));
    for (size_t k = first; k < minutes.size(); ++k) {
        Put32(out, static_cast<uint32_t>(minutes[k].time / 1000000));
        Put64(out, minutes[k].time - 100 + 30);  // half a minute before the minute closes
        Put8(out, static_cast<uint8_t>(k % 2));
        Put32(out, minutes[k].price);
        Put32(out, minutes[k].lots * 100);
    }
    return out;
}

std::string CSpotChartFeed::TimeShare(const std::string& request) const {
    int found = -1;
    std::string out = KeyedReply(0x11A0, request, &found);
    std::vector<SMinute> minutes;
    if (found >= 0) minutes = TodayMinutes(static_cast<size_t>(found));
    // One item for each minute up to the clock, at most 240. An unknown symbol gets the key and a
    // count of 0.
    Put16(out, static_cast<uint16_t>(minutes.size()));
    for (const SMinute& m : minutes) {
        Put32(out, static_cast<uint32_t>(m.time / 1000000));
        Put64(out, m.time);
        Put32(out, m.price);
        Put32(out, m.price * m.lots);
        Put32(out, m.lots * 100);
    }
    return out;
}

std::string CSpotChartFeed::History(const std::string& request) const {
    int found = -1;
    std::string out = KeyedReply(0x06A0, request, &found);
    std::vector<SBar> bars;
    // The period is the byte at 22, the offset the four bytes at 23 and the count the four at 27,
    // which is why 31 bytes are needed. The cap of 5000 bounds the work and keeps the number of
    // bars within its 16-bit field.
    if (found >= 0 && request.size() >= 31)
        bars = Bars(static_cast<size_t>(found), Get<uint8_t>(request, 22), Get<uint32_t>(request, 23),
                    std::min<uint32_t>(Get<uint32_t>(request, 27), 5000));
    Put16(out, static_cast<uint16_t>(bars.size()));
    for (const SBar& b : bars) {
        Put32(out, 0);
        Put64(out, b.time);
        Put32(out, b.open);
        Put32(out, b.close);
        Put32(out, b.high);
        Put32(out, b.low);
        Put64(out, b.amount);
        Put32(out, b.lots * 100);
    }
    return out;
}

std::vector<std::string> CSpotChartFeed::NextPushes() {
    std::lock_guard<std::mutex> lock(mu_);
    const int round = pushRound_++;
    // The symbols take turns: with 60 of them, round 125 is index 5. The constructor falls back on
    // sixty symbols when no spot market is given, so the divisor is not 0.
    const size_t i = static_cast<size_t>(round) % symbols_.size();
    const SSpotFeedSymbol& s = symbols_[i];
    SDay d = DayOf(TodayMinutes(i), s.basePrice);
    // Pushed times move 7 seconds a round, while options_.now stays put: the replies do not follow
    // the pushes.
    const int64_t time = AddSeconds(options_.now, 7 * (round + 1));
    const uint32_t tick = std::max<uint32_t>(1, s.basePrice / 2000);
    const uint64_t h = Mix(options_.seed ^ static_cast<uint64_t>(round));
    // Moves at most two ticks from the day's last price, not from the previous push, so the pushed
    // prices do not drift away however long it runs. One tick is the floor.
    d.last = static_cast<uint32_t>(std::max<int64_t>(tick, static_cast<int64_t>(d.last) + (static_cast<int64_t>(h % 5) - 2) * tick));
    d.lastLots = 1 + static_cast<uint32_t>((h >> 8) % 20);
    // The day's volume grows with the rounds, its amount with it at the pushed price, so the
    // day's average stays a price of the day.
    const uint32_t dealt = d.lastLots * static_cast<uint32_t>(round / static_cast<int>(symbols_.size()) + 1);
    d.lots += dealt;
    d.amount += static_cast<int64_t>(d.last) * dealt;
    // Every third round carries no deal (side 2 or 3).
    const uint8_t side = round % 3 == 2 ? static_cast<uint8_t>(2 + (round / 3) % 2) : static_cast<uint8_t>(round % 2);

    std::vector<std::string> pushes;
    std::string key;
    Put8(key, 0);
    Put16(key, s.market);
    PutText(key, s.code);
    // Like PutBlock but without open, high, low and the two closes. The two fixed ratios are
    // repeated here, so a change to one place needs the other.
    auto pushBlock = [&](std::string& out) {
        PutBlockHead(out, d, s.decimals, side);
        Put32(out, d.lots * 100);
        Put64(out, d.amount);
        Put32(out, 120);
        Put32(out, static_cast<uint32_t>(-350));
    };
    std::string quote;
    Header(quote, 2977);
    quote += key;
    Put32(quote, static_cast<uint32_t>(time / 1000000));
    Put64(quote, time);
    pushBlock(quote);
    // From here on the fields follow the order of the Quote reply, as the row push below ends like
    // a ListPage row.
    Put32(quote, static_cast<uint32_t>(-1250));
    Put32(quote, d.lots * 40);
    Put32(quote, d.lots * 60);
    PutLevels(quote, d.last, tick);
    pushes.push_back(quote);

    std::string row;
    Header(row, 2976);
    row += key;
    Put32(row, static_cast<uint32_t>(time / 1000000));
    Put64(row, time);
    pushBlock(row);
    Put32(row, d.last - tick);
    Put32(row, 1000);
    Put32(row, d.last + tick);
    Put32(row, 1500);
    pushes.push_back(row);

    // Rounds 9, 19, 29 and so on add a third payload for the same symbol, with its base price and
    // stock.
    if (round % 10 == 9) {
        std::string reset;
        Header(reset, 6910, 1);
        Put32(reset, 0);
        Put32(reset, 0);
        Put32(reset, 0);
        reset += key;
        Put32(reset, s.basePrice);
        Put32(reset, 0);
        Put64(reset, 0);
        Put64(reset, s.stock);
        pushes.push_back(reset);
    }
    return pushes;
}

void ServeSpotChartFeed(CQuoteServer& server, std::shared_ptr<CSpotChartFeed> feed, const std::set<uint16_t>& keep,
                        int pushMs) {
    // Types in 'keep' are left to whatever the server already has for them. The lambdas share
    // ownership, so the feed lives as long as the server keeps them. Without a push interval, a
    // push source set earlier stays in place.
    for (uint16_t type : CSpotChartFeed::kTypes)
        if (!keep.count(type)) server.SetResponder(type, [feed](const std::string& r) { return feed->Answer(r); });
    if (pushMs > 0) server.SetPushSource([feed] { return feed->NextPushes(); }, pushMs);
}
