// The venue's symbol list: one text file that the trade server answers its symbol queries
// from (and that the quote server can price from). One symbol a line, fields separated by
// commas: code, name, decimals, price unit, buy spread, sell spread (the spreads in price
// units). Blank lines and lines starting with '#' are skipped. Names are GBK, as on the wire.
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
};

// False, with the line number and reason in error, on the first malformed line.
bool ParseSymbolText(const std::string& text, std::vector<SVenueSymbol>& out, std::string* error = nullptr);
bool ReadSymbolFile(const std::string& path, std::vector<SVenueSymbol>& out, std::string* error = nullptr);

}  // namespace venue
