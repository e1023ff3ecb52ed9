// Quote packets from the server into the time-share view (both modes), the quote board and the
// quote cards: whatever the bytes, nothing reads past them and nothing crashes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fake_chart_context.h"
#include "priceinfoobj.h"
#include "pricevolobj.h"
#include "reporttable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    static CFakeChartContext* ctx = [] {
        CFakeChartContext* c = new CFakeChartContext;
        c->folder = "/nonexistent-yav-fuzz/";
        c->AddSymbol("AU9999", 2, "gold", '1', 1200, 1440);
        c->AddSymbol("AG", 0, "silver", '1', 540, 3);
        c->AddSymbol("PT", 3, "platinum", '0', 0, 60);
        c->SetUnit("AU9999", 0.5f, 0.2f, 2);
        c->SetUnit("AG", 1, 1, 7);
        return c;
    }();
    const int choice = data[0] % 5;
    // The reply's own serial is the current one, so that replies are taken.
    if (size >= 5) ctx->serial = static_cast<uint16_t>(data[3] | data[4] << 8);
    const int length = static_cast<int>(size - 1);
    std::vector<uint8_t> copy(data + 1, data + size);  // a buffer of exactly the packet's length
    ctx->minuteMode = choice & 1;
    if (choice < 2) {
        CPriceVolObj ts;
        ts.SetSymbol(ctx->FindSymbol(choice ? "AU9999" : "AG"));
        ts.ResetAxis();
        ts.SetRect(0, 0, 400, 300);
        ts.OnPacket(copy.data(), length);
        ts.OnPacket(copy.data(), length);
        ts.OnKeyDown(kKeyEnd);
        ts.OnMouseMove(200, 150);
        CRecordingChartCanvas dc;
        ts.m_infoShown = 1;
        ts.Draw(&dc);
    } else if (choice < 4) {
        CReportTable board;
        board.InitColumns();
        board.SetRect(0, 0, 600, 200);
        board.OnPacket(copy.data(), length);
        board.OnPacket(copy.data(), length);
        board.OnKeyDown(kKeyPageDown);
        board.SetShowRelated(0);
        CRecordingChartCanvas dc;
        board.Draw(&dc);
        board.m_settingsPath.clear();
    } else {
        CPriceInfoObj cards;
        cards.SetRect(0, 0, 500, 400);
        cards.OnPacket(copy.data(), length);
        cards.OnPacket(copy.data(), length);
        cards.OnKeyDown(kKeyDown);
        CRecordingChartCanvas dc;
        cards.Draw(&dc);
    }
    ctx->messages.clear();
    ctx->charts.clear();
    ctx->orders.clear();
    ctx->requests.clear();
    return 0;
}
