// What the spot chart dialog offers the quote dispatcher: one handler per decoded chart reply.
// The dialog attaches itself to the catalogue under its window (CQuoteCatalog::AttachHandler)
// and registers that window as kind 13, group 2; the dispatcher reaches it only through both.
#pragma once
#include "chartreply.h"

class IChartReplyHandler {
public:
    virtual ~IChartReplyHandler() {}
    virtual void OnSymbolListReply(const SListReply& reply) = 0;
    virtual void OnMarketNamesReply(const SCodeTableReply& reply) = 0;
    virtual void OnQuoteReply(const SQuoteReply& reply) = 0;
    virtual void OnTicksReply(const STicksReply& reply) = 0;
    virtual void OnTimeShareReply(const SMinutesReply& reply) = 0;
    virtual void OnHistoryReply(const SBarsReply& reply) = 0;
    virtual void OnSymbolRowPush(const SRowPushReply& reply) = 0;
    virtual void OnQuotePush(const SQuotePushReply& reply) = 0;
    virtual void OnSymbolRowPricePush(const SRowResetReply& reply) = 0;
};
