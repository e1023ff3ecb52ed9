/*
 * Builds application records, maps codes to language text ids and loads the agreement text. The
 * Make functions fill a fresh record and send nothing; MakeSignApply starts from the record of
 * MakeDirectSignApply and adds the form's fields. LoadAgreementText leaves the substitution to
 * ReplaceGbkText. No function keeps state between calls.
 */
#include "fundrequests.h"

#include <fstream>
#include <iterator>

#include "loginflow.h"

namespace trade {

std::string TrimBlanks(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    // Text made of blanks only ends here, so the search from the back below is sure to find a
    // character.
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string PasswordDigest(const std::string& password) { return Sha1Hex(TrimBlanks(password)); }

COutMoneyInOutApply MakeMoneyApply(const std::string& accountId, bool deposit, const std::string& amount,
                                   const std::string& loginDigest, const std::string& note,
                                   const std::string& phonePassword) {
    using R = COutMoneyInOutApply;
    R r;
    r.col[R::F_ACCOUNT] = accountId;
    r.col[R::F_OPERATION] = std::to_string(deposit ? FUND_OP_DEPOSIT : FUND_OP_WITHDRAW);
    r.col[R::F_AMOUNT] = amount;
    // Stored as passed: nothing is hashed here, so the caller runs PasswordDigest first.
    r.col[R::F_FUND_PASSWORD] = loginDigest;
    r.col[R::F_REMARK] = note;
    r.col[R::F_BANK_PHONE_PASSWORD] = phonePassword;
    return r;
}

COutMoneyInOutApply MakeSignApply(const std::string& accountId, bool signUp, const SSignForm& form) {
    using R = COutMoneyInOutApply;
    R r = MakeDirectSignApply(accountId, signUp);
    r.col[R::F_BANK_ACCOUNT] = form.bankAccount;
    r.col[R::F_FUND_PASSWORD] = form.fundDigest;
    r.col[R::F_ID_CARD] = form.idNumber;
    // An index outside 0 to 13 leaves the bank column empty, and the record is built all the same.
    r.col[R::F_BANK] = BankCodeByIndex(form.bankIndex);
    r.col[F_APPLY_ACCOUNT_NAME] = form.accountName;
    r.col[R::F_BANK_PHONE_PASSWORD] = form.phonePassword;
    return r;
}

COutMoneyInOutApply MakeDirectSignApply(const std::string& accountId, bool signUp) {
    using R = COutMoneyInOutApply;
    R r;
    r.col[R::F_ACCOUNT] = accountId;
    // Written as "5" or "6", the same operation digits that MoneyListStateTextId tests.
    r.col[R::F_OPERATION] = std::to_string(signUp ? FUND_OP_SIGN_UP : FUND_OP_SIGN_OFF);
    return r;
}

std::string BankCodeByIndex(int index) {
    static const char* const kCodes[kSignBankCount] = {"ICBC", "ABC", "BOC",  "CCB", "COMM", "CMB",  "CITIC",
                                                       "PINGANBANK", "HXB", "PSBC", "CIB", "CEB", "CMBC", "SPDB"};
    return index >= 0 && index < kSignBankCount ? kCodes[index] : "";
}

int MoneyListOperationTextId(const std::string& operation) {
    static const int kTexts[6] = {1054, 1055, 1240, 1242, 1245, 1246};
    // The length test comes first, so an empty text is never indexed and "12" is not taken for
    // "1". "3" passes and selects entry 2, text 1240.
    if (operation.size() != 1 || operation[0] < '1' || operation[0] > '6') return 0;
    return kTexts[operation[0] - '1'];
}

int MoneyListStateTextId(const std::string& operation, const std::string& state) {
    // The operation is tested first because the same state has different texts: "2" gives 1248 for
    // signing rows and 1131 for others. An unknown state gives 0 here but 1234 below.
    if (operation == "5" || operation == "6") {
        if (state == "2") return 1248;
        if (state == "3") return 1247;
        return 0;
    }
    if (state == "1") return 1130;
    if (state == "2") return 1131;
    if (state == "0") return 1132;
    return 1234;
}

// Steps one character at a time because the second byte of a GBK character can equal an ASCII
// letter, which a plain search would match. Replacements are not searched again, so a replacement
// may contain the searched text.
std::string ReplaceGbkText(const std::string& text, const std::string& from, const std::string& to) {
    // An empty search text would match everywhere without moving forward, and the loop would never
    // end.
    if (from.empty()) return text;
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, from.size(), from) == 0) {
            out += to;
            i += from.size();
            continue;
        }
        const size_t width = static_cast<unsigned char>(text[i]) >= 0x81 && i + 1 < text.size() ? 2 : 1;
        out.append(text, i, width);
        i += width;
    }
    return out;
}

bool LoadAgreementText(const std::string& path, const std::string& placeholder, const std::string& replacement,
                       std::string& text) {
    text.clear();
    // Binary mode keeps the bytes as stored; text mode on Windows would translate line ends and
    // stop at a 0x1A byte.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t zero = bytes.find('\0');
    if (zero != std::string::npos) bytes.resize(zero);
    text = !placeholder.empty() && !replacement.empty() ? ReplaceGbkText(bytes, placeholder, replacement) : bytes;
    return true;
}

}  // namespace trade
