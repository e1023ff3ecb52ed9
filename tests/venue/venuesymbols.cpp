/*
 * Turns the symbol list into records. ReadSymbolFile loads the whole file and passes it to
 * ParseSymbolText, which splits each line at its commas and checks the fields. The caller's list
 * is replaced once the last line has passed, so a failure leaves it as it was.
 */
#include "venuesymbols.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace venue {

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The whole text must be a number from -1000000 to 1000000: "12x" and empty text fail and leave
// out unchanged. errno is cleared first because strtol sets it on overflow but never resets it.
bool ToInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = strtol(s.c_str(), &end, 10);
    if (*end != '\0' || errno != 0 || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

bool ParseSymbolText(const std::string& text, std::vector<SVenueSymbol>& out, std::string* error) {
    std::vector<SVenueSymbol> symbols;
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        // Also drops the carriage return of a CRLF line, which would otherwise stick to the last
        // field.
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::istringstream fields(line);
        // An empty piece after a final comma is not delivered, so "A,B,2,0.01,1,1," has six fields
        // and is tradable.
        for (std::string x; std::getline(fields, x, ',');) f.push_back(Trim(x));
        SVenueSymbol s;
        bool ok = (f.size() == 6 || (f.size() == 7 && (f[6] == "0" || f[6] == "1"))) && !f[0].empty();
        if (ok) {
            s.code = f[0];
            s.name = f[1];
            s.priceUnit = f[3];
            char* end = nullptr;
            double unit = strtod(f[3].c_str(), &end);
            // An empty unit passes the end check but reads as 0, so unit > 0 refuses it.
            ok = ToInt(f[2], s.decimals) && s.decimals >= 0 && s.decimals <= 8 && *end == '\0' && unit > 0 &&
                 ToInt(f[4], s.buySpread) && ToInt(f[5], s.sellSpread);
            s.tradable = f.size() == 6 || f[6] == "1";
        }
        if (!ok) {
            if (error) *error = "line " + std::to_string(n) + ": want code,name,decimals,unit,buy spread,sell spread[,tradable 0|1]";
            return false;
        }
        symbols.push_back(s);
    }
    out.swap(symbols);
    return true;
}

bool ReadSymbolFile(const std::string& path, std::vector<SVenueSymbol>& out, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::ostringstream text;
    text << f.rdbuf();
    return ParseSymbolText(text.str(), out, error);
}

std::vector<SVenueSymbol> TradableSymbols(const std::vector<SVenueSymbol>& symbols) {
    std::vector<SVenueSymbol> out;
    for (const SVenueSymbol& s : symbols)
        if (s.tradable) out.push_back(s);
    return out;
}

}  // namespace venue
