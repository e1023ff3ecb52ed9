// The records the trade session keeps and the request records the panels fill. Every field is
// text exactly as it arrived (GBK bytes); numbers, prices and times travel as text. A record
// with a column table reads column k from tag kTags[k] of a reply row (0: no reply fills it).
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "fixcodec.h"

namespace trade {

class CBaseInfo {
public:
    virtual int Check() { return 0; }
    ~CBaseInfo() = default;  // records are destroyed as their own type
};

template <size_t N>
class CTextColumns : public CBaseInfo {
public:
    static constexpr size_t kColumns = N;
    // User-provided, so that value-initialising a vector of rows does not first zero every
    // byte of every row.
    CTextColumns() {}
    std::string col[N];
};

// Fills every column of a record from row `row` of a list reply through its tag table.
template <class Record>
void FillRecordRow(const FixReply& reply, size_t row, Record& rec) {
    FillColumns(reply, row, Record::kTags, Record::kColumns, rec.col);
}

// Appends one new record per row for rows 0 to rows - 1 (rows from GetRowCount).
template <class Record>
void ReadRows(const FixReply& reply, long rows, std::vector<Record>& out) {
    if (rows <= 0) return;
    FixColumns cols(reply, Record::kTags, Record::kColumns);
    out.reserve(out.size() + static_cast<size_t>(rows));
    for (long i = 0; i < rows; ++i) {
        out.emplace_back();
        cols.Fill(static_cast<size_t>(i), out.back().col);
    }
}

// Spot list row: bid orders, positions, deals, delivery matches, position history.
class COrderLst : public CTextColumns<51> {
public:
    static const int kTags[51];
    enum { COL_ACCOUNT = 1, COL_ORDER_NO = 3, COL_SYMBOL = 4, COL_SIDE = 13, COL_QUANTITY = 15,
           COL_STATUS = 18, COL_DEAL_NO = 27, COL_KEY3 = 31, COL_POSITION_STATUS = 35 };
};

// Market-maker order row (kinds 0 to 3). Columns 45 to 49 are read only when the message
// carries tag 8141 (FillFindOrderRow).
class CFindOrderRes : public CTextColumns<52> {
public:
    static const int kTags[52];
    enum { COL_ORDER_NO = 3, COL_SYMBOL = 5, COL_SIDE = 15, COL_QUANTITY = 17, COL_OPEN_QUANTITY = 18,
           COL_STATUS = 25 };
};
void FillFindOrderRow(const FixReply& reply, size_t row, CFindOrderRes& rec);

// Spot symbol (reply 2501) with the live prices the quote feed writes.
class CBidSymbolInfoRes final : public CBaseInfo {
public:
    static constexpr size_t kColumns = 42;
    static const int kTags[42];
    enum { COL_CODE = 0, COL_NAME = 1, COL_UNIT = 7, COL_DECIMALS = 8, COL_STEP = 10 };
    std::string col[42];
    double livePrice[3] = {0, 0, 0};
    int liveDecimals = 2;

    void Reset();
};

// Market-maker symbol (reply 2016).
class CSymbolParam final : public CBaseInfo {
public:
    static constexpr size_t kColumns = 32;
    static const int kTags[32];
    enum { COL_CODE = 2, COL_NAME = 4, COL_CONTRACT = 10, COL_PRICE_UNIT = 12 };
    std::string col[32];
    int decimals = 0;       // from the price unit (ComputePriceDecimals)
    std::string text8091;
    std::string text8138;   // only when the tag is in the message
    double liveQuote[3] = {0, 0, 0};  // carried across refreshes, never computed here
    int liveInt[2] = {0, 0};
    double sellLots = 0;    // lots held in sell positions
    double buyLots = 0;     // lots held in buy positions
    std::string attribute;  // "1" for every symbol built from a reply
};

// Decimals of a price unit text such as "0.01": the magnitude of its base-10 logarithm,
// truncated, never below 0. A unit that is not a positive number gives 0.
int ComputePriceDecimals(const std::string& unitText);

// Account funds (reply 2004). Columns 14 and 15 are the floating results the lists store.
class CFundsRes : public CTextColumns<27> {
public:
    static const int kTags[27];
    enum { COL_AVAILABLE = 1, COL_MM_FLOATING = 14, COL_SPOT_FLOATING = 15 };
};

class CFundsLogRes : public CTextColumns<9> { public: static const int kTags[9]; };
// Column 2 holds the publication time as local-time text, converted by the bulletin parser.
class CDeclareTitle : public CTextColumns<5> {
public:
    static const int kTags[5];
    enum { COL_ID = 0, COL_TITLE = 1, COL_TIME = 2, COL_READ = 4 };
};
class CMoneyInOutList : public CTextColumns<7> { public: static const int kTags[7]; };
class COutMoneyInOutApplyRes : public CTextColumns<8> { public: static const int kTags[8]; };
class COrderRes : public CTextColumns<4> {
public:
    enum { COL_ORDER_NO = 1, COL_SYMBOL = 2, COL_PRICE = 3 };
};

// Market-maker push records.
class COrder : public CTextColumns<11> { public: static const int kTags[11]; };
class COrderTurnOver : public CTextColumns<13> { public: static const int kTags[13]; };
class CProductInfo : public CTextColumns<16> { public: static const int kTags[16]; };
class CSwingOrder : public CTextColumns<9> { public: static const int kTags[9]; };
class CTransferFormOders : public CTextColumns<7> { public: static const int kTags[7]; };
class CPreTradeData : public CTextColumns<6> { public: static const int kTags[6]; };
struct SPush1022Row {
    static constexpr size_t kColumns = 7;
    static const int kTags[7];
    std::string col[7];
};
struct SPush1024Record {
    static constexpr size_t kColumns = 8;
    static const int kTags[8];
    std::string col[8];
};

// Request records.
class CDelBidOrderReq : public CBaseInfo {
public:
    std::string accountId, orderNo, orderFlag;
};
class CBidInfoReq : public CBaseInfo {
public:
    std::string accountId;
};

// Key of a spot position row: columns 3, 27 and 31.
struct SPositionKey {
    std::string orderNo, dealNo, key3;
    static SPositionKey Of(const COrderLst& row) {
        return SPositionKey{row.col[COrderLst::COL_ORDER_NO], row.col[COrderLst::COL_DEAL_NO],
                            row.col[COrderLst::COL_KEY3]};
    }
    bool operator==(const SPositionKey& o) const {
        return orderNo == o.orderNo && dealNo == o.dealNo && key3 == o.key3;
    }
};

// Local order defaults of "trade.ini"; the trading panels own their meaning.
class CLocalSetup : public CBaseInfo {
public:
    std::string symbolMode, volumeMode, deviationMode;
    std::string certSubject;  // [SYSTEM] CFCASUBDN
    std::string needCheck, setupSymbol, setupVolume, setupDeviation;
    int signingEnabled = 0;   // the certificate flag given at login
    int tradeMode = 0;
    int defaultOrderDate = 0;
    int delivery = 1;
    int closeAll = 1;
    int closeSymbol = 1;
    int isShowDot = 0;
    int orderMargin = 0;
};

}  // namespace trade
