/*
 * Turns one-line text commands into actions on a running venue, and serves them over a loopback
 * TCP port. A worker thread begun by Start accepts a client, cuts its bytes into lines, passes
 * each line to Run and sends back the lines Run returns. Run needs no socket and can be called
 * directly; it picks a branch by the first word and reaches the quote side through venue_ and the
 * trade side through trade_. The worker watches stop_, and Stop joins it before the listening
 * socket is closed.
 */
#include "venuecontrol.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "loopbacklisten.h"
#include "trade_server.h"
#include "venue.h"

namespace {

// Splits at runs of whitespace, so leading, trailing or doubled blanks give no empty words. A
// blank line gives an empty list, which Run answers with an error.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// What the received messages are, by type; other types are not reported.
const char* ReceivedKind(const venue::STradeRequest& r) {
    // An absent tag reads as empty text, so a 1501 or 1011 without field 5 is reported as an order
    // and not as a cancel.
    auto field = [&r](int tag) {
        auto it = r.fields.find(tag);
        return it == r.fields.end() ? std::string() : it->second;
    };
    if (r.type == "1001") return "login";
    if (r.type == "1005") return "logout";
    if (r.type == "1501") return field(5) == "4" ? "cancel" : "order";
    if (r.type == "1011") return field(5) == "4" ? "mm-cancel" : "mm-order";
    return nullptr;
}

// Values go out whole on one line: blanks and line ends would break the line apart.
std::string Escaped(const std::string& v) {
    std::string out;
    for (char c : v) {
        // The percent sign is escaped as well, so that a reader can undo the encoding without
        // doubt: "a b%" goes out as "a%20b%25".
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '%') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Puts the decimal point into a price held as a whole number: 5321 with 2 decimals becomes
// "53.21".
std::string PriceText(uint32_t wire, int decimals) {
    std::string digits = std::to_string(wire);
    if (decimals <= 0) return digits;
    // Zeros go in front until one digit stands before the point: 5 with 2 decimals is padded to
    // "005" and becomes "0.05".
    if (digits.size() <= static_cast<size_t>(decimals)) digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<size_t>(decimals), ".");
    return digits;
}

// A price text with at most `decimals` decimals as wire units (price x 10^decimals); false for
// anything else.
bool WirePrice(const std::string& text, int decimals, uint32_t* wire) {
    uint64_t v = 0;
    // Counts the digits after the point; -1 means that no point has been seen. A second point
    // therefore falls through to the digit test and is refused.
    int after = -1;
    if (text.empty()) return false;
    for (char c : text) {
        if (c == '.' && after < 0) {
            after = 0;
            continue;
        }
        // The bound is tested before the multiplication, so v stays near 10^12 at most and cannot
        // wrap while digits are read, however long the text is.
        if (c < '0' || c > '9' || v > 100000000000ULL) return false;
        v = v * 10 + static_cast<uint64_t>(c - '0');
        if (after >= 0 && ++after > decimals) return false;
    }
    // Scales by the decimals that were not written. With 2 decimals, "12.5" has v = 125 and after
    // = 1, so one more step gives 1250; "12" takes two steps to 1200.
    for (int i = after < 0 ? 0 : after; i < decimals; ++i) v *= 10;
    if (v > 0xFFFFFFFFULL) return false;
    *wire = static_cast<uint32_t>(v);
    return true;
}

// Knows only the four words of the garbage commands, two of which differ from the names
// ParseVenueFault reads: "checksum" and "bytes". An unknown word leaves *fault as it was.
bool FaultByName(const std::string& name, VENUE_FAULT* fault) {
    if (name == "checksum") *fault = VENUE_FAULT_CORRUPT;
    else if (name == "malformed") *fault = VENUE_FAULT_MALFORMED;
    else if (name == "oversize") *fault = VENUE_FAULT_OVERSIZE;
    else if (name == "bytes") *fault = VENUE_FAULT_GARBAGE;
    else return false;
    return true;
}

}  // namespace

