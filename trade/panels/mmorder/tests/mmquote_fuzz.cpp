// Quote blocks as the market-maker panel hands them to a ticket: any bytes, any length. The
// ticket reads only whole records, only within each record, and its texts stay printable.
#include <cstddef>
#include <cstdint>
#include <string>

#include "mmticketterms.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    trade::SMmTerms t;
    t.code = "AG";
    t.decimals = data[0] % 9;  // beyond six decimals too
    t.unit = 0.01;
    t.spread1 = 8;
    t.spread2 = static_cast<int8_t>(data[0]);
    t.defaultDeviation = data[0] >> 4;
    trade::SMmQuote q;
    const char* block = reinterpret_cast<const char*>(data + 1);
    if (trade::ApplyQuoteRecords(t, block, size - 1, q)) {
        std::string text = trade::OpenTicketPriceText(t, q, data[0] & 1, data[0] & 2);
        text += trade::StepStopText(text, data[0] & 4, t, q);
        (void)trade::QuoteLabelColour(q.direction);
        if (text.size() > 4096) __builtin_trap();
    }
    return 0;
}
