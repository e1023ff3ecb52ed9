// The texts the session shows come from Trade's text table (language file section TRADE, by
// numeric id). The session reads them through this interface so that it does not depend on
// where the table lives; a small map with the defaults stands in where no table is loaded.
#pragma once
#include <map>
#include <string>

namespace trade {

enum TRADE_TEXT_ID {
    TXT_ERROR_MESSAGE = 1059,
    TXT_NO_ACCOUNT = 1133,
    TXT_ERROR_CODE = 1134,
    TXT_ORDER_STATUS = 1135,
    TXT_ORDER_NUMBER = 1136,
    TXT_PASSWORD_CHANGED = 1137,
    TXT_ORDER_NOTICE = 1138,
    TXT_BANK_SIGNED = 1243,
    TXT_BANK_UNSIGNED = 1244,
};

class ITradeTexts {
public:
    virtual ~ITradeTexts() = default;
    // "" for an id the table does not hold.
    virtual std::string GetText(int id) const = 0;
};

class CTradeTextMap : public ITradeTexts {
public:
    void Set(int id, std::string text) { texts_[id] = std::move(text); }
    std::string GetText(int id) const override;
private:
    std::map<int, std::string> texts_;
};

// The texts of the ids above as the shipped language file words them.
const CTradeTextMap& DefaultTradeTexts();

// The failure text of a reply: text 1134, "=", the result code, ",", text 1059, ":", and the
// server's text, or when that is empty the table's text whose id is the numeric result code.
std::string BuildLastErrorText(const ITradeTexts& texts, const std::string& resultCode,
                               const std::string& serverText);

}  // namespace trade