std::vector<std::string> CVenueControl::Run(const std::string& line) {
    const std::vector<std::string> w = Words(line);
    std::vector<std::string> out;
    // Appends to out and returns a copy of it, so "return error(...)" ends Run with the error as
    // the last line and without an "ok".
    auto error = [&out](const std::string& why) {
        out.push_back("error " + why);
        return out;
    };
    if (w.empty()) return error("empty command");
    const std::string& c = w[0];
    const std::string server = w.size() > 1 ? w[1] : std::string();
    // Only drop and garbage know the quote server. "stall quote" goes on to the next branch and is
    // answered as an unknown server.
    if ((c == "drop" || c == "garbage") && server == "quote") {
        if (!venue_ || venue_->QuoteCount() == 0) return error("no quote server");
        VENUE_FAULT fault = VENUE_FAULT_NONE;
        // FaultByName both checks the word and fills in the fault, so nothing is sent for an
        // incomplete or misspelt command.
        if (c == "garbage" && (w.size() != 3 || !FaultByName(w[2], &fault))) return error("garbage quote checksum|malformed|oversize|bytes");
        for (size_t i = 0; i < venue_->QuoteCount(); ++i) {
            if (c == "drop") {
                venue_->Quote(i)->CloseAllLinks();
            } else {
                // An empty quote push: harmless if it were taken.
                const std::string push("\x00\x0B\x00\x00\x00\x00\x00\x00", 8);
                venue_->Quote(i)->SendFaultToAll(push, fault);
            }
        }
    } else if (c == "drop" || c == "stall" || c == "garbage" || c == "refuse" || c == "reopen") {
        if (server != "trade") return error("unknown server: " + server);
        if (!trade_) return error("no trade server");
        if (c == "drop") {
            trade_->DropLinks();
        } else if (c == "stall") {
            if (w.size() != 3 || (w[2] != "on" && w[2] != "off" && w[2] != "taken"))
                return error("stall trade on|taken|off");
            // "taken": the requests are carried out, only their answers stop.
            trade_->stallTakesRequests = w[2] == "taken";
            // "on" and "taken" both stop the replies and differ only in the flag set just before;
            // "off" clears both flags.
            trade_->stallReplies = w[2] != "off";
        } else if (c == "garbage") {
            VENUE_FAULT fault = VENUE_FAULT_NONE;
            if (w.size() != 3 || !FaultByName(w[2], &fault)) return error("garbage trade checksum|malformed|oversize|bytes");
            trade_->SendFaultNow(fault);
        } else if (c == "refuse") {
            trade_->CloseListener();
        } else if (trade_->ReopenListener() == 0) {
            return error("cannot listen on the trade port again");
        }
    } else if (c == "received") {
        if (!trade_) return error("no trade server");
        for (const venue::STradeRequest& r : trade_->Requests()) {
            const char* kind = ReceivedKind(r);
            if (!kind) continue;
            std::string row = std::string("received ") + kind + " " + r.type;
            for (const auto& f : r.fields) {
                if (f.first == 91) continue;  // the password digest stays at the venue
                row += " " + std::to_string(f.first) + "=" + Escaped(f.second);
            }
            out.push_back(row);
        }
    } else if (c == "funds") {
        if (!trade_) return error("no trade server");
        if (w.size() > 2 || (w.size() == 2 && w[1] != "push")) return error("funds [push]");
        // Fetched once, so the pushed fields and the printed row show the same state. Tags 9001
        // and 9003 are left out of the row only, not out of the push.
        const venue::TradeFields funds = trade_->MmFunds();
        if (w.size() == 2) trade_->Push("2004", funds);
        std::string row = "funds";
        for (const auto& f : funds)
            if (f.first != 9001 && f.first != 9003) row += " " + std::to_string(f.first) + "=" + Escaped(f.second);
        out.push_back(row);
    } else if (c == "spot-orders") {
        if (!trade_) return error("no trade server");
        out.push_back("spot-orders " + std::to_string(trade_->OpenSpotOrders()));
    } else if (c == "prices") {
        // The shared pointer keeps the quotes object alive until this branch is done with it.
        std::shared_ptr<CLiveQuotes> live = venue_ ? venue_->LiveQuotes() : nullptr;
        if (!live) return error("no live quotes");
        for (const CLiveQuotes::SQuote& q : live->Quotes()) out.push_back("price " + q.code + " " + PriceText(q.last, q.decimals));
    } else if (c == "hold" || c == "set-price" || c == "move-price") {
        std::shared_ptr<CLiveQuotes> live = venue_ ? venue_->LiveQuotes() : nullptr;
        if (!live) return error("no live quotes");
        if (c == "hold") {
            if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return error("hold on|off");
            live->Hold(w[1] == "on");
        } else {
            if (w.size() != 3) return error(c + " CODE " + (c == "set-price" ? "PRICE" : "+N|-N"));
            // A local copy of the list, because q points into it and is read until the end of the
            // branch.
            const std::vector<CLiveQuotes::SQuote> quotes = live->Quotes();
            const CLiveQuotes::SQuote* q = nullptr;
            for (const CLiveQuotes::SQuote& x : quotes)
                if (x.code == w[1]) q = &x;
            if (!q) return error("unknown symbol: " + w[1]);
            uint32_t wire = 0;
            if (c == "set-price") {
                if (!WirePrice(w[2], q->decimals, &wire)) return error("bad price: " + w[2]);
            } else {
                char* end = nullptr;
                // strtol takes the sign, so "+3" and "-3" both work. The check on end below
                // refuses trailing text such as "3x".
                const long units = std::strtol(w[2].c_str(), &end, 10);
                // Worked out in 64 bits, so a fall below zero shows as a negative number instead
                // of wrapping. With last 100 and unit 5, "-19" gives 5, while "-20" gives 0 and is
                // refused.
                const int64_t moved = static_cast<int64_t>(q->last) + static_cast<int64_t>(units) * q->unit;
                if (w[2].empty() || *end || units == 0 || moved <= 0 || moved > 0xFFFFFFFFLL)
                    return error("bad move: " + w[2]);
                wire = static_cast<uint32_t>(moved);
            }
            // The price line is added only once SetPrice has agreed, so an error answer carries no
            // price.
            if (!live->SetPrice(q->code, wire)) return error("not a whole number of price units: " + w[2]);
            out.push_back("price " + q->code + " " + PriceText(wire, q->decimals));
        }
    } else if (c == "help") {
        for (const char* h : {"drop quote|trade", "stall trade on|taken|off", "garbage quote|trade checksum|malformed|oversize|bytes",
                              "refuse trade", "reopen trade", "received", "spot-orders", "funds [push]", "prices", "hold on|off",
                              "set-price CODE PRICE", "move-price CODE +N|-N"})
            out.push_back(h);
    } else {
        return error("unknown command: " + c);
    }
    out.push_back("ok");
    return out;
}

