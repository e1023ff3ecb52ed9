/*
 * Turns option text into an SVenueConfig and runs the loopback servers it describes. Command-line
 * arguments and config file lines both end in ApplyVenueOption, one name and value at a time, so
 * order counts: a later option overrides or extends an earlier one, and a bad one leaves those
 * before it applied. CVenue::Start then opens the quote servers first, because the balance reply
 * must name the ports they really got, next the balance and update servers, and writes the port
 * file last. A failure on the way goes through Stop, which closes what was already open. While the
 * servers run, their callbacks write to the request log through LogRequest.
 */
#include "venue.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

#include "chartquotes.h"
#include "spotchartfeed.h"

namespace {

// Reads a whole number within lo..hi; *out is written only on success. The callers' limits all fit
// an int, so the cast loses nothing.
bool ParseInt(const std::string& text, long lo, long hi, int* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    // Base 0 takes the prefix into account: "0x1100" is 4352, and "010" is octal, so 8.
    long v = strtol(text.c_str(), &end, 0);
    // strtol stops at the first character it cannot use, so a rest such as the "ms" of "20ms"
    // makes the text invalid, as does text without a digit.
    if (*end || v < lo || v > hi) return false;
    *out = static_cast<int>(v);
    return true;
}

// Splits KIND[:COUNT]: "drop:3" gives the count 3, plain "drop" gives -1, and "drop:" fails
// because the count is empty. The count is stored before the kind is looked up, so it may have
// changed even when the result is false.
bool ParseFault(const std::string& text, VENUE_FAULT* fault, int* count) {
    size_t colon = text.find(':');
    *count = -1;
    if (colon != std::string::npos && !ParseInt(text.substr(colon + 1), -1, 1000000, count)) return false;
    // Without a colon the position is npos, and substr then hands over the whole text as the kind.
    return ParseVenueFault(text.substr(0, colon), fault);
}

// Carriage returns count as blanks, so config and control files with CRLF line ends read the same
// as those with plain ones.
std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    // Text of blanks alone has to leave here, because substr with npos as its start would throw.
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

// The text is kept by hand beside the name chain in ApplyVenueOption; an option added there shows
// up here only when it gets its own lines.
const char* VenueUsage() {
    return "yav_venue: a simulated venue on 127.0.0.1 for tests and the demo\n"
           "  --config FILE            options from a file, one 'name = value' a line\n"
           "  --balance-port N         balance server port (0: any free port)\n"
           "  --no-balance             no balance server\n"
           "  --quote-port N           a quote server (repeat for more; the first replaces the default)\n"
           "  --pairs 5|2              entries in the balance reply\n"
           "  --trade-host H           the trade host named in every pair (default 127.0.0.1)\n"
           "  --trade-port N           run the trade server on port N (0: any free port); every pair names it\n"
           "  --account ID:PASSWORD    the trade server's account (default 10001:123456)\n"
           "  --add-account ID:PASSWORD   a further account of the trade server, with books of its own\n"
           "  --access TEXT            the access string of the trade login reply\n"
           "  --bank CODE              the bank code (8135) of the login reply\n"
           "  --bank-signed 0|1        whether the account is signed with its bank (8140)\n"
           "                           (--access, --bank and --bank-signed: of the account named last)\n"
           "  --refuse-quote-login TEXT   answer every quote login with a refusal and this text\n"
           "  --update-port N          run the update server (HTTP) on port N (0: any free port)\n"
           "  --update-manifest FILE   the manifest it serves\n"
           "  --update-path PATH       where it serves it (default update.xml; a leading / is optional)\n"
           "  --update-fault KIND      none 404 nolength stall oversize\n"
           "  --request-log FILE       append every quote login received, as hex, one a line\n"
           "  --reply TYPE=HEX         the reply payload for a request type (else the request is echoed)\n"
           "  --push-ms N --push-hex HEX      push this payload to every client every N ms\n"
           "  --chart-quotes on|stale  answer 0x0100/0x1100 with minute items and 0x0200 with the symbols;\n"
           "                           stale answers with an older serial; with --push-ms and no\n"
           "                           --push-hex the symbols' prices are pushed (0x0B00); history\n"
           "                           requests 0x0600 get generated bars of the period\n"
           "  --chart-history N        bars of each period the venue holds (default 5000)\n"
           "  --chart-now yyyyMMddHHmmss  serve the spot chart feed (code table, list pages, quotes,\n"
           "                           ticks, minutes, history) with this clock; with --push-ms and no\n"
           "                           --push-hex it pushes quotes, rows and row resets\n"
           "  --chart-depth N          history bars per period of the spot chart feed (default 2000)\n"
           "  --chart-seed N           the feed's random walk (default 25)\n"
           "  --live-quotes SEED       the symbol file's code list 0x1000 (held back until the trade\n"
           "                           server has sent its symbols 2016), full quotes 0x0200 and, with\n"
           "                           --push-ms, pushes 0x0B00 of prices walking from SEED\n"
           "  --code-list-settle-ms N  the code list's wait after the 2016 (default 500)\n"
           "  --fault KIND[:COUNT]     quote servers misbehave: none drop stall corrupt oversize truncate\n"
           "                           garbage mute delay twice halfclose trickle malformed\n"
           "  --fault-delay-ms N       the delay of the fault delay (default 3000)\n"
           "  --trickle-ms N           the pace of the fault trickle: a byte every N ms (default 200)\n"
           "  --balance-fault KIND[:COUNT]    the same for the balance server\n"
           "  --time-unit-ms N         length of the engine's second (heartbeat 15, silence 35 units)\n"
           "  --port-file PATH         write the ports in use as shell assignments\n"
           "  --control-file PATH      run the commands a test writes there (drop-quote-links)\n"
           "  --control-port N         take commands on this loopback port (0: any free port), one a\n"
           "                           line; 'help' lists them\n"
           "  --run-seconds N          stop after N seconds (default: at SIGTERM or SIGINT)\n";
}

// Gathers the digits first and pairs them afterwards, so blanks may stand anywhere: "0 a1 b" gives
// the same two bytes as "0a 1b". Empty text is valid and gives no bytes, while a "0x" prefix fails
// on the x. *out is left alone when the result is false.
bool ParseHexBytes(const std::string& text, std::string* out) {
    std::string digits;
    for (char c : text) {
        if (c == ' ' || c == '\t') continue;
        // The cast is needed because isxdigit is undefined for a negative char other than EOF.
        if (!isxdigit(static_cast<unsigned char>(c))) return false;
        digits.push_back(c);
    }
    if (digits.size() % 2) return false;
    out->clear();
    for (size_t i = 0; i < digits.size(); i += 2) out->push_back(static_cast<char>(strtol(digits.substr(i, 2).c_str(), nullptr, 16)));
    return true;
}

// Stores one option in the config. Branches set ok, and the shared end turns a false ok into the
// message "bad value for ..."; a new option therefore only needs its own branch and its range.
bool ApplyVenueOption(const std::string& name, const std::string& value, SVenueConfig* c, std::string* error) {
    bool ok = true;
    if (name == "config") {
        // Returns at once so that the message from inside the file is kept and not replaced by
        // "bad value for config".
        return LoadVenueConfigFile(value, c, error);
    } else if (name == "balance-port") {
        ok = ParseInt(value, 0, 65535, &c->balancePort);
    } else if (name == "no-balance") {
        // The value is ignored, so "no-balance = 0" in a config file turns the balance server off
        // as well.
        c->balance = false;
    } else if (name == "quote-port") {
        int p = 0;
        ok = ParseInt(value, 0, 65535, &p);
        if (ok) {
            // The default list {0} gives way to the first port given. The flag tells that default
            // from an explicit 0: "--quote-port 0 --quote-port 7001" gives {0, 7001}, where a test
            // of the list alone would drop the first entry.
            if (c->quotePorts.size() == 1 && c->quotePorts[0] == 0 && !c->quotePortGiven) c->quotePorts.clear();
            c->quotePortGiven = true;
            c->quotePorts.push_back(p);
        }
    } else if (name == "pairs") {
        // The range lets 3 and 4 through, so the second test rejects them.
        ok = ParseInt(value, 2, 5, &c->pairCount) && (c->pairCount == 2 || c->pairCount == 5);
    } else if (name == "trade-host") {
        c->tradeHost = value;
    } else if (name == "trade-port") {
        ok = ParseInt(value, 0, 65535, &c->tradePort);
        // Port 0 is a valid request for any free port, so a flag of its own has to say whether the
        // trade server is wanted.
        c->tradeServer = ok;
    } else if (name == "account") {
        // The first colon splits, so a password may hold colons or be empty: "10001:12:34" is the
        // account 10001 with the password 12:34. The id must not be empty.
        size_t colon = value.find(':');
        ok = colon != std::string::npos && colon > 0;
        if (ok) {
            c->accountId = value.substr(0, colon);
            c->accountPassword = value.substr(colon + 1);
        }
    } else if (name == "add-account") {
        size_t colon = value.find(':');
        ok = colon != std::string::npos && colon > 0;
        if (ok) {
            SVenueConfig::SAccount a;
            a.id = value.substr(0, colon);
            a.password = value.substr(colon + 1);
            // From here on access, bank and bank-signed go to this new entry, so the main
            // account's own must come before the first add-account.
            c->moreAccounts.push_back(a);
        }
    } else if (name == "access") {
        (c->moreAccounts.empty() ? c->accessText : c->moreAccounts.back().access) = value;
    } else if (name == "bank") {
        ok = value.size() == 1;
        if (ok) (c->moreAccounts.empty() ? c->bankCode : c->moreAccounts.back().bank) = value;
    } else if (name == "bank-signed") {
        ok = value == "0" || value == "1";
        if (ok) (c->moreAccounts.empty() ? c->bankSigned : c->moreAccounts.back().bankSigned) = value;
    } else if (name == "refuse-quote-login") {
        c->refuseQuoteLogin = true;
        c->quoteRefusalText = value;
    } else if (name == "update-port") {
        // Any accepted value, 0 included, switches the update server on, since the default is -1.
        ok = ParseInt(value, 0, 65535, &c->updatePort);
    } else if (name == "update-manifest") {
        // The manifest is read now, in binary so that its bytes stay as they are; a change to the
        // file after this does not reach the server.
        std::ifstream in(value, std::ios::binary);
        std::ostringstream text;
        ok = in.is_open();
        if (ok) {
            text << in.rdbuf();
            c->updateManifest = text.str();
        }
    } else if (name == "update-path") {
        ok = !value.empty();
        if (ok) c->updatePath = value;
    } else if (name == "update-fault") {
        ok = ParseUpdateFault(value, &c->updateFault);
    } else if (name == "request-log") {
        c->requestLog = value;
    } else if (name == "reply") {
        // The first "=" ends the type, which may be hex: "0x8B00=00 01" stores two bytes for type
        // 0x8B00. An empty payload is allowed, and a type given twice keeps the last payload.
        size_t eq = value.find('=');
        int type = 0;
        std::string bytes;
        ok = eq != std::string::npos && ParseInt(value.substr(0, eq), 0, 65535, &type) &&
             ParseHexBytes(value.substr(eq + 1), &bytes);
        if (ok) c->replies[static_cast<uint16_t>(type)] = bytes;
    } else if (name == "push-ms") {
        ok = ParseInt(value, 0, 3600000, &c->pushMs);
    } else if (name == "push-hex") {
        ok = ParseHexBytes(value, &c->pushPayload);
    } else if (name == "chart-quotes") {
        ok = value == "on" || value == "stale";
        if (ok) c->chartQuotes = value;
    } else if (name == "chart-history") {
        ok = ParseInt(value, 0, 1000000, &c->chartHistory);
    } else if (name == "chart-now") {
        char* end = nullptr;
        // Fourteen digits do not fit an int, so ParseInt cannot serve here. The base is 10, and
        // each accepted value is above 0, which is what Start tests to switch the spot chart feed
        // on.
        const long long v = strtoll(value.c_str(), &end, 10);
        ok = !value.empty() && *end == 0 && v >= 19700101000000LL && v <= 99991231235959LL;
        if (ok) c->chartNow = v;
    } else if (name == "chart-depth") {
        ok = ParseInt(value, 0, 1000000, &c->chartDepth);
    } else if (name == "chart-seed") {
        ok = ParseInt(value, 0, 2147483647, &c->chartSeed);
    } else if (name == "live-quotes") {
        ok = ParseInt(value, 0, 2147483647, &c->liveSeed);
        c->liveQuotes = ok;
    } else if (name == "code-list-settle-ms") {
        ok = ParseInt(value, 0, 600000, &c->codeListSettleMs);
    } else if (name == "fault") {
        ok = ParseFault(value, &c->quoteFault, &c->quoteFaultCount);
    } else if (name == "balance-fault") {
        ok = ParseFault(value, &c->balanceFault, &c->balanceFaultCount);
    } else if (name == "fault-delay-ms") {
        ok = ParseInt(value, 0, 3600000, &c->faultDelayMs);
    } else if (name == "trickle-ms") {
        ok = ParseInt(value, 1, 3600000, &c->trickleMs);
    } else if (name == "time-unit-ms") {
        ok = ParseInt(value, 1, 1000000, &c->timeUnitMs);
    } else if (name == "control-file") {
        c->controlFile = value;
    } else if (name == "control-port") {
        ok = ParseInt(value, 0, 65535, &c->controlPort);
    } else if (name == "port-file") {
        c->portFile = value;
    } else if (name == "run-seconds") {
        ok = ParseInt(value, 0, 1000000, &c->runSeconds);
    } else {
        *error = "unknown option: " + name;
        return false;
    }
    if (!ok) *error = "bad value for " + name + ": " + value;
    return ok;
}

// Takes both "--name value" and "--name=value". Options are applied as they come, so a config file
// takes effect at its place in the row and options after it override its values.
bool ParseVenueArgs(const std::vector<std::string>& args, SVenueConfig* config, std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.compare(0, 2, "--") != 0) {
            *error = "not an option: " + a;
            return false;
        }
        std::string name = a.substr(2), value;
        // Only the first "=" splits, so "--reply=0x0200=0a" passes "0x0200=0a" on as the value.
        size_t eq = name.find('=');
        if (eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        } else if (name != "no-balance") {
            if (i + 1 >= args.size()) {
                *error = "missing value for " + a;
                return false;
            }
            // The next argument is taken as it stands, even one that begins with dashes; the
            // increment keeps the loop from reading it as an option.
            value = args[++i];
        }
        if (!ApplyVenueOption(name, value, config, error)) return false;
    }
    return true;
}

