/*
 * Works out what the open ticket shows from copies of the session's data. Choosing a symbol also
 * returns its CSymbolParam, the input the page view needs. In that view the funds total feeds the
 * reference lots, which in turn cap the lots list.
 */
#include "openticketview.h"

#include <cstdio>
#include <cstdlib>

#include "tradesession.h"

namespace trade {

STicketSymbol ChooseTicketSymbol(const CTradeSession& s, const std::string& symbol) {
    STicketSymbol out;
    std::vector<CSymbolParam> all;
    s.CopyMmSymbols(all);
    for (const CSymbolParam& p : all) out.codes.push_back(p.col[CSymbolParam::COL_CODE]);
    const CLocalSetup setup = s.localSetup.Get();
    std::string want = symbol;
    if (want.empty())
        want = (setup.symbolMode == "1" || setup.symbolMode == "2") ? setup.setupSymbol
                                                                     : (out.codes.empty() ? "" : out.codes.back());
    for (const CSymbolParam& p : all) {
        if (p.col[CSymbolParam::COL_CODE] != want) continue;
        out.selected = want;
        out.param = p;
        out.found = true;
        return out;
    }
    // Reached when the wanted code is not in the copy: from AU and CU, asking for XX selects CU,
    // with reportMissing left false.
    if (!all.empty()) {
        out.selected = out.codes.back();
        out.param = all.back();
        out.found = true;
        return out;
    }
    out.reportMissing = !symbol.empty();
    return out;
}

namespace {
std::string TwoDecimals(double v) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.02f", v);
    return buf;
}
}  // namespace

SOpenTicketView BuildOpenTicketView(const CTradeSession& s, const CSymbolParam& param, bool limit, bool buy) {
    SOpenTicketView v;
    v.terms = SMmTerms::From(param);
    v.quote = SMmQuote::From(param);
    const CFundsRes funds = s.CopyFunds();
    const double total = TicketFunds(funds);
    v.fundsText = TwoDecimals(total);
    const double reference = ReferenceLots(v.terms, v.quote, buy, total);
    v.referenceText = TwoDecimals(reference);
    const CLocalSetup setup = s.localSetup.Get();
    // The list gets the available column alone, while the reference came from the total: with
    // 25000 available and -5000 floating, the reference of 2.00 ends the list.
    v.lots = OpenTicketLots(v.terms, v.quote, limit, reference, atof(funds.col[CFundsRes::COL_AVAILABLE].c_str()),
                            setup.volumeMode, setup.setupVolume);
    if (!limit) v.deviationText = v.terms.defaultDeviationText;
    return v;
}

}  // namespace trade
