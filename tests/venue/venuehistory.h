// The account history the venue's trade server answers with: closed market-maker orders and
// fund movements, each on a local date.
#pragma once
#include <ctime>
#include <string>
#include <vector>

namespace venue {

struct SVenueHistoryOrder {
    std::string date;  // "YYYY-MM-DD"; empty: today
    std::string orderNo, symbol, side, quantity, openPrice, closePrice, profit;
    // When it was opened and closed ("YYYY-MM-DD HH:MM:SS"; empty: the date at 09:30:00 and
    // 14:45:00) and the fee it paid.
    std::string openTime = "", closeTime = "", fee = "1.50";
};

struct SVenueFundEntry {
    std::string date;  // "YYYY-MM-DD"; empty: today
    std::string amount, balance, kind, remark;
    std::string time;  // "YYYY-MM-DD HH:MM:SS" when known; else the date at 10:00:00
};

struct SVenueHistory {
    std::vector<SVenueHistoryOrder> orders;
    std::vector<SVenueFundEntry> funds;
};

// Rows of today and of one, two and fourteen months back, so that each period shows a
// different set. The fund log's balances add up to the market maker's opening balance.
SVenueHistory DefaultVenueHistory();

// The venue's local date of a time, "YYYY-MM-DD".
std::string LocalDate(std::time_t t);
// And with the time of day, "YYYY-MM-DD HH:MM:SS".
std::string LocalDateTime(std::time_t t);

}  // namespace venue