// Applies the file line by line and stops at the first line it cannot use, with the earlier lines
// already in the config.
bool LoadVenueConfigFile(const std::string& path, SVenueConfig* config, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        // A "#" cuts the line wherever it stands, so a value in a config file cannot contain one,
        // not even a password.
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (line.empty()) continue;
        // The name ends at the first "=" or blank. For "pairs = 2" that is the blank, which leaves
        // "= 2" as the value, and the "=" is taken off below. "pairs=2" and "pairs 2" give the
        // same result.
        size_t sep = line.find_first_of("= \t");
        std::string name = Trim(line.substr(0, sep));
        std::string value = sep == std::string::npos ? "" : Trim(line.substr(sep + 1));
        if (!value.empty() && value[0] == '=') value = Trim(value.substr(1));
        // The name is tested before the call, so a file that names itself cannot recurse without
        // end. For other names the message already comes from ApplyVenueOption.
        if (name == "config" || !ApplyVenueOption(name, value, config, error)) {
            if (name == "config") *error = "a config file cannot name another";
            return false;
        }
    }
    return true;
}

std::string CVenue::QuoteLoginReply(const std::string& request, bool accept, const std::string& text) {
    // Starting from zeros means that a request shorter than four bytes leaves the rest of the type
    // and serial zero.
    std::string reply(13, '\0');
    for (size_t i = 0; i < 4 && i < request.size(); ++i) reply[i] = request[i];  // type and serial
    reply[8] = accept ? '1' : '0';
    // An accepted login gets just the 13 bytes and the text is ignored. A refusal with the text
    // "no" is 16 bytes long: 13, the two letters and the terminator.
    if (!accept) reply += text + '\0';
    return reply;
}

