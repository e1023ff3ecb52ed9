/*
 * Takes a full quote reply apart and works out where each of its symbols goes: the first function
 * keeps the known items, and the second turns that list into item indexes by position.
 */
#include "quoteorder.h"

#include "chart_context.h"

bool ReadKnownQuotes(const void* packet, int length, std::vector<SFullQuoteItem>& known) {
    known.clear();
    std::vector<SFullQuoteItem> items;
    if (!ReadItems(packet, length, items)) return false;
    IChartContext* ctx = ChartContext();
    // Without a context no symbol can be looked up, so the reply counts as read with no items
    // kept.
    if (!ctx) return true;
    for (const SFullQuoteItem& it : items)
        if (ctx->FindSymbol(CodeOf(it.code).c_str())) known.push_back(it);
    return true;
}

std::vector<int> PlaceQuotes(const std::vector<SFullQuoteItem>& known) {
    const int n = static_cast<int>(known.size());
    std::vector<int> slots(n, -1);
    std::vector<char> placed(n, 0);
    IChartContext* ctx = ChartContext();
    if (!ctx) return slots;
    for (int i = 0; i < n; ++i) {
        const std::string code = CodeOf(known[i].code);
        SSymbolInfo* sym = ctx->FindSymbol(code.c_str());
        if (!sym || sym->tradable != '1') continue;
        float first = 0, second = 0;
        int position = 0;
        ctx->GetCustomUnit(code.c_str(), &first, &second, &position);
        if (position == 0) {
            ctx->ClearSymbolTradable(code.c_str());
            continue;
        }
        if (position >= 1 && position <= n && slots[position - 1] == -1) {
            slots[position - 1] = i;
            placed[i] = 1;
        }
    }
    // Positions 3, 9 and 1 leave slots 2, -1, 0 after the first pass; item 1 then fills the gap.
    int free = 0;
    for (int i = 0; i < n; ++i) {
        if (placed[i]) continue;
        while (free < n && slots[free] != -1) ++free;
        if (free < n) slots[free] = i;
    }
    return slots;
}
