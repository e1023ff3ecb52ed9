// The price list's and the quote cards' view of the symbol table and of Trade, through the
// program's context.
#pragma once
#include "clientpublic.h"
#include "pricelistlogic.h"

class CPublicQuoteSymbols : public IQuoteSymbols {
public:
    explicit CPublicQuoteSymbols(CPublic& context) : m_context(context) {}
    const SSymbolInfo* FindSymbol(const char* code) const override { return m_context.FindSymbol(code); }
    void ClearSymbolTradable(const char* code) override { m_context.ClearSymbolTradable(code); }
    int GetCustomUnit(const char* code, float* buy, float* sell, int* position) const override {
        return m_context.m_trade.GetCustomUnit(code, buy, sell, position);
    }

private:
    CPublic& m_context;
};
