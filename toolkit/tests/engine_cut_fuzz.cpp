// Package cutting on a link's receive buffers, fed with any bytes in any pieces: every
// package cut must be exactly one frame, nothing may be read outside the buffers, and a link
// that went down stays down.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "hmbasesockif.h"
#include "hmmtsocklink.h"
#include "pkgframe.h"

namespace {

class FuzzSock : public CHMBaseSockIf {
public:
    FuzzSock() {
        SetLogThreshold(-100);
        maxPkgLen.Set(70000);  // so that whole large packages fit in a fuzz input
    }
    int VGetOnePkgLen(const char* data, int available, SHMLinkInfo*) override {
        return GetFramePkgLen(data, available);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzSock* owner = new FuzzSock;
    if (size < 1) return 0;
    SHMLinkCtx ctx;
    ctx.info.linkId = "01000000";
    ctx.info.peerHost = "127.0.0.1";
    CHMMtSockOneLinkThrd link(owner->Engine(), &ctx);
    // The first byte picks the size of the pieces the stream arrives in.
    size_t piece = 1 + data[0] % 64;
    if (data[0] & 0x80) piece *= 97;
    const char* p = reinterpret_cast<const char*>(data + 1);
    size_t left = size - 1;
    std::vector<CMyBuffer*> out;
    while (left > 0 && link.IsAlive()) {
        size_t n = left < piece ? left : piece;
        link.FeedForTest(p, static_cast<int>(n));  // takes what fits, as one read would
        int r = link.CutPackages(out);
        for (CMyBuffer* pkg : out) {
            int len = GetFramePkgLen(pkg->read, pkg->Used());
            if (len != pkg->Used()) abort();
            CMyBuffer::Delete(pkg);
        }
        out.clear();
        if (r < 0 && link.IsAlive()) abort();
        p += n;
        left -= n;
    }
    return 0;
}
