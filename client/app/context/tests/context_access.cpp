// The tests' access to the process context, apart from the chart engine's records.
#include <cstring>
#include <string>
#include <vector>

#include "clientpublic.h"
#include "fake_trade.h"

void AddContextSymbol(CPublic& ctx, const char* code, char tradable) {
    SSymbolInfo s = {};
    std::strncpy(s.code, code, sizeof s.code - 1);
    s.decimals = 2;
    s.tradable = tradable;
    ctx.m_symbols.push_back(s);
}
const void* ContextSymbolRecord(const CPublic& ctx, size_t index) { return &ctx.m_symbols.at(index); }
CPublic* NewTestContext(const std::string& folder) { return new CPublic(folder.c_str(), FakeLoader()); }
void DeleteTestContext(CPublic* ctx) { delete ctx; }
const char* CurrentSymbolOf(const CPublic& ctx) { return ctx.m_currentSymbol; }
int HistoryPendingOf(const CPublic& ctx) { return ctx.m_historyPending; }
void SetMinuteMode(CPublic& ctx, int mode) { ctx.m_showMinuteData = mode; }
void SetAskDataRecorder(CPublic& ctx, std::vector<std::string>* sent) {
    ctx.m_askData = [sent](const char* bytes, unsigned length) {
        sent->emplace_back(bytes, length);
        return 0;
    };
}
