// The venue's market maker: quotes on a scripted price path (in price units) with each
// symbol's two spreads (a trader buys at quote + 8077 units and sells at quote + 8078, the
// lower), the account's books and its positions and pending orders. It answers 2003 (funds), the positions part of 2005 and the
// order request 1011: a market open fills at once at the side's price unless the fill lies
// beyond the allowed deviation from the client's quote; limit orders wait until the path
// crosses them (the caller then pushes 2006 and 2004 unasked); market closes (with a reverse
// open), limit closes, changes and deletes act on the book. Switches refuse the next order,
// leave it unanswered or answer it with order number "0".
#pragma once
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "venuehistory.h"
#include "venuespot.h"
#include "venuesymbols.h"

namespace venue {

class CVenueMmBook {
public:
    void SetSymbols(const std::vector<SVenueSymbol>& symbols);

    // The answer to a market-maker request: false when the type is not the market maker's or
    // the request gets no answer (a stalled order).
    bool Answer(const std::string& type, const std::map<int, std::string>& in, std::string& replyType, TradeFields& out);
    // The rows of every position and pending order, as 2006 and 1012 carry them, and their count.
    TradeFields OrderRows(int& count) const;
    // The funds as the client reads them: 8035 what is free, 8036 the margin the positions
    // hold, 8037 the margin pending orders keep frozen (so the three add up to the balance),
    // 8039 nothing booked into equity, 8041 the profit and loss booked by closes, the risk
    // mode 8123 "1" (margin over equity) with its lines 8121 below 8122.
    TradeFields FundsFields() const;

    // The answer (1012) to a list's "close all": every position of the symbol (of the account
    // when code is empty) closed at the market, each close booked as a ticket's close is, with
    // the rows closed and the funds as they then stand.
    TradeFields CloseEvery(const std::string& code);

    // The books: every close books its profit or loss into the balance and 8041; a deposit
    // or a withdrawal moves the balance. Each movement is a fund-log entry (newest first).
    void Deposit(double amount, const std::string& remark);
    // False (nothing booked) when the amount is not above 0 or more than what is free.
    bool Withdraw(double amount, const std::string& remark);
    // The spot side keeps the same books (venuespot.h): the margin its positions hold counts
    // in 8036 beside the market maker's; a fee and a transfer's profit or loss move the
    // balance (the latter into 8041 as well), each a fund-log entry.
    void HoldSpotMargin(double amount) { spotMargin_ += amount; }
    void ReleaseSpotMargin(double amount);
    void BookFee(double fee, const std::string& remark);
    void BookClose(double pnl, const std::string& remark);
    // Books that carry on from a history: the balance its fund log ends at, and its closes of
    // today (empty date or today, "YYYY-MM-DD") in 8041.
    void OpenFrom(const SVenueHistory& history, const std::string& today);
    double Available() const;
    double MarginHeld() const { return Margin(); }
    double MarginFrozen() const;
    double Realised() const { return realised_; }
    const std::vector<SVenueFundEntry>& Ledger() const { return ledger_; }
    // The market maker's closes of these books, newest first, as the order history lists them.
    const std::vector<SVenueHistoryOrder>& Closes() const { return closes_; }
    // The price of a symbol as its rows carry it ("" for an unknown code).
    std::string PriceText(const std::string& code) const;
    // The account the rows and funds name.
    std::string accountId = "A10001";

    // One step along the path; true when a pending order filled (push 2006 and 2004 then).
    bool Step();
    // The live price of a symbol (price units × unit); 0 for an unknown code.
    double Price(const std::string& code) const;
    int PriceUnits(const std::string& code) const;
    // Quote plus first spread (8077) and quote plus second spread (8078).
    double PriceA(const std::string& code) const;
    double PriceB(const std::string& code) const;
    // One 24-byte record per symbol: the code (up to 11 bytes, zero-terminated), the price in
    // units as a 32-bit integer at byte 12.
    std::string QuoteBlock() const;

    size_t Positions() const { return positions_.size(); }
    size_t Pending() const { return pending_.size(); }

    // The market's live prices in price units (-1: none for the code): when set, the book
    // quotes and fills at them, so that orders meet the prices the quote link pushes; the
    // scripted path prices what it leaves out.
    std::function<int(const std::string& code)> livePriceUnits;

    bool refuseNext = false;
    std::string refuseCode = "9", refuseText = "可用资金不足";
    bool stallNext = false;
    bool zeroNext = false;  // the next order is answered with order number "0" and no rows
    double balance = 1000000;
    // What one lot is and what its margin is: the symbols' 8067 and 8104 (percent, 8103 "1").
    static constexpr double kContract = 1000, kMarginPercent = 1;

private:
    struct SSymbol {
        SVenueSymbol v;
        double unit = 1;
        int base = 0, step = 0;
    };
    struct SOrder {
        // price: the fill (a position's open price) or a pending order's limit; ordered: the
        // price the order asked for; time: when the book took it.
        std::string no, symbol, side, lots, price, ordered, stop, profit, tradeType, docType, expiry, time;
        std::string filled;  // when a pending order filled (empty: it filled as it came)
        bool pending = false;
    };
    const SSymbol* Find(const std::string& code) const;
    std::string Text(const SSymbol& s, double price) const;
    double Margin() const;
    void AppendRow(TradeFields& out, const SOrder& o, const std::string& status, const std::string& kind,
                   const std::string& closeLots = "", const std::string& closePrice = "", const std::string& profit = "") const;
    static double MarginOf(const SOrder& o);
    // Closes lots of the position at index at the market's price for its side and books the
    // profit or loss; appends what is left of the position and the closed part to rows.
    std::string CloseAtMarket(size_t index, double lots, TradeFields& rows, int& count);
    TradeFields Refuse(const std::string& code, const std::string& text);
    TradeFields Order(const std::map<int, std::string>& in);

    std::vector<SSymbol> symbols_;
    std::vector<SOrder> positions_, pending_;
    int nextNo_ = 8001;
    double realised_ = 0;
    double spotMargin_ = 0;
    std::vector<SVenueFundEntry> ledger_;
    std::vector<SVenueHistoryOrder> closes_;
    void Book(double amount, const std::string& kind, const std::string& remark);
};

}  // namespace venue
