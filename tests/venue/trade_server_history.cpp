// The trade server's account history: order history (2005 today, 2013 by period) and fund
// log (2007 today, 2011 by period), filtered by the dates the query carries.
#include <cstdlib>
#include <cstdio>
#include <ctime>

#include "trade_server.h"

namespace venue {

namespace {

std::tm LocalTime(std::time_t t) {
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return tm;
}

}  // namespace

std::string LocalDate(std::time_t t) {
    const std::tm tm = LocalTime(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}

std::string LocalDateTime(std::time_t t) {
    const std::tm tm = LocalTime(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

namespace {

std::string MonthsBackDate(int back, int day) {
    const std::tm tm = LocalTime(std::time(nullptr));
    int m = tm.tm_mon - back, y = tm.tm_year + 1900;
    while (m < 0) {
        m += 12;
        --y;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m + 1, day);
    return buf;
}

bool IsDate(const std::string& d) {
    if (d.size() != 10 || d[4] != '-' || d[7] != '-') return false;
    for (size_t i = 0; i < d.size(); ++i)
        if (i != 4 && i != 7 && (d[i] < '0' || d[i] > '9')) return false;
    return true;
}

// A row of date d belongs to [start, end]; dates compare as text in this form.
bool InPeriod(const std::string& d, const std::string& start, const std::string& end) {
    return IsDate(start) && IsDate(end) && start <= d && d <= end;
}

}  // namespace

SVenueHistory DefaultVenueHistory() {
    SVenueHistory h;
    h.orders = {
        // Today's close: (385.24 - 385.20) x 1 lot x 1000 = 40.00, as the books work it out.
        {"", "H1001", "AU", "B", "1", "385.20", "385.24", "40.00"},
        {MonthsBackDate(1, 15), "H0901", "AU", "S", "1", "385.20", "383.10", "2100.00"},
        {MonthsBackDate(2, 3), "H0801", "AG", "S", "3", "4300", "4280", "60.00"},
        {MonthsBackDate(14, 20), "H0101", "AG", "B", "1", "3900", "3950", "50.00"},
    };
    // Newest first; each balance is the one before plus the amount, ending at 1,000,000.00.
    // Today's close and its fee are in it, so that the books opening here count the close
    // in their closed profit and loss (8041) as well.
    h.funds = {
        {"", "40.00", "1000000.00", "5", "H1001", LocalDate(std::time(nullptr)) + " 14:45:00"},
        {"", "-1.50", "999960.00", "4", "H1001", LocalDate(std::time(nullptr)) + " 14:45:00"},
        {"", "5000.00", "999961.50", "1", "入金", ""},
        {MonthsBackDate(1, 15), "-2000.00", "994961.50", "2", "出金", ""},
        {MonthsBackDate(2, 3), "-12.50", "996961.50", "4", "", ""},
        {MonthsBackDate(14, 20), "996974.00", "996974.00", "1", "开户入金", ""},
    };
    return h;
}

void CVenueTradeServer::SetHistory(const SVenueHistory& history) {
    std::lock_guard<std::mutex> g(mu_);
    history_ = history;
    // The books carry on from the history they show.
    mm_.OpenFrom(history_, LocalDate(std::time(nullptr)));
}

bool CVenueTradeServer::IsHistoryQuery(const std::string& type) {
    return type == "2005" || type == "2007" || type == "2011" || type == "2013";
}

TradeFields CVenueTradeServer::HistoryFields(const SVenueHistory& h, const std::string& type,
                                             const std::string& start, const std::string& end,
                                             const std::string& today) {
    const bool ofToday = type == "2005" || type == "2007";
    const auto wanted = [&](const std::string& date) {
        const std::string d = date.empty() ? today : date;
        return ofToday ? d == today : InPeriod(d, start, end);
    };
    TradeFields rows;
    int n = 0;
    if (type == "2005" || type == "2013") {
        for (const SVenueHistoryOrder& o : h.orders) {
            if (!wanted(o.date)) continue;
            const std::string d = o.date.empty() ? today : o.date;
            const TradeFields row = {
                {8098, o.orderNo},     {55, o.symbol},           {40, "1"},
                {54, o.side},          {38, o.quantity},         {14, o.quantity},
                {60, o.openTime.empty() ? d + " 09:30:00" : o.openTime}, {8052, o.openPrice}, {8053, o.fee},
                {39, "2"},             {8081, o.quantity},       {8082, o.closePrice},
                {8086, o.closeTime.empty() ? d + " 14:45:00" : o.closeTime}, {8099, "0"}, {8089, o.profit},
                {8090, "2"},
            };
            rows.insert(rows.end(), row.begin(), row.end());
            ++n;
        }
    } else {
        for (const SVenueFundEntry& e : h.funds) {
            if (!wanted(e.date)) continue;
            const std::string d = e.date.empty() ? today : e.date;
            const TradeFields row = {{8057, e.time.empty() ? d + " 10:00:00" : e.time}, {8058, e.amount}, {8059, e.balance},
                                     {8031, e.kind},          {8115, e.remark}};
            rows.insert(rows.end(), row.begin(), row.end());
            ++n;
        }
    }
    TradeFields f = {{9001, "0"}, {9003, std::to_string(n)}};
    f.insert(f.end(), rows.begin(), rows.end());
    return f;
}

void CVenueTradeServer::ReplyHistory(const STradeRequest& r) {
    SVenueHistory h;
    {
        std::lock_guard<std::mutex> g(mu_);
        h = history_;
        // The books' own movements (closes, deposits, withdrawals) come first, newest first.
        h.funds.insert(h.funds.begin(), mm_.Ledger().begin(), mm_.Ledger().end());
        h.orders.insert(h.orders.begin(), mm_.Closes().begin(), mm_.Closes().end());
    }
    const auto field = [&](int tag) {
        auto it = r.fields.find(tag);
        return it == r.fields.end() ? std::string() : it->second;
    };
    const std::string reply = std::to_string(std::atoi(r.type.c_str()) + 1);
    Reply(r.linkId, reply, HistoryFields(h, r.type, field(8033), field(8034), LocalDate(std::time(nullptr))));
}

}  // namespace venue
