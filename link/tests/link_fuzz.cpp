// Bytes from a quote or balance server: cut into packages as the link's receive thread cuts
// them, each checked and unpacked as the connection thread does, kept as a reply block, and
// read as a balance reply the way the main program reads one.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "balancereply.h"
#include "quotepkg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* p = reinterpret_cast<const char*>(data);
    int left = static_cast<int>(size);
    while (left > 0) {
        int n = QuotePkgLen(p, left);
        if (n <= 0 || n > left) break;  // more bytes needed, or a stream the link closes
        CMyBuffer* package = new CMyBuffer;
        package->Create(n);
        memcpy(package->write, p, size_t(n));
        package->write += n;
        char* payload = nullptr;
        int length = 0;
        if (TakeQuotePayload(*package, &payload, &length) == QUOTE_PKG_PAYLOAD) {
            char* block = MakeReplyBlock(payload, length);
            SBalanceServerPair pairs[kBalanceMaxPairs];
            int entries = ParseBalanceReplyBlock(block, pairs);
            for (int i = 0; i < entries; ++i) {
                if (strlen(pairs[i].tradeHost) > 16 || strlen(pairs[i].quoteHost) > 16) __builtin_trap();
            }
            if (entries != (length / 36 < 5 ? length / 36 : 5)) __builtin_trap();
            delete[] block;
            delete[] payload;
        }
        CMyBuffer::Delete(package);
        p += n;
        left -= n;
    }
    // The whole input as a bare payload too.
    SBalanceServerPair pairs[kBalanceMaxPairs];
    ParseBalanceReply(reinterpret_cast<const char*>(data), size, pairs);
    return 0;
}
