// Parsers of the market-maker pushes: order and trade notices, product data, transfer forms,
// swing orders and setup values. Each list is replaced or appended under its own lock, so a
// window on the UI thread reads a copy, never a list in the middle of a push.
#pragma once
#include "fixcodec.h"

namespace trade {

class CTradeSession;

void ParsePreTradeData(CTradeSession& s, const FixReply& reply);      // 1018
void ParsePush1022(CTradeSession& s, const FixReply& reply);          // 1022
void ParsePush1024(CTradeSession& s, const FixReply& reply);          // 1024
void ParseOrderPush(CTradeSession& s, const FixReply& reply);         // 1032, 1036
void ParseTurnOverPush(CTradeSession& s, const FixReply& reply);      // 1034, 1038
void ParseProductInfoPush(CTradeSession& s, const FixReply& reply);   // 1042
void ParseTransferFormPush(CTradeSession& s, const FixReply& reply);  // 1062
void ParseSwingOrderPush(CTradeSession& s, const FixReply& reply);    // 1082, 1084

}  // namespace trade