// Writes one line with the server label, the request's size in bytes and its hex digits; the bytes
// 0a 1b become "quote-login 2 0a1b". Without a log path it does nothing, and a log that cannot be
// opened is passed over silently.
void CVenue::LogRequest(const char* server, const std::string& request) {
    if (requestLog_.empty()) return;
    static const char digits[] = "0123456789abcdef";
    std::string line = std::string(server) + " " + std::to_string(request.size()) + " ";
    // Read as unsigned, so that the shift gives 0 to 15 and stays inside the digit table.
    for (unsigned char b : request) {
        line.push_back(digits[b >> 4]);
        line.push_back(digits[b & 15]);
    }
    std::lock_guard<std::mutex> g(logMu_);
    // The file is opened and closed for each line, so a test can read a line as soon as it is
    // written. The lock keeps lines from callbacks on different threads from mixing.
    std::ofstream(requestLog_, std::ios::app) << line << "\n";
}

bool CVenue::Start(const SVenueConfig& c, std::string* error) {
    // Makes a second Start a restart: servers from an earlier one are closed before new ones are
    // opened.
    Stop();
    // Set before a server opens, because the callbacks read it without a lock.
    requestLog_ = c.requestLog;
    tradePort_ = c.tradePort;
    for (int port : c.quotePorts) {
        std::unique_ptr<CQuoteServer> q(new CQuoteServer(c.timeUnitMs));
        for (const auto& r : c.replies) q->SetReply(r.first, r.second);
        // A fixed --reply for 0x8B00 takes the place of the built login reply. Such logins then
        // get no "quote-login" line, since the logging is part of the responder, and the refusal
        // options have no effect.
        if (!c.replies.count(0x8B00)) {
            const bool accept = !c.refuseQuoteLogin;
            const std::string text = c.quoteRefusalText;
            // The flag and text are captured by value because the config may be gone when a login
            // arrives. The captured this holds as the destructor closes the servers through Stop.
            q->SetResponder(0x8B00, [this, accept, text](const std::string& request) {
                LogRequest("quote-login", request);
                return QuoteLoginReply(request, accept, text);
            });
        }
        // An explicit payload comes first: the generated pushes below are set up only when none
        // was given.
        if (c.pushMs > 0 && !c.pushPayload.empty()) q->SetPush(c.pushPayload, c.pushMs);
        if (!c.chartQuotes.empty()) {
            SChartQuoteOptions options;
            options.staleSerial = c.chartQuotes == "stale";
            options.historyBars = c.chartHistory;
            const std::vector<SVenueSymbol> symbols = DefaultVenueSymbols();
            ServeChartQuotes(*q, symbols, options, static_cast<int64_t>(time(nullptr)));
            if (c.pushMs > 0 && c.pushPayload.empty()) {
                std::vector<std::pair<std::string, uint32_t>> prices;
                for (const SVenueSymbol& s : symbols) prices.push_back({s.code, s.last});
                // The payload is built once here, so each push repeats the same prices and the
                // same time.
                q->SetPush(QuotePush(prices, static_cast<int64_t>(time(nullptr))), c.pushMs);
            }
        }
        std::shared_ptr<CSpotChartFeed> feed;
        if (c.chartNow > 0) {
            SSpotFeedOptions options;
            options.now = c.chartNow;
            options.depth = c.chartDepth;
            options.spotMarket = c.spotMarket;
            options.seed = static_cast<unsigned>(c.chartSeed);
            // Fixed replies given with --reply keep their types, for malformed answers.
            std::set<uint16_t> keep;
            for (const auto& r : c.replies) keep.insert(r.first);
            // Each quote server gets a feed of its own, built from the same options and seed,
            // while live_ below is shared by them all. Without chart-now the feed stays null and
            // is passed on like that.
            feed = std::make_shared<CSpotChartFeed>(options);
            // With live quotes too, their pushes carry the feed's along.
            ServeSpotChartFeed(*q, feed, keep, c.pushPayload.empty() && !c.liveQuotes ? c.pushMs : 0);
        }
        if (c.liveQuotes) {
            // The first quote server creates the market and later ones reuse it, so clients on
            // different servers see the same prices.
            if (!live_) {
                std::vector<venue::SVenueSymbol> symbols;
                if (!venue::ReadSymbolFile(YAV_VENUE_SYMBOL_FILE, symbols, error)) {
                    Stop();
                    return false;
                }
                SLiveQuoteOptions options;
                options.seed = static_cast<unsigned>(c.liveSeed);
                // Two hours of the day and a year of days before the first push, for the charts.
                options.warmMinutes = 120;
                options.historyDays = 250;
                live_ = std::make_shared<CLiveQuotes>(symbols, options);
            }
            ServeLiveQuotes(*q, live_, c.pushPayload.empty() ? c.pushMs : 0, c.codeListSettleMs, c.symbolsSentAt, feed);
        }
        // The charts' requests (time-share and history, and the spot chart's) go to the request log.
        q->SetObserver([this](const std::string& request) {
            const int type = CQuoteServer::RequestType(request);
            // This test and the loop below are independent, so a type that meets both is logged
            // under both labels.
            if (type == 0x0100 || type == 0x1100 || type == 0x0600) LogRequest("chart-request", request);
            for (uint16_t spot : CSpotChartFeed::kTypes)
                if (type == spot) LogRequest("spot-request", request);
        });
        q->SetFault(c.quoteFault, c.quoteFaultCount);
        q->SetFaultTiming(c.faultDelayMs, c.trickleMs);
        // Opened only after replies, pushes, observer and faults are set, so that the first client
        // already meets the full setup.
        if (q->Open(static_cast<uint16_t>(port)) == 0) {
            *error = "cannot listen on quote port " + std::to_string(port);
            Stop();
            return false;
        }
        // Only servers that are listening enter the list, so the code below can rely on their
        // Port().
        quotes_.push_back(std::move(q));
    }
    if (c.balance) {
        std::vector<SVenueServerPair> pairs;
        // The emptiness test also guards the modulo below against a division by zero.
        for (int i = 0; i < c.pairCount && !quotes_.empty(); ++i) {
            SVenueServerPair p;
            p.tradeHost = c.tradeHost;
            p.tradePort = c.tradePort;
            p.quoteHost = "127.0.0.1";
            // The pairs go round the servers: with two servers and five pairs the order is 0, 1,
            // 0, 1, 0. With more servers than pairs, the last ones are not named.
            p.quotePort = quotes_[size_t(i) % quotes_.size()]->Port();
            pairs.push_back(p);
        }
        balance_.reset(new CBalanceServer(c.timeUnitMs));
        balance_->SetPairs(pairs, c.pairCount == 2);
        balance_->SetFault(c.balanceFault, c.balanceFaultCount);
        balance_->SetFaultTiming(c.faultDelayMs, c.trickleMs);
        if (balance_->Open(static_cast<uint16_t>(c.balancePort)) == 0) {
            *error = "cannot listen on balance port " + std::to_string(c.balancePort);
            Stop();
            return false;
        }
    }
    if (c.updatePort >= 0) {
        update_.reset(new CUpdateServer);
        update_->SetManifest(c.updatePath, c.updateManifest);
        update_->SetFault(c.updateFault);
        if (update_->Open(static_cast<uint16_t>(c.updatePort)) == 0) {
            *error = "cannot listen on update port " + std::to_string(c.updatePort);
            Stop();
            return false;
        }
    }
    // Written once every server listens, so a test that waits for this file can connect right
    // away. Writing to a temporary name and renaming keeps a reader from finding it half written.
    if (!c.portFile.empty()) {
        std::ofstream out(c.portFile + ".tmp");
        out << PortLines();
        // Closed before the test, so that an error in flushing the last bytes counts as a failure
        // too.
        out.close();
        if (!out || std::rename((c.portFile + ".tmp").c_str(), c.portFile.c_str()) != 0) {
            *error = "cannot write " + c.portFile;
            Stop();
            return false;
        }
    }
    return true;
}

