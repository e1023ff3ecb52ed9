// The venue's symbol list: one text file that the trade server answers its symbol queries
// from (and that the quote server can price from). One symbol a line, fields separated by
// commas: code, name, decimals, price unit, buy spread, sell spread (the spreads in price
// units) and, optionally, tradable (1, the default, or 0). Blank lines and lines starting with
// '#' are skipped. Names are GBK, as on the wire.
// A metal that is not tradable is quoted (the code list marks it '0') but is none of the trade
// server's market-maker symbols (2016), so the trade library gives it no position.
#pragma once
#include <string>
#include <vector>

namespace venue {

struct SVenueSymbol {
    std::string code;
    std::string name;
    int decimals = 0;
    std::string priceUnit;  // as written, e.g. "0.01"
    int buySpread = 0;
    int sellSpread = 0;
    bool tradable = true;
};

// False, with the line number and reason in error, on the first malformed line.
bool ParseSymbolText(const std::string& text, std::vector<SVenueSymbol>& out, std::string* error = nullptr);
bool ReadSymbolFile(const std::string& path, std::vector<SVenueSymbol>& out, std::string* error = nullptr);
// The tradable ones, in order: the market-maker symbols the trade server sends (2016).
std::vector<SVenueSymbol> TradableSymbols(const std::vector<SVenueSymbol>& symbols);

}  // namespace venue
