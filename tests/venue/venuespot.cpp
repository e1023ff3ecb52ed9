/*
 * Keeps each account's spot rows as maps from tag to text and builds replies by writing those rows
 * out in one fixed tag order. Requests enter at Answer, which picks a list by type or hands a bid
 * order to NewOrder or Cancel; a crossing transfer goes on through Transfer before its order is
 * recorded, so a refusal leaves no row behind. The account is the one books points at during the
 * call, so books must be set first. Amounts are rounded to their printed text before they are
 * booked, which keeps rows and funds in agreement. No lock is taken here: calls must not overlap.
 */
#include "venuespot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "venuehistory.h"
#include "venuemm.h"

namespace venue {

namespace {

// Offsets of the scripted path, in price units.
const int kPath[] = {0, 3, 5, 4, 2, -1, -4, -2};
// Eight points, so a price repeats after eight steps, moving between 4 units below its base and 5
// above.
const int kPathLength = sizeof kPath / sizeof kPath[0];

// Rounds as well as formats: callers turn the text back into a number so that what they book
// equals what the row shows.
std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Every row carries the same tags in the same order, so that a reader taking each tag's i-th
// value gets row i (the order, position and deal columns of the account's list rows).
const int kRowTags[] = {1,    8047, 8098, 55,   40,   8028, 77,   8102, 8027, 8030, 8101, 8060, 54,   8029,
                        38,   14,   60,   39,   8055, 8052, 8031, 58,   8056, 8051, 8141, 9103, 8148, 1191,
                        8147, 8099, 8080, 8082, 8081, 8086, 8149, 8150, 8151, 8088, 8152, 1220};

// An absent tag reads as empty text, which atof turns into 0, so an order without a price or
// quantity fails the checks in NewOrder.
std::string Get(const std::map<int, std::string>& m, int tag) {
    auto it = m.find(tag);
    return it == m.end() ? std::string() : it->second;
}

}  // namespace

CVenueSpotBook::CVenueSpotBook(const std::vector<SVenueSymbol>& symbols) { SetSymbols(symbols); }

// Starts the new symbols at the first point of the path. The accounts' rows stay, so a row may
// name a code that Find no longer knows.
void CVenueSpotBook::SetSymbols(const std::vector<SVenueSymbol>& symbols) {
    symbols_.clear();
    int i = 0;
    for (const SVenueSymbol& v : symbols) {
        SSymbol s;
        s.v = v;
        s.unit = std::atof(v.priceUnit.c_str());
        // An empty, unreadable or negative unit becomes 1, which also keeps the next line from
        // dividing by zero.
        if (s.unit <= 0) s.unit = 1;
        // Bases start near 300, 400, 500 and so on, each rounded to a whole number of units: with
        // a unit of 0.07, round(4285.71) is 4286 and the base 300.02.
        s.base = std::round((300.0 + 100.0 * i++) / s.unit) * s.unit;
        symbols_.push_back(s);
    }
}

// The pointer goes into symbols_ and is dead after the next SetSymbols. Of two symbols with the
// same code the first is found.
const CVenueSpotBook::SSymbol* CVenueSpotBook::Find(const std::string& code) const {
    for (const SSymbol& s : symbols_)
        if (s.v.code == code) return &s;
    return nullptr;
}

// Creates an account's lists on first use. Without books the key is the empty string, which has
// lists of its own.
CVenueSpotBook::SLists& CVenueSpotBook::Lists() { return lists_[books ? books->accountId : std::string()]; }

void CVenueSpotBook::Step() {
    for (SSymbol& s : symbols_) s.step = (s.step + 1) % kPathLength;
}

// With base 300, unit 0.01 and step 2, the offset is 5 and the price 300.05.
double CVenueSpotBook::Price(const std::string& code) const {
    const SSymbol* s = Find(code);
    return s ? s->base + kPath[s->step] * s->unit : 0;
}

std::string CVenueSpotBook::QuoteBlock() const {
    std::string block;
    for (const SSymbol& s : symbols_) {
        std::string r(32, '\0');
        // At most 10 bytes are copied, so the zero fill above always leaves the code terminated
        // within its 11 bytes.
        std::memcpy(&r[0], s.v.code.data(), std::min<size_t>(s.v.code.size(), 10));
        r[11] = static_cast<char>(s.v.decimals);
        const double scale = std::pow(10.0, s.v.decimals);
        const double last = Price(s.v.code);
        // Rounded, not cut, because a product such as 300.05 * 100 may fall just below the whole
        // number. At 2 decimals and a unit of 0.01 this sends 30005, with 30004 as bid and 30006
        // as ask.
        const uint32_t prices[3] = {static_cast<uint32_t>(std::llround(last * scale)),
                                    static_cast<uint32_t>(std::llround((last - s.unit) * scale)),
                                    static_cast<uint32_t>(std::llround((last + s.unit) * scale))};
        std::memcpy(&r[12], &prices[0], 4);
        std::memcpy(&r[24], &prices[1], 4);
        std::memcpy(&r[28], &prices[2], 4);
        block += r;
    }
    return block;
}

// The date must be YYYY-MM-DD, since it becomes the start of tag 8086, by which the 2508 query
// filters. The row goes to the account books points at now, with its gain in 8088 given as 0
// whatever the prices.
void CVenueSpotBook::AddHistory(const std::string& date, const std::string& code, const std::string& side,
                                const std::string& qty, const std::string& openPrice, const std::string& closePrice) {
    SOrder h;
    const std::string no = std::to_string(nextNo_++);
    h.f = {{8098, no}, {8148, "D" + no}, {55, code},       {54, side},        {8052, openPrice},
           {14, qty},  {1191, date + " 10:00:00"},         {8080, "T" + no},  {8082, closePrice},
           {8081, qty}, {8086, date + " 14:00:00"},        {8149, "2"},       {8150, openPrice},
           {8151, "0"}, {8088, "0"}};
    Lists().history.push_back(h);
}

// Uses find because a const method cannot create the lists as Lists() does; an account without any
// counts 0. Only "1" in tag 39 is waiting: "2" is filled and "3" cancelled.
size_t CVenueSpotBook::OpenOrders() const {
    auto it = lists_.find(books ? books->accountId : std::string());
    size_t n = 0;
    if (it != lists_.end())
        for (const SOrder& o : it->second.orders) n += Get(o.f, 39) == "1";
    return n;
}

// Pads the tags a row lacks with empty text, as a skipped one would shift later rows' values. A
// tag stored in a row but not listed in kRowTags never reaches the client.
void CVenueSpotBook::Append(TradeFields& out, const std::map<int, std::string>& row) {
    for (int tag : kRowTags) out.push_back({tag, Get(row, tag)});
}

bool CVenueSpotBook::Answer(const std::string& type, const std::map<int, std::string>& in, const std::string& today,
                            std::string& replyType, TradeFields& out) {
    out.clear();
    auto list = [&](const std::vector<SOrder>& rows) {
        out = {{9001, "0"}, {9003, std::to_string(rows.size())}};
        for (const SOrder& r : rows) Append(out, r.f);
    };
    if (type == "2500") {
        replyType = "2501";
        out = {{9001, "0"}, {9003, std::to_string(symbols_.size())}};
        for (const SSymbol& s : symbols_) {
            out.insert(out.end(), {{55, s.v.code}, {8064, s.v.name}, {8067, Fixed(kContract, 0)}, {8051, std::to_string(s.v.decimals)},
                                   {8068, s.v.priceUnit}, {8069, "1"}, {8070, "100"}, {8072, "1"}, {8079, "0"}});
        }
        return true;
    }
    if (type == "2502") {
        replyType = "2503";
        list(Lists().orders);
        return true;
    }
    if (type == "2504") {
        replyType = "2505";
        list(Lists().deals);
        return true;
    }
    if (type == "2506") {
        replyType = "2507";
        list(Lists().positions);
        return true;
    }
    if (type == "2508") {
        replyType = "2509";
        // The period's bounds are dates; a position counts by the day it was transferred.
        const std::string start = Get(in, 8033), end = Get(in, 8034);
        std::vector<SOrder> rows;
        for (const SOrder& h : Lists().history) {
            const std::string day = Get(h.f, 8086).substr(0, 10);
            // Both bounds are included, and comparing text is enough because YYYY-MM-DD sorts by
            // date. If either bound is missing, the reply has no rows.
            if (!start.empty() && !end.empty() && day >= start && day <= end) rows.push_back(h);
        }
        list(rows);
        return true;
    }
    if (type == "1501") {
        // The flag drops before the return, so just one request goes unanswered, and it leaves no
        // order behind.
        if (stallNext) {
            stallNext = false;
            return false;
        }
        if (Get(in, 5) == "4") {
            replyType = "1507";
            out = Cancel(in);
        } else {
            out = NewOrder(in, today, replyType);
        }
        // Read after the order has run, so the funds include the margin, fee and profit it booked.
        // A refusal, whose 9001 is not "0", carries none.
        if (books && !out.empty() && out.front() == TradeFields::value_type{9001, "0"}) {
            const TradeFields funds = books->FundsFields();  // 9001, 9003 and the account first
            out.insert(out.end(), funds.begin() + 3, funds.end());
        }
        return true;
    }
    return false;
}

// Tag 37 of the request is matched with the order's 8098. A filled or already cancelled order gets
// the same refusal as an unknown number. The cancelled row stays listed, and no money moves
// because a waiting order holds no margin.
TradeFields CVenueSpotBook::Cancel(const std::map<int, std::string>& in) {
    for (SOrder& o : Lists().orders) {
        if (Get(o.f, 8098) != Get(in, 37) || Get(o.f, 39) != "1") continue;
        o.f[39] = "3";
        TradeFields out = {{9001, "0"}, {9003, "1"}, {9004, "1"}, {9005, "0"}, {9006, "0"}};
        Append(out, o.f);
        return out;
    }
    // A real refusal: "1" would read as a lost login and send the client round again.
    return {{9001, "43"}, {9002, "委托单不存在"}};
}

TradeFields CVenueSpotBook::NewOrder(const std::map<int, std::string>& in, const std::string& today,
                                     std::string& replyType) {
    replyType = "1502";
    if (refuseNext) {
        refuseNext = false;
        return {{9001, refuseCode}, {9002, refuseText}};
    }
    const std::string code = Get(in, 55), side = Get(in, 54), kind = Get(in, 77);
    const SSymbol* s = Find(code);
    const double price = std::atof(Get(in, 44).c_str()), qty = std::atof(Get(in, 38).c_str());
    if (!s) return {{9001, "21"}, {9002, "无此交易商品"}};
    // Written as !(x > 0) so that a NaN read from the text is refused too.
    if (!(price > 0) || !(qty > 0) || (side != "b" && side != "s")) return {{9001, "3"}, {9002, "委托价格或数量错误"}};
    // A transfer, or a close of today's or of earlier positions: the venue's positions are all
    // of today, and any of the three closes them.
    const bool transfer = kind == "2" || kind == "4" || kind == "5";
    const double market = Price(code);
    // A buy fills at or above the market and a sell at or below it, and the deal is made at the
    // market price: with the market at 300.05, a buy limited to 301 deals at 300.05.
    const bool fills = side == "b" ? price >= market : price <= market;
    const std::string dealPrice = Fixed(market, s->v.decimals);
    // Two lots at 300.00 are worth 300 * 2 * 10 = 6000, which gives an opening a margin of 60.00
    // and a fee of 0.60.
    const double value = std::atof(dealPrice.c_str()) * qty * kContract;
    // Booked to the cent, as the rows show them.
    const double margin = transfer ? 0 : std::atof(Fixed(value * kMarginPercent / 100, 2).c_str());
    const double fee = std::atof(Fixed(value * kFeePercent / 100, 2).c_str());
    // A transfer needs just its fee here, and a waiting order is not checked. The 1e-9 lets an
    // order use exactly what is available despite rounding in doubles.
    if (fills && books && margin + fee > books->Available() + 1e-9) return {{9001, "9"}, {9002, "可用资金不足"}};
    // Taken and filled now: the order's time is the deal's.
    const std::string no = std::to_string(nextNo_++), time = today + LocalDateTime(std::time(nullptr)).substr(10);
    double pnl = 0;
    if (fills && transfer && !Transfer(code, side, qty, std::atof(dealPrice.c_str()), no, time, pnl))
        return {{9001, "42"}, {9002, "转让数量超过持仓"}};
    SLists& lists = Lists();
    SOrder o;
    o.f = {{1, Get(in, 1)},   {8098, no},           {55, code},        {40, Get(in, 40)}, {77, kind},
           {8102, Get(in, 44)}, {54, side},         {38, Get(in, 38)}, {14, fills ? Get(in, 38) : "0"},
           {39, fills ? "2" : "1"}, {8055, "0"},    {8031, Get(in, 8031)}, {8060, time}, {8056, Get(in, 1109)}};
    lists.orders.push_back(o);
    // Must equal the rows appended below: the order alone, order and deal for a transfer, or
    // order, position and deal for an opening. Tags 9004 to 9006 split the same count.
    const int rows = fills ? 2 + (transfer ? 0 : 1) : 1;
    TradeFields out = {{9001, "0"}, {9003, std::to_string(rows)}, {9004, "1"}, {9005, fills && !transfer ? "1" : "0"},
                       {9006, fills ? "1" : "0"}};
    Append(out, o.f);
    if (!fills) return out;
    if (!transfer) {
        SOrder p;
        // Transfer reads this row back: 8150 is the opening price, 8151 the quantity still held
        // and 8055 the margin still held.
        p.f = {{8098, no},         {8148, "D" + no}, {55, code},         {54, side},     {8052, dealPrice},
               {14, Get(in, 38)},  {1191, time},      {8080, ""},         {8149, "1"},    {8150, dealPrice},
               {8151, Get(in, 38)}, {8055, Fixed(margin, 2)}, {8152, "2"}};
        lists.positions.push_back(p);
        Append(out, p.f);
    }
    SOrder d;
    d.f = {{8098, no},          {8148, "D" + no}, {1191, time},      {55, code},       {54, side},
           {77, kind},          {8102, Get(in, 44)}, {38, Get(in, 38)}, {1220, time},  {8052, dealPrice},
           {14, Get(in, 38)},   {8147, Fixed(fee, 2)}, {8099, transfer ? Fixed(pnl, 2) : "0"}, {8055, "0"}};
    lists.deals.push_back(d);
    Append(out, d.f);
    // For a transfer margin is 0 here; Transfer has already released the old margin and booked the
    // profit or loss.
    if (books) {
        books->HoldSpotMargin(margin);
        books->BookFee(fee, "D" + no);
    }
    return out;
}

// The first pass adds up what is held, so a refusal comes before any change. The second takes from
// the front: with positions of 2 and 3 lots, a transfer of 4 removes the first and leaves 1 lot of
// the second.
bool CVenueSpotBook::Transfer(const std::string& code, const std::string& side, double qty, double price,
                              const std::string& no, const std::string& time, double& pnl) {
    SLists& lists = Lists();
    const std::string held = side == "b" ? "s" : "b";
    double available = 0;
    for (const SOrder& p : lists.positions)
        if (Get(p.f, 55) == code && Get(p.f, 54) == held) available += std::atof(Get(p.f, 8151).c_str());
    if (qty > available + 1e-9) return false;
    const SSymbol* s = Find(code);
    pnl = 0;
    double left = qty, released = 0;
    // Erasing moves the next position to index i, so i advances only past a row that stays.
    for (size_t i = 0; i < lists.positions.size() && left > 1e-9;) {
        SOrder& p = lists.positions[i];
        if (Get(p.f, 55) != code || Get(p.f, 54) != held) {
            ++i;
            continue;
        }
        const double q = std::atof(Get(p.f, 8151).c_str()), take = std::min(q, left);
        const double open = std::atof(Get(p.f, 8150).c_str()), margin = std::atof(Get(p.f, 8055).c_str());
        // A bought position gains as the price rises, a sold one as it falls.
        const double gain = std::atof(Fixed((held == "b" ? price - open : open - price) * take * kContract, 2).c_str());
        // A position taken whole gives back all its remaining margin, so rounding leaves no cent
        // held. A part gives its proportion: 1 lot of 3 with 90.00 held releases 30.00.
        const double share = take >= q - 1e-9 ? margin : std::atof(Fixed(margin * take / q, 2).c_str());
        pnl += gain;
        released += share;
        left -= take;
        // The history row is a copy of the position cut down to the part taken, so a position
        // closed in two transfers leaves two rows.
        SOrder h = p;
        h.f[8080] = no;
        h.f[8082] = Fixed(price, s ? s->v.decimals : 2);
        h.f[8081] = Fixed(take, 2);
        h.f[8086] = time;
        h.f[8149] = "2";
        h.f[8151] = "0";
        h.f[8088] = Fixed(gain, 2);
        h.f[8055] = "0";
        lists.history.push_back(h);
        // The reference p is dead after the erase; the history copy had to be made before it.
        if (take >= q - 1e-9) {
            lists.positions.erase(lists.positions.begin() + static_cast<long>(i));
        } else {
            p.f[8151] = Fixed(q - take, 2);
            p.f[8055] = Fixed(margin - share, 2);
            ++i;
        }
    }
    // Booked once for the whole transfer, as sums over the positions it touched.
    if (books) {
        books->ReleaseSpotMargin(released);
        books->BookClose(pnl, "D" + no);
    }
    return true;
}

}  // namespace venue
