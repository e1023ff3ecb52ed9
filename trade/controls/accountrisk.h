// The account summary behind the main program's funds strip: funds, floating profit and loss,
// the risk ratio and its warning level, worked out from the session's funds record.
#pragma once
#include "hostattributes.h"
#include "tradenotify.h"
#include "traderecords.h"

namespace trade {

// The record as sent, from the funds record and its account-text-changed flag.
SAccountRiskRecord ComputeAccountRisk(const CFundsRes& funds, int accountNameChanged);

// Works the record out under the host attributes' lock and sends it to the host's receiver
// (WM_ACCOUNT_SUMMARY) once the lock is released.
void CalcRiskRatio(CHostAttributes& host);

}  // namespace trade
