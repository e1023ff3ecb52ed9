// Any body the server sends goes through the trailer check, the parser and the list decoding
// of every record kind; none of it may read outside the body or loop on a forged count.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fixcodec.h"
#include "traderecords.h"

using namespace trade;

namespace {
void Quiet(const char*) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* body = reinterpret_cast<const char*>(data);
    SetReplyLogSink(&Quiet);
    FixReply reply;
    // The dispatcher's way in, then the parser alone so bodies without a valid trailer still
    // reach the field and list decoding.
    (void)DecodeReply(body, size, reply);
    std::string err;
    if (ParseFixMessage(body, size, reply, err) != 0) return 0;
    std::string v;
    int n = 0;
    GetField(reply, FIX_TAG_MSG_TYPE, v);
    GetFieldInt(reply, FIX_TAG_RESULT, n);

    long rows = GetRowCount(reply);
    if (rows < 0) return 0;
    if (static_cast<size_t>(rows) > reply.LongestValueList()) __builtin_trap();
    std::vector<COrderLst> spot(static_cast<size_t>(rows));
    std::vector<CFindOrderRes> mm(static_cast<size_t>(rows));
    for (size_t i = 0; i < spot.size(); ++i) {
        FillRecordRow(reply, i, spot[i]);
        FillFindOrderRow(reply, i, mm[i]);
        CBidSymbolInfoRes sym;
        FillRecordRow(reply, i, sym);
        CSymbolParam param;
        FillRecordRow(reply, i, param);
        param.decimals = ComputePriceDecimals(param.col[CSymbolParam::COL_PRICE_UNIT]);
    }
    const int groups[] = {9004, 9005, 9006, 9007};
    long sizes[4];
    if (ReadGroupSizes(reply, groups, 4, sizes)) {
        long total = sizes[0] + sizes[1] + sizes[2] + sizes[3];
        if (total < 0 || static_cast<size_t>(total) > reply.LongestValueList()) __builtin_trap();
    }
    return 0;
}
