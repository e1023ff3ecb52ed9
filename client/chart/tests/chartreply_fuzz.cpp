// Chart replies from the quote server: whatever the bytes, the decoder reads nothing past
// them, and what it accepts holds no more items than the payload carries.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "chartreply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char> copy(data, data + size);  // exactly the payload's length
    SChartReply reply;
    if (!DecodeChartReply(copy.data(), copy.size(), reply)) return 0;
    size_t items = reply.ticks.items.size() * sizeof(STickItem) + reply.bars.items.size() * sizeof(SBarItem) +
                   reply.minutes.items.size() * sizeof(SMinuteItem) +
                   reply.list.rows.size() * sizeof(SListRowItem) + reply.quote.depth.size() * sizeof(SDepthItem) +
                   reply.quotePush.depth.size() * sizeof(SDepthItem) +
                   reply.codeTable.commodities.size() * sizeof(SCommodityItem);
    if (items > size) std::abort();
    return 0;
}
