// History replies and quote pushes from the server into the K-line chart, in every period:
// whatever the bytes, nothing reads past them and nothing crashes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fake_chart_context.h"
#include "histechobj.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static CFakeChartContext* ctx = [] {
        CFakeChartContext* c = new CFakeChartContext;
        c->folder = "/nonexistent-yav-fuzz/";
        c->AddSymbol("AU9999", 2, "gold", '1', 1200, 1440);
        return c;
    }();
    static CHisTechObj* obj = [] {
        CHisTechObj* o = new CHisTechObj();
        o->SetRect(0, 0, 600, 400);
        o->SetSymbol(ctx->FindSymbol("AU9999"));
        return o;
    }();
    obj->OnChartCommand(kCmdPeriodFirst + data[0] % 11);
    obj->ResetForSymbol(obj->m_symbol);
    const int length = static_cast<int>(size - 1);
    std::vector<uint8_t> copy(data + 1, data + size);  // a buffer of exactly the packet's length
    obj->OnPacket(copy.data(), length);
    obj->OnPacket(copy.data(), length);
    obj->OnLButtonDown(-1, -1);
    obj->OnKeyDown(kKeyLeft);
    obj->OnKeyDown(kKeyDown);
    obj->OnKeyDown(kKeyRight);
    obj->OnMouseMove(300, 100);
    CRecordingChartCanvas dc;
    obj->Draw(&dc);
    ctx->messages.clear();
    ctx->requests.clear();
    return 0;
}