// Works on a venue that is partly started or already stopped. The control port is kept on purpose
// of order: the program sets it before Start, and Start calls this first, so clearing it here
// would drop it from the port file.
void CVenue::Stop() {
    if (balance_) balance_->Close();
    balance_.reset();
    for (auto& q : quotes_) q->Close();
    quotes_.clear();
    if (update_) update_->Close();
    update_.reset();
    live_.reset();
}

// A balance or update server that is not running shows as port 0. The trade port is the one from
// the config, as this class opens no trade server itself.
std::string CVenue::PortLines() const {
    std::ostringstream s;
    s << "YAV_VENUE_BALANCE_PORT=" << (balance_ ? balance_->Port() : 0) << "\n";
    s << "YAV_VENUE_QUOTE_PORTS=";
    for (size_t i = 0; i < quotes_.size(); ++i) s << (i ? "," : "") << quotes_[i]->Port();
    s << "\n";
    s << "YAV_VENUE_TRADE_PORT=" << tradePort_ << "\n";
    s << "YAV_VENUE_UPDATE_PORT=" << (update_ ? update_->Port() : 0) << "\n";
    if (controlPort_) s << "YAV_VENUE_CONTROL_PORT=" << controlPort_ << "\n";
    return s.str();
}

// Meant to be polled: a file that is not there is the normal case and gives an empty list.
std::vector<std::string> CVenue::RunControlFile(const std::string& path) {
    std::vector<std::string> unknown;
    std::ifstream in(path);
    if (!in) return unknown;
    std::string line;
    std::vector<std::string> commands;
    while (std::getline(in, line)) commands.push_back(Trim(line));
    in.close();
    // Removed before the commands run, so that the next poll does not repeat them. To a test, the
    // missing file means that its commands were read, not that they are finished.
    std::remove(path.c_str());
    for (const std::string& command : commands) {
        if (command == "drop-quote-links") {
            for (auto& q : quotes_) q->CloseAllLinks();
        } else if (!command.empty()) {
            unknown.push_back(command);
        }
    }
    return unknown;
}
