// The simulated venue as one object: a balance server and one or more quote servers on the
// loopback address, set up from command-line options or a small config file of the same
// options (one "name = value" a line, '#' starts a comment).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

#include "balanceserver.h"
#include "livequotes.h"
#include "quoteserver.h"
#include "spotchartfeed.h"
#include "updateserver.h"

struct SVenueConfig {
    bool balance = true;
    int balancePort = 0;             // 0: any free port
    std::vector<int> quotePorts{0};  // one quote server per entry
    bool quotePortGiven = false;     // the first --quote-port replaces the default entry
    int pairCount = 5;               // 5, or 2 for the 72-byte reply
    std::string tradeHost = "127.0.0.1";
    int tradePort = 0;                // the trade server named in every pair
    bool tradeServer = false;         // --trade-port: the program runs the trade server there
    std::string accountId = "10001";  // the trade server's one account
    std::string accountPassword = "123456";
    std::string accessText;           // the login reply's access string (empty: the server's own)
    std::string bankCode;             // the login reply's bank code 8135 (empty: none sent)
    std::string bankSigned = "0";     // 8140: "1" signed with the bank
    // Further accounts (--add-account), each with its own books; --access, --bank and
    // --bank-signed given after one apply to it.
    struct SAccount {
        std::string id, password, access, bank, bankSigned = "0";
    };
    std::vector<SAccount> moreAccounts;
    bool refuseQuoteLogin = false;    // the quote login is answered '0' with this text
    std::string quoteRefusalText;
    int updatePort = -1;              // -1: no update server
    std::string updatePath = "update.xml";
    std::string updateManifest;       // the manifest text (--update-manifest reads it from a file)
    UPDATE_FAULT updateFault = UPDATE_FAULT_NONE;
    std::string requestLog;           // every quote login received, one line each, in hex
    int pushMs = 0;
    std::string pushPayload;
    std::map<uint16_t, std::string> replies;
    std::string chartQuotes;  // "on" or "stale": serve the chart's time-share and full quotes
    int chartHistory = 5000;  // history bars of each period the venue holds
    int64_t chartNow = 0;     // yyyyMMddHHmmss: serve the spot chart feed with this clock
    int chartDepth = 2000;    // history bars per period of the spot chart feed
    // The feed's spot market when the trade server trades it (venue_main fills it); else the
    // feed's own sixty symbols.
    std::vector<SSpotFeedSymbol> spotMarket;
    int chartSeed = 25;
    bool liveQuotes = false;  // the symbol file's code list, full quotes and moving pushes
    int liveSeed = 7;
    int codeListSettleMs = 500;
    SymbolsSentClock symbolsSentAt;  // the trade server's last 2016 (the program sets it)
    VENUE_FAULT quoteFault = VENUE_FAULT_NONE;
    int quoteFaultCount = -1;
    VENUE_FAULT balanceFault = VENUE_FAULT_NONE;
    int balanceFaultCount = -1;
    int faultDelayMs = 3000;  // the faults delay and trickle
    int trickleMs = 200;
    int timeUnitMs = 1000;
    std::string portFile;
    std::string controlFile;  // commands written here by a test are run and the file removed
    int controlPort = -1;     // the control port (venuecontrol.h); -1: none, 0: any free port
    int runSeconds = 0;  // 0: until stopped
};

// Reads the options into config; false with a message in *error for anything it cannot use.
bool ParseVenueArgs(const std::vector<std::string>& args, SVenueConfig* config, std::string* error);
// One option by name (without the leading dashes).
bool ApplyVenueOption(const std::string& name, const std::string& value, SVenueConfig* config, std::string* error);
bool LoadVenueConfigFile(const std::string& path, SVenueConfig* config, std::string* error);
// "0a 1b" or "0a1b" as bytes; false for anything but hex digits and blanks in pairs.
bool ParseHexBytes(const std::string& text, std::string* out);
const char* VenueUsage();

class CVenue {
public:
    CVenue() = default;
    ~CVenue() { Stop(); }
    CVenue(const CVenue&) = delete;
    CVenue& operator=(const CVenue&) = delete;

    // Opens every server; the balance reply names the quote servers in turn. False (and
    // nothing left open) when a port cannot be had.
    bool Start(const SVenueConfig& config, std::string* error);
    void Stop();

    CBalanceServer* Balance() { return balance_.get(); }
    CQuoteServer* Quote(size_t i) { return i < quotes_.size() ? quotes_[i].get() : nullptr; }
    size_t QuoteCount() const { return quotes_.size(); }
    CUpdateServer* Update() { return update_.get(); }
    // The one market every quote server serves with --live-quotes (null without).
    std::shared_ptr<CLiveQuotes> LiveQuotes() const { return live_; }
    // "YAV_VENUE_BALANCE_PORT=n", "YAV_VENUE_QUOTE_PORTS=p1,p2,...", "YAV_VENUE_TRADE_PORT=n" and
    // "YAV_VENUE_UPDATE_PORT=n" lines, for shells; "YAV_VENUE_CONTROL_PORT=n" once it is set.
    void SetControlPort(uint16_t port) { controlPort_ = port; }
    std::string PortLines() const;
    // Runs the commands of the control file (one a line) and removes it; the commands not
    // understood, for the log. "drop-quote-links" closes every quote server's links.
    std::vector<std::string> RunControlFile(const std::string& path);

    // The reply to a quote login: the request's type and serial, a zero length word, '1' (or
    // '0' for a refusal) at offset 8 and, from offset 13, the refusal text with its terminator.
    static std::string QuoteLoginReply(const std::string& request, bool accept, const std::string& text);

private:
    void LogRequest(const char* server, const std::string& request);

    std::unique_ptr<CBalanceServer> balance_;
    std::vector<std::unique_ptr<CQuoteServer>> quotes_;
    std::unique_ptr<CUpdateServer> update_;
    std::shared_ptr<CLiveQuotes> live_;
    int tradePort_ = 0;
    uint16_t controlPort_ = 0;
    std::string requestLog_;
    std::mutex logMu_;
};