uint16_t CVenueControl::Start(uint16_t port) {
    // Makes a second Start replace a running listener instead of leaking its socket and thread.
    Stop();
    listenFd_ = OpenLoopbackListener(port, 4, &port_);
    if (listenFd_ < 0) return 0;
    // Must come before the thread starts: Stop has just set the flag, and Serve would return at
    // once.
    stop_ = false;
    thread_ = std::thread([this] { Serve(); });
    return port_;
}

void CVenueControl::Stop() {
    // The order matters: the worker polls and accepts on listenFd_, so it has to be joined before
    // the descriptor is closed. The two checks let Stop run twice, or without a Start.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) close(listenFd_);
    listenFd_ = -1;
}

// One client at a time: tests send a command and read its answer.
void CVenueControl::Serve() {
    while (!stop_) {
        pollfd p = {listenFd_, POLLIN, 0};
        // The timeout lets the loop look at stop_ about ten times a second, so Stop does not hang
        // on an idle port.
        if (poll(&p, 1, 100) <= 0) continue;
        const int fd = accept(listenFd_, nullptr, nullptr);
        if (fd >= 0) ServeClient(fd);
    }
}

void CVenueControl::ServeClient(int fd) {
    // Bytes of a line not yet ended. TCP may split a command over several reads or deliver several
    // commands in one.
    std::string pending;
    const size_t kMaxLine = 4096;
    while (!stop_) {
        pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[512];
        const ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        pending.append(buf, static_cast<size_t>(n));
        size_t eol;
        bool quit = false;
        while ((eol = pending.find('\n')) != std::string::npos) {
            std::string line = pending.substr(0, eol);
            pending.erase(0, eol + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Ends the connection without an answer line; commands behind it in the buffer are not
            // run.
            if (line == "quit") {
                quit = true;
                break;
            }
            std::string answer;
            for (const std::string& l : Run(line)) answer += l + "\n";
            // send may take only part of the answer, so the rest is offered again until all of it
            // is out.
            for (size_t sent = 0; sent < answer.size();) {
                // MSG_NOSIGNAL turns a write to a client that has gone into an error result;
                // otherwise SIGPIPE could end the process.
                const ssize_t k = send(fd, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
                if (k <= 0) {
                    quit = true;
                    break;
                }
                sent += static_cast<size_t>(k);
            }
            if (quit) break;
        }
        // Tested after the complete lines are taken out, so the limit applies to the unfinished
        // rest alone.
        if (quit || pending.size() > kMaxLine) break;  // a line without end is no command
    }
    close(fd);
}
