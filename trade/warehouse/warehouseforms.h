// The rules of the warehouse forms: the entry application (count, dates, checks, request),
// the weight input and the pick-up intention (checks, request).
#pragma once
#include <ctime>
#include <string>

#include "warehouserequests.h"

namespace trade {

// --- entry application ---
// The count shown after a tick: unchanged when either trimmed text is empty; else "%d" of
// weight / unit weight with the decimal texts divided exactly, "0" unless both are above 0.
std::string EntryPieceCount(const std::string& weight, const std::string& unitWeight, const std::string& current);

// A stored date text as the form's date: "YYYY-MM-DD" that day at 00:00 local time,
// "YYYY-MM" the 1st of that month, an empty or malformed text `now`.
std::time_t ReadFormDate(const std::string& text, std::time_t now);
// "%Y-%m-%d" and "%Y-%m" of local time.
std::string FormDay(std::time_t t);
std::string FormMonth(std::time_t t);

struct SEntryApplyInput {
    std::string warehouse, symbol, weight, unitWeight, count, batch, packing, maker;
    std::time_t produced = 0, planned = 0;
};
// The first check that fails, as its message; empty when all pass.
std::string CheckEntryApply(const SEntryApplyInput& in);
// The request: account id, application id (modify), warehouse id, then the texts as typed.
CReqEntranceBinReq FillEntryApply(const SEntryApplyInput& in, const std::string& account,
                                  const std::string& warehouseId, const std::string& applicationId);

// --- weight input ---
// The message that keeps the dialog open, or empty.
std::string CheckWeightInput(int mode, const std::string& weight, const std::string& identity);
// The weight label of a mode.
const char* WeightInputLabel(int mode);

// --- pick-up intention ---
struct SPickInput {
    std::string matchId, weight, person, identity, phone, address, postcode;
    bool invoice = false;
    std::string invoiceText[7];  // title, company name, address, telephone, bank account, bank, tax number
    std::time_t start = 0, end = 0;
};
// Trims the fields the checks trim and returns the first failing check's message, or empty.
std::string CheckPickOrder(SPickInput& in);
CReqPickOrderReq FillPickOrder(const SPickInput& in, const std::string& account);

}  // namespace trade
