/*
 * Keeps one account's market-maker books in memory and turns decoded order requests into reply
 * fields. Answer picks the reply and hands orders to Order, which changes positions_ and pending_
 * and appends a row for what it touched; the funds are computed last, so that a reply shows the
 * books after the change. Money moves through Book, which keeps balance and ledger_ in step. Step
 * moves the scripted prices on and turns crossed pending orders into positions. SetSymbols has to
 * come before any order, since an order for an unknown code is refused. Nothing here locks, so
 * callers on several threads must take turns.
 */
#include "venuemm.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "venuehistory.h"

namespace venue {

namespace {

// Offsets of the scripted path, in price units.
const int kPath[] = {0, 3, 5, 4, 2, -1, -4, -2};
const int kPathLength = sizeof kPath / sizeof kPath[0];

// An absent tag and an empty value read alike, and std::atof makes 0 of both.
std::string Get(const std::map<int, std::string>& m, int tag) {
    auto it = m.find(tag);
    return it == m.end() ? std::string() : it->second;
}

// Amounts are often read back from this text, so its rounding is part of the result and not just
// of the display.
std::string Fixed(double v, int decimals) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Whatever is not "b" or "B", an empty side included, counts as a sell.
bool Buys(const std::string& side) { return side == "b" || side == "B"; }

}  // namespace

void CVenueMmBook::SetSymbols(const std::vector<SVenueSymbol>& symbols) {
    symbols_.clear();
    int i = 0;
    for (const SVenueSymbol& v : symbols) {
        SSymbol s;
        s.v = v;
        s.unit = std::atof(v.priceUnit.c_str());
        // An empty or unreadable unit gives 0, which the next line would divide by.
        if (s.unit <= 0) s.unit = 1;
        // The first symbol starts at 300, the next at 400 and so on, held in units: with a unit of
        // 0.01 these are 30000 and 40000. Rounding keeps a quotient such as 29999.9999 from losing
        // a unit.
        s.base = static_cast<int>(std::lround((300.0 + 100.0 * i++) / s.unit));
        symbols_.push_back(s);
    }
}

// The pointer goes into symbols_ and holds only until SetSymbols is called again.
const CVenueMmBook::SSymbol* CVenueMmBook::Find(const std::string& code) const {
    for (const SSymbol& s : symbols_)
        if (s.v.code == code) return &s;
    return nullptr;
}

std::string CVenueMmBook::Text(const SSymbol& s, double price) const { return Fixed(price, s.v.decimals); }

// An unknown code gives 0 without asking livePriceUnits. A live price of 0 is taken as a price; a
// negative one falls back to the path, where a base of 30000 at step 2 gives 30005.
int CVenueMmBook::PriceUnits(const std::string& code) const {
    const SSymbol* s = Find(code);
    if (!s) return 0;
    if (livePriceUnits) {
        const int live = livePriceUnits(code);
        if (live >= 0) return live;
    }
    return s->base + kPath[s->step];
}
double CVenueMmBook::Price(const std::string& code) const {
    const SSymbol* s = Find(code);
    return s ? PriceUnits(code) * s->unit : 0;
}
// The spread is added in units before scaling: 30000 units, a spread of 20 and a unit of 0.01 give
// 300.20.
double CVenueMmBook::PriceA(const std::string& code) const {
    const SSymbol* s = Find(code);
    return s ? (PriceUnits(code) + s->v.buySpread) * s->unit : 0;
}
double CVenueMmBook::PriceB(const std::string& code) const {
    const SSymbol* s = Find(code);
    return s ? (PriceUnits(code) + s->v.sellSpread) * s->unit : 0;
}

std::string CVenueMmBook::QuoteBlock() const {
    std::string block;
    for (const SSymbol& s : symbols_) {
        // The zeros end the code, which fills at most bytes 0 to 10, and stay in the bytes after
        // the price.
        std::string r(24, '\0');
        std::memcpy(&r[0], s.v.code.data(), std::min<size_t>(s.v.code.size(), 11));
        const int32_t units = PriceUnits(s.v.code);
        // Copied in the machine's own byte order, as the string offers no alignment for an
        // int32_t.
        std::memcpy(&r[12], &units, 4);
        block += r;
    }
    return block;
}

// The margin an order holds: price x lots x contract size x the rate in percent.
double CVenueMmBook::MarginOf(const SOrder& o) {
    // 2 lots at 300.00 hold 2 x 300 x 1000 x 1 / 100 = 6000.
    return std::atof(o.lots.c_str()) * std::atof(o.price.c_str()) * kContract * kMarginPercent / 100;
}

// Summed afresh from the open prices, so the margin does not move with the quotes and falls by
// itself when a close shortens a position. Only the spot part is a running total.
double CVenueMmBook::Margin() const {
    double m = spotMargin_;
    for (const SOrder& o : positions_) m += MarginOf(o);
    return m;
}

double CVenueMmBook::MarginFrozen() const {
    double m = 0;
    for (const SOrder& o : pending_) m += MarginOf(o);
    return m;
}

// The floating profit or loss of open positions is not counted; it reaches the balance when they
// close.
double CVenueMmBook::Available() const { return balance - Margin() - MarginFrozen(); }

// The first three fields are the head of a reply of its own. Order and CloseEvery skip exactly
// these with begin() + 3, so a field added or moved among them changes those replies too.
TradeFields CVenueMmBook::FundsFields() const {
    return {{9001, "0"},         {9003, "1"},
            {8032, accountId},   {8035, Fixed(Available(), 2)},
            {8036, Fixed(Margin(), 2)}, {8037, Fixed(MarginFrozen(), 2)},
            {8039, "0.00"},      {8041, Fixed(realised_, 2)},
            {8061, Fixed(balance, 2)},  {8121, "50"},
            {8122, "100"},       {8123, "1"}};
}

// The amount is signed, negative for money going out. The balance moves first because the entry
// states the balance after the movement.
void CVenueMmBook::Book(double amount, const std::string& kind, const std::string& remark) {
    balance += amount;
    SVenueFundEntry e;
    const std::time_t now = std::time(nullptr);
    e.date = LocalDate(now);
    e.time = LocalDateTime(now);
    e.amount = Fixed(amount, 2);
    e.balance = Fixed(balance, 2);
    e.kind = kind;
    e.remark = remark;
    ledger_.insert(ledger_.begin(), e);
}

void CVenueMmBook::Deposit(double amount, const std::string& remark) {
    if (amount > 0) Book(amount, "1", remark);
}

bool CVenueMmBook::Withdraw(double amount, const std::string& remark) {
    // Written as a negation so that NaN is refused as well. The small tolerance lets exactly the
    // free amount be withdrawn despite rounding in the sums.
    if (!(amount > 0) || amount > Available() + 1e-9) return false;
    Book(-amount, "2", remark);
    return true;
}

void CVenueMmBook::ReleaseSpotMargin(double amount) {
    spotMargin_ -= amount;
    // This also lifts a total that fell below 0 back to 0.
    if (spotMargin_ < 0.005) spotMargin_ = 0;  // what is left of cents added and taken away
}

// The fee comes in as a positive amount and is booked as a negative one; a fee of 0 leaves no
// entry.
void CVenueMmBook::BookFee(double fee, const std::string& remark) {
    if (fee > 0) Book(-fee, "4", remark);
}

// Unlike a fee, a result of 0 still makes a log entry, so each close can be found there.
void CVenueMmBook::BookClose(double pnl, const std::string& remark) {
    realised_ += pnl;
    Book(pnl, "5", remark);
}

// The front entry is the newest, so its balance is where the log ends; with an empty log the
// balance stays as it was. The history's rows are not copied into ledger_ or closes_.
void CVenueMmBook::OpenFrom(const SVenueHistory& history, const std::string& today) {
    if (!history.funds.empty()) balance = std::atof(history.funds.front().balance.c_str());
    realised_ = 0;
    for (const SVenueHistoryOrder& o : history.orders)
        if (o.date.empty() || o.date == today) realised_ += std::atof(o.profit.c_str());
}

std::string CVenueMmBook::PriceText(const std::string& code) const {
    const SSymbol* s = Find(code);
    return s ? Text(*s, Price(code)) : std::string();
}

// Every row carries the same tags in the same order, so that the i-th value of a tag is row i.
void CVenueMmBook::AppendRow(TradeFields& out, const SOrder& o, const std::string& status, const std::string& kind,
                             const std::string& closeLots, const std::string& closePrice,
                             const std::string& profit) const {
    // True for waiting and deleted orders, statuses "1" and "3". They carry no position margin in
    // 8055, and neither does the closed part of a position, kind "2".
    const bool pending = status != "2" && kind != "2";
    // A value that does not apply is sent empty rather than left out, since a missing tag would
    // shift the later rows' values by one.
    const TradeFields row = {{1, accountId},  {8098, o.no},     {55, o.symbol},    {40, o.docType},
                             {8028, o.tradeType}, {8025, o.stop}, {99, o.profit},  {8027, o.price},
                             {8030, "2"},    {54, o.side},     {38, o.lots},      {14, o.lots},
                             {60, o.filled.empty() ? o.time : o.filled}, {8060, o.time},   {8134, o.ordered}, {8052, o.price},
                             {39, status},   {8090, kind},     {432, o.expiry},
                             {8053, ""},     {8081, closeLots}, {8082, closePrice}, {8086, closePrice.empty() ? "" : LocalDateTime(std::time(nullptr))},
                             {8099, ""},     {8089, profit},   {8102, o.price},   {8101, o.expiry},
                             {8055, pending || kind == "2" ? std::string() : Fixed(MarginOf(o), 2)}};
    out.insert(out.end(), row.begin(), row.end());
}

// The count starts again at 0 here, whereas CloseAtMarket adds to the count it is given.
TradeFields CVenueMmBook::OrderRows(int& count) const {
    TradeFields rows;
    count = 0;
    for (const SOrder& o : positions_) AppendRow(rows, o, "2", "1"), ++count;
    for (const SOrder& o : pending_) AppendRow(rows, o, "1", "0"), ++count;
    return rows;
}

// Prices move for every symbol before any order is tested, so all orders in one step meet the same
// point of the path.
bool CVenueMmBook::Step() {
    for (SSymbol& s : symbols_) s.step = (s.step + 1) % kPathLength;
    bool filled = false;
    for (size_t i = 0; i < pending_.size();) {
        SOrder& o = pending_[i];
        const double limit = std::atof(o.price.c_str());
        // A buy fills once the buying price is at or below its limit, a sell once the selling
        // price is at or above it. The tolerance makes an equal price count despite binary
        // fractions.
        const bool crosses = Buys(o.side) ? PriceA(o.symbol) <= limit + 1e-9 : PriceB(o.symbol) >= limit - 1e-9;
        if (!crosses) {
            ++i;
            continue;
        }
        // The price stays the limit, even when the market went past it: a buy limit of 300.10 met
        // at 300.05 opens at 300.10.
        o.pending = false;
        o.filled = LocalDateTime(std::time(nullptr));
        // Copied before the erase, because o refers to the element being removed. The index then
        // stays, as the next order has moved into its place.
        positions_.push_back(o);
        pending_.erase(pending_.begin() + static_cast<long>(i));
        filled = true;
    }
    return filled;
}

// A buy position closes at the selling price and a sell position at the buying price. Callers must
// give a valid index and at most the lots held.
std::string CVenueMmBook::CloseAtMarket(size_t index, double lots, TradeFields& rows, int& count) {
    SOrder& p = positions_[index];
    const SSymbol* s = Find(p.symbol);
    const bool buyPosition = Buys(p.side);
    const double price = buyPosition ? PriceB(p.symbol) : PriceA(p.symbol);
    const std::string closePrice = s ? Text(*s, price) : Fixed(price, 2);
    const double held = std::atof(p.lots.c_str());
    // The copy keeps the order's data for the history and the closed row, since p is shortened or
    // erased below.
    SOrder closed = p;
    closed.lots = Fixed(lots, 2);
    // The profit or loss of the lots closed, booked into the balance at once.
    const double open = std::atof(p.price.c_str()), close = std::atof(closePrice.c_str());
    // Worked out from the rounded prices the rows show, so the booked amount agrees with them: a
    // buy of 2 lots from 300.00 to 300.50 gives 0.50 x 2 x 1000 = 1000.00.
    const std::string pnlText = Fixed((buyPosition ? close - open : open - close) * lots * kContract, 2);
    // Closing 1 of 3 lots leaves the position with 2.00 under its old number and reports it before
    // the closed part.
    if (lots < held - 1e-9) {
        p.lots = Fixed(held - lots, 2);
        AppendRow(rows, p, "2", "1");
        ++count;
    } else {
        // From here p no longer refers to this position, and later positions move down by one.
        positions_.erase(positions_.begin() + static_cast<long>(index));
    }
    BookClose(std::atof(pnlText.c_str()), closed.no);
    const std::time_t now = std::time(nullptr);
    SVenueHistoryOrder h{LocalDate(now), closed.no, closed.symbol, closed.side, closed.lots, closed.price, closePrice, pnlText};
    h.openTime = closed.filled.empty() ? closed.time : closed.filled;
    h.closeTime = LocalDateTime(now);
    h.fee = "0.00";  // the market maker's books take no fee
    closes_.insert(closes_.begin(), h);
    AppendRow(rows, closed, "2", "2", closed.lots, closePrice, pnlText);
    ++count;
    return closePrice;
}

TradeFields CVenueMmBook::CloseEvery(const std::string& code) {
    TradeFields rows;
    int count = 0;
    for (size_t i = 0; i < positions_.size();) {
        if (!code.empty() && positions_[i].symbol != code) {
            ++i;
            continue;
        }
        // Closing the full lots erases the entry, so the index stays where it is. With no match
        // the answer is still a success, with a count of 0.
        CloseAtMarket(i, std::atof(positions_[i].lots.c_str()), rows, count);
    }
    TradeFields f = {{9001, "0"}, {37, "0"}, {9003, std::to_string(count)}};
    f.insert(f.end(), rows.begin(), rows.end());
    const TradeFields funds = FundsFields();
    f.insert(f.end(), funds.begin() + 3, funds.end());
    return f;
}

TradeFields CVenueMmBook::Refuse(const std::string& code, const std::string& text) {
    return {{9001, code}, {9002, text}};
}

// When this returns false, out is left untouched. A funds request does not use up the order
// switches.
bool CVenueMmBook::Answer(const std::string& type, const std::map<int, std::string>& in, std::string& replyType,
                          TradeFields& out) {
    if (type == "2003") {
        replyType = "2004";
        out = FundsFields();
        return true;
    }
    if (type != "1011") return false;
    // Tested before refuseNext: with both set, one order goes unanswered and the following one is
    // refused. Neither order reaches the books.
    if (stallNext) {
        stallNext = false;
        return false;
    }
    replyType = "1012";
    if (refuseNext) {
        refuseNext = false;
        out = Refuse(refuseCode, refuseText);
        return true;
    }
    out = Order(in);
    return true;
}

// Field 5 picks the action, and for "1" field 77 tells an open from a close. The symbol is checked
// first, so even a close or a delete found by its number needs a known code in 55.
TradeFields CVenueMmBook::Order(const std::map<int, std::string>& in) {
    const std::string flag = Get(in, 5), kind = Get(in, 77), no = Get(in, 37), code = Get(in, 55);
    const SSymbol* s = Find(code);
    if (!s) return Refuse("21", "商品不存在");
    TradeFields rows;
    int count = 0;
    std::string resultNo, resultPrice;
    auto openAt = [&](const std::string& side, const std::string& lots, const std::string& price, bool pending) {
        SOrder o;
        // Numbers are drawn only here, so a refused order uses none up.
        o.no = std::to_string(nextNo_++);
        o.symbol = code;
        o.side = side;
        o.lots = lots;
        o.price = price;
        // The price the order asked: a limit's own, a market order's the quote it was sent at.
        o.ordered = pending ? price : Get(in, 8027);
        o.time = LocalDateTime(std::time(nullptr));
        o.stop = Get(in, 8025);
        o.profit = Get(in, 99);
        o.tradeType = Get(in, 8028);
        o.docType = Get(in, 40);
        o.expiry = Get(in, 432);
        o.pending = pending;
        (pending ? pending_ : positions_).push_back(o);
        AppendRow(rows, o, pending ? "1" : "2", pending ? "0" : "1");
        ++count;
        resultNo = o.no;
        resultPrice = pending ? std::string() : price;
    };
    // The pointer holds only until positions_ gains or loses an element.
    auto findPosition = [&](const std::string& n) -> SOrder* {
        for (SOrder& o : positions_)
            if (o.no == n) return &o;
        return nullptr;
    };
    if (flag == "1" && kind == "1") {  // open
        const bool buy = Buys(Get(in, 54));
        const bool limit = Get(in, 40) == "2";
        // A market price passes through its text form, so the deviation and margin checks see the
        // rounded price that the row will show.
        const std::string price = limit ? Get(in, 44) : Text(*s, buy ? PriceA(code) : PriceB(code));
        if (!limit) {
            const std::string dev = Get(in, 8026);
            // No deviation given means no check. It is counted in price units and works both ways:
            // 5 at a unit of 0.01 accepts a fill up to 0.05 above or below the client's quote.
            if (!dev.empty() &&
                std::fabs(std::atof(price.c_str()) - std::atof(Get(in, 8027).c_str())) > std::atof(dev.c_str()) * s->unit + 1e-9)
                return Refuse("31", "成交价超出允许偏差");
        }
        // The margin the order holds (or keeps frozen while it waits) comes out of what is free.
        SOrder wanted;
        wanted.lots = Get(in, 38);
        wanted.price = price;
        // Tested before openAt, so a refusal leaves the books as they were.
        if (MarginOf(wanted) > Available() + 1e-9) return Refuse("9", "可用资金不足");
        openAt(Get(in, 54), Get(in, 38), price, limit);
    } else if (flag == "1" && kind == "2") {  // market close, maybe with a reverse open
        SOrder* p = findPosition(no);
        if (!p) return Refuse("41", "持仓不存在");
        const double lots = std::atof(Get(in, 38).c_str()), held = std::atof(p->lots.c_str());
        if (lots <= 0 || lots > held + 1e-9) return Refuse("42", "平仓数量错误");
        // The side and number are read now, because closing the whole position invalidates p.
        const bool buyPosition = Buys(p->side);
        const std::string closed = p->no;
        const std::string closePrice = CloseAtMarket(static_cast<size_t>(p - positions_.data()), lots, rows, count);
        resultNo = closed;
        resultPrice = closePrice;
        const std::string reverse = Get(in, 8132);
        // The reverse opens at the closing price, which is also what a new order of that side
        // would get: closing a buy and opening a sell both use the selling price.
        if (std::atof(reverse.c_str()) > 0) openAt(buyPosition ? "s" : "b", reverse, closePrice, false);
    } else if (flag == "3") {  // limit close: stop-loss and take-profit on the position
        SOrder* p = findPosition(no);
        if (!p) return Refuse("41", "持仓不存在");
        // Both levels are replaced together, so an empty field clears its level.
        p->stop = Get(in, 8025);
        p->profit = Get(in, 99);
        AppendRow(rows, *p, "2", "1");
        ++count;
        resultNo = p->no;
    } else if (flag == "2" || flag == "4") {  // change or delete of a pending order
        auto it = std::find_if(pending_.begin(), pending_.end(), [&](const SOrder& o) { return o.no == no; });
        if (it == pending_.end()) return Refuse("43", "委托单不存在");
        if (flag == "2") {
            // Only the price survives an empty field; stop, profit and expiry are overwritten with
            // whatever came.
            if (!Get(in, 44).empty()) it->price = it->ordered = Get(in, 44);
            it->stop = Get(in, 8025);
            it->profit = Get(in, 99);
            it->expiry = Get(in, 432);
            AppendRow(rows, *it, "1", "0");
        } else {
            // The row is built before the erase, while the order can still be read.
            AppendRow(rows, *it, "3", "0");
            pending_.erase(it);
        }
        ++count;
        resultNo = no;
    } else {
        return Refuse("51", "不支持的下单标志");
    }
    // Only an accepted order gets here, so a refused one leaves the switch set. The books have
    // already changed.
    if (zeroNext) {  // taken, but reported without its rows or number (they follow with 2006)
        zeroNext = false;
        return {{9001, "0"}, {37, "0"}, {44, ""}, {9003, "0"}};
    }
    TradeFields f = {{9001, "0"}, {37, resultNo}, {44, resultPrice}, {9003, std::to_string(count)}};
    f.insert(f.end(), rows.begin(), rows.end());
    const TradeFields funds = FundsFields();
    f.insert(f.end(), funds.begin() + 3, funds.end());
    return f;
}

}  // namespace venue
