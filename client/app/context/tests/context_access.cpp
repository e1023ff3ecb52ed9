// The tests' access to the process context, apart from the chart engine's records.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "clientpublic.h"
#include "fake_trade.h"

// Appends a record, so its index for the functions below is the order of adding.
void AddContextSymbol(CPublic& ctx, const char* code, char tradable, int32_t daySeconds) {
    SSymbolInfo s = {};
    // The struct starts zeroed and the last byte is left alone, so even a code that is too long
    // ends in a terminator.
    std::strncpy(s.code, code, sizeof s.code - 1);
    s.decimals = 2;
    std::snprintf(s.name, sizeof s.name, "%s name", code);
    s.tradable = tradable;
    s.firstMinute = 540;
    s.dayLength = daySeconds;
    ctx.m_symbols.push_back(s);
}
// at() throws on a bad index, so a wrong test fails instead of touching other memory.
void SetContextSymbolTradable(CPublic& ctx, size_t index, char tradable) { ctx.m_symbols.at(index).tradable = tradable; }
char ContextSymbolTradable(const CPublic& ctx, size_t index) { return ctx.m_symbols.at(index).tradable; }
int32_t ContextSymbolDaySeconds(const CPublic& ctx, size_t index) { return ctx.m_symbols.at(index).dayLength; }
// The caller owns the context and gives it back through DeleteTestContext.
CPublic* NewTestContext(const std::string& folder) { return new CPublic(folder.c_str(), FakeLoader()); }
void DeleteTestContext(CPublic* ctx) { delete ctx; }
const char* CurrentSymbolOf(const CPublic& ctx) { return ctx.m_currentSymbol; }
int HistoryPendingOf(const CPublic& ctx) { return ctx.m_historyPending; }
void SetMinuteMode(CPublic& ctx, int mode) { ctx.m_showMinuteData = mode; }
// Only the pointer is captured: the vector must outlive the context's last request.
void SetAskDataRecorder(CPublic& ctx, std::vector<std::string>* sent) {
    ctx.m_askData = [sent](const char* bytes, unsigned length) {
        // The explicit length keeps zero bytes inside a request.
        sent->emplace_back(bytes, length);
        return 0;
    };
}
