// Any quote block the host hands over goes through the record decoding of both sizes and the
// comparisons of every kind of alert; no record may be read past its end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "alertcheck.h"
#include "tradesession.h"

using namespace trade;

namespace {

struct NoSink : IAlertFiringSink {
    void RingAlert() override {}
    void Notify(const std::string&) override {}
    void WriteTimes(int, int) override {}
    void UpdateCount(const std::string&, const std::string&, const std::string&, int) override {}
};

CTradeSession& Session() {
    static CTradeSession* s = [] {
        CTradeSession* session = new CTradeSession;
        CSymbolParam ag;
        ag.col[CSymbolParam::COL_CODE] = "AG";
        ag.col[CSymbolParam::COL_PRICE_UNIT] = "0.01";
        ag.col[27] = "2";
        ag.col[28] = "-3";
        ag.decimals = 2;
        session->ReplaceMmSymbols({ag});
        CBidSymbolInfoRes cu;
        cu.col[CBidSymbolInfoRes::COL_CODE] = "CU";
        session->ReplaceSpotSymbols({cu});
        return session;
    }();
    return *s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CTradeTextMap table;
    table.Set(1034, "A");
    table.Set(1033, "B");
    table.Set(1001, "P");
    const SAlertTexts texts = SAlertTexts::From(table);
    std::vector<CAlertSetup> alerts;
    for (const char* code : {"AG", "CU"})
        for (const char* cond : {"A>", "A<", "B>", "B<", "P="}) {
            CAlertSetup a;
            a.used = "1";
            a.symbol = code;
            a.condition = cond;
            a.price = "50.000000";
            a.repeatTimes = "1000";
            alerts.push_back(a);
        }
    // An exact-size copy, so that a read past the block is caught.
    std::vector<uint8_t> block(data, data + size);
    CSessionLock lock;
    NoSink sink;
    CheckAlertBlock(Session(), block.data(), block.size(), alerts, lock, texts, sink);
    return 0;
}
