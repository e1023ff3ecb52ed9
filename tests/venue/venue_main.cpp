// yav_venue: runs the simulated venue until it is stopped (SIGTERM, SIGINT) or its run time
// is over, and prints the ports it listens on. With --trade-port it runs the trade server too
// (plain TCP), which every pair of the balance reply then names.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <openssl/sha.h>

#include "trade_server.h"
#include "venue.h"
#include "venuecontrol.h"

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }

// The trade login carries the password as the hex SHA-1 digest.
std::string Sha1Hex(const std::string& text) {
    unsigned char d[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), d);
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : d) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// The trade server's spot symbols at their prices, as the chart feed quotes them.
std::vector<SSpotFeedSymbol> SpotMarketOf(venue::CVenueTradeServer& trade) {
    std::vector<SSpotFeedSymbol> market;
    std::vector<venue::SVenueSymbol> symbols;
    if (!venue::ReadSymbolFile(YAV_VENUE_SYMBOL_FILE, symbols)) return market;
    for (const venue::SVenueSymbol& s : symbols) {
        const double scale = std::pow(10.0, std::min(std::max(s.decimals, 0), 6));
        const uint32_t price = static_cast<uint32_t>(std::llround(trade.SpotPrice(s.code) * scale));
        if (price > 0) market.push_back({1, s.code, s.name, s.decimals, price, 1000000});
    }
    return market;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            fputs(VenueUsage(), stdout);
            return 0;
        }
    }
    SVenueConfig config;
    std::string error;
    if (!ParseVenueArgs(args, &config, &error)) {
        fprintf(stderr, "yav_venue: %s\n%s", error.c_str(), VenueUsage());
        return 2;
    }
    signal(SIGTERM, OnSignal);
    signal(SIGINT, OnSignal);
    venue::CVenueTradeServer trade(config.timeUnitMs);
    if (config.tradeServer) {
        venue::STradeAccount account = trade.Account();
        account.userId = config.accountId;
        account.passwordDigest = Sha1Hex(config.accountPassword);
        if (!config.accessText.empty()) account.accessText = config.accessText;
        account.signStatus = config.bankCode;
        account.fundSignStatus = config.bankCode.empty() ? std::string() : config.bankSigned;
        account.updateLink.clear();
        trade.SetAccount(account);
        int n = 1;
        for (const SVenueConfig::SAccount& more : config.moreAccounts) {
            venue::STradeAccount a = account;
            a.userId = more.id;
            a.passwordDigest = Sha1Hex(more.password);
            a.accountId = "A1000" + std::to_string(++n);
            a.sessionId = "SID-7F3" + std::to_string(n);
            if (!more.access.empty()) a.accessText = more.access;
            a.signStatus = more.bank;
            a.fundSignStatus = more.bank.empty() ? std::string() : more.bankSigned;
            trade.AddAccount(a);
        }
        std::vector<venue::SVenueSymbol> symbols;
        if (venue::ReadSymbolFile(YAV_VENUE_SYMBOL_FILE, symbols)) trade.SetSymbols(symbols);
        config.tradePort = trade.StartServer(nullptr, static_cast<uint16_t>(config.tradePort));
        if (config.tradePort == 0) {
            fprintf(stderr, "yav_venue: cannot listen on the trade port\n");
            return 1;
        }
    }
    if (config.tradeServer) config.symbolsSentAt = [&trade] { return trade.SymbolsSentAt(); };
    // One spot market: the chart feed quotes the trade server's spot symbols at its prices.
    if (config.tradeServer && config.chartNow > 0) config.spotMarket = SpotMarketOf(trade);
    CVenue venue;
    CVenueControl control(&venue, config.tradeServer ? &trade : nullptr);
    if (config.controlPort >= 0) {
        // Before the servers start, so that the port file names it too.
        if (control.Start(static_cast<uint16_t>(config.controlPort)) == 0) {
            fprintf(stderr, "yav_venue: cannot listen on the control port\n");
            return 1;
        }
        venue.SetControlPort(control.Port());
    }
    if (!venue.Start(config, &error)) {
        fprintf(stderr, "yav_venue: %s\n", error.c_str());
        return 1;
    }
    // One market: the market maker fills at the prices the quote link pushes.
    if (std::shared_ptr<CLiveQuotes> live = config.tradeServer ? venue.LiveQuotes() : nullptr)
        trade.FollowLivePrices([live](const std::string& code) { return live->PriceUnits(code); });
    if (config.tradeServer && venue.Update()) {
        // The login reply names the update server as host:port/path.
        std::string path = config.updatePath;
        if (!path.empty() && path[0] == '/') path.erase(0, 1);
        trade.SetUpdateLink("127.0.0.1:" + std::to_string(venue.Update()->Port()) + "/" + path);
    }
    printf("%s", venue.PortLines().c_str());
    fflush(stdout);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(config.runSeconds);
    auto lastBookStep = std::chrono::steady_clock::now();
    while (!g_stop && (config.runSeconds == 0 || std::chrono::steady_clock::now() < end)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Pending market-maker orders that the prices have reached fill (and are pushed).
        if (config.tradeServer && std::chrono::steady_clock::now() - lastBookStep >= std::chrono::milliseconds(250)) {
            lastBookStep = std::chrono::steady_clock::now();
            trade.StepMmPrices();
        }
        if (!config.controlFile.empty())
            for (const std::string& unknown : venue.RunControlFile(config.controlFile))
                fprintf(stderr, "yav_venue: unknown control command: %s\n", unknown.c_str());
    }
    control.Stop();
    venue.Stop();
    trade.StopServer();
    return 0;
}
