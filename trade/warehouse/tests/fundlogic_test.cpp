// The fund commands' decisions, the amount and note filters, the capitals, the bank pages'
// addresses, the application list's texts, the signing agreement file and the 2017 requests.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bankurl.h"
#include "fundinput.h"
#include "fundmenu.h"
#include "fundrequests.h"
#include "loginflow.h"

using namespace trade;
using R = COutMoneyInOutApply;

namespace {

// Records what the commands asked of the windows; the agreement is answered as set.
struct CRecordingUi : IFundMenuUi {
    // One entry for each call, in call order, so a test can compare the whole course of a command
    // as one text.
    std::vector<std::string> log;
    bool acceptAgreement = true;
    // Shared answer of the account query and the application: 0 means sent, and a negative value
    // plays a link that is down.
    int sendResult = 0;
    // Whole copies of the applications, because the log notes just the operation and the tests
    // also look into the other columns.
    std::vector<R> sent;

    void ShowText(int id) override { log.push_back("text " + std::to_string(id)); }
    void ShowNotSent() override { log.push_back("not sent"); }
    int QueryAccount() override {
        log.push_back("2057");
        return sendResult;
    }
    void OpenDeposit() override { log.push_back("deposit"); }
    // Name and placeholder are logged with blanks between them, so empty ones leave two blanks in
    // a row. That is the reason for the odd spacing in bank "F"'s expected text.
    bool ConfirmAgreement(const std::string& file, const std::string& placeholder, const std::string& name) override {
        log.push_back("agreement " + file + " " + placeholder + " " + name);
        return acceptAgreement;
    }
    void OpenSign(bool signUp, const SFundAccount& a) override {
        log.push_back(std::string(signUp ? "sign-up" : "sign-off") + " " + a.customerName + " " + a.userId);
    }
    int SendApply(const R& r) override {
        sent.push_back(r);
        log.push_back("2017 " + r.col[R::F_OPERATION]);
        return sendResult;
    }
};

// Puts "; " between entries but not before the first: "2017 5" and "not sent" become "2017 5; not
// sent". An empty log gives an empty text.
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& x : v) s += (s.empty() ? "" : "; ") + x;
    return s;
}

}  // namespace

// The table is the rule book of the menu. Banks "7" and "B" need flag "1" before money moves; the
// other banks listed do not. Signing up is refused at flag "1", signing off at anything else, even
// "2". Bank "8" signs up through the form but signs off with the plain request, so the two
// directions must not share one bank test.
TEST(FundMenu, EachCommandForEveryBankCodeAndSigningFlag) {
    struct Case {
        const char* bank;
        const char* flag;
        int command;
        const char* expected;
    } cases[] = {
        {"7", "0", CMD_FUND_WITHDRAW, "text 1244"},
        {"B", "0", CMD_FUND_DEPOSIT, "text 1244"},
        {"7", "1", CMD_FUND_WITHDRAW, "2057"},
        {"B", "1", CMD_FUND_DEPOSIT, "deposit"},
        {"6", "0", CMD_FUND_WITHDRAW, "2057"},
        {"6", "0", CMD_FUND_DEPOSIT, "deposit"},
        {"8", "0", CMD_FUND_DEPOSIT, "deposit"},
        {"9", "", CMD_FUND_WITHDRAW, "2057"},
        {"Z", "0", CMD_FUND_DEPOSIT, "deposit"},
        {"7", "0", CMD_BANK_SIGN_UP, "sign-up 客户甲 u1"},
        {"B", "0", CMD_BANK_SIGN_UP, "sign-up 客户甲 u1"},
        {"8", "0", CMD_BANK_SIGN_UP, "sign-up 客户甲 u1"},
        {"9", "0", CMD_BANK_SIGN_UP, "agreement SignWarn.txt $$name$$ 客户甲; sign-up 客户甲 u1"},
        {"F", "0", CMD_BANK_SIGN_UP, "agreement SignWarnAbc.txt  ; sign-up 客户甲 u1"},
        {"6", "0", CMD_BANK_SIGN_UP, "2017 5"},
        {"", "", CMD_BANK_SIGN_UP, "2017 5"},
        {"7", "1", CMD_BANK_SIGN_UP, "text 1243"},
        {"6", "1", CMD_BANK_SIGN_UP, "text 1243"},
        {"9", "1", CMD_BANK_SIGN_UP, "text 1243"},
        {"7", "1", CMD_BANK_SIGN_OFF, "sign-off 客户甲 u1"},
        {"B", "1", CMD_BANK_SIGN_OFF, "sign-off 客户甲 u1"},
        {"8", "1", CMD_BANK_SIGN_OFF, "2017 6"},
        {"9", "1", CMD_BANK_SIGN_OFF, "2017 6"},
        {"F", "1", CMD_BANK_SIGN_OFF, "2017 6"},
        {"6", "1", CMD_BANK_SIGN_OFF, "2017 6"},
        {"7", "0", CMD_BANK_SIGN_OFF, "text 1244"},
        {"6", "0", CMD_BANK_SIGN_OFF, "text 1244"},
        {"6", "2", CMD_BANK_SIGN_OFF, "text 1244"},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each case keeps calls of one case out of the next one's log.
        CRecordingUi ui;
        // Positional: bank code, signing flag, customer name, user id, account id.
        SFundAccount a{c.bank, c.flag, "客户甲", "u1", "A1"};
        EXPECT_TRUE(RunFundMenuCommand(c.command, a, ui));
        EXPECT_EQ(Joined(ui.log), c.expected) << c.bank << "/" << c.flag << "/" << c.command;
        for (const R& r : ui.sent) {
            // The plain request holds only the account id and the operation.
            EXPECT_EQ(r.col[R::F_ACCOUNT], "A1");
            for (size_t k = 2; k < 12; ++k) EXPECT_EQ(r.col[k], "") << k;
        }
    }
}

// Covers the two ways a command can end early: the user declines the agreement, or the request
// cannot be sent. In the second case the notice must follow the attempt, not replace it.
TEST(FundMenu, DecliningTheAgreementStopsAndFailedSendsAreReported) {
    for (const char* bank : {"9", "F"}) {
        CRecordingUi ui;
        ui.acceptAgreement = false;
        RunFundMenuCommand(CMD_BANK_SIGN_UP, {bank, "0", "客户甲", "u1", "A1"}, ui);
        // A single entry means that the form was not opened after the refusal. The comparison at
        // position 0 then tests the entry's beginning, whichever agreement file the bank uses.
        ASSERT_EQ(ui.log.size(), 1u) << bank;
        EXPECT_EQ(ui.log[0].rfind("agreement ", 0), 0u);
    }
    struct Case {
        const char* bank;
        const char* flag;
        int command;
        const char* expected;
    } down[] = {{"6", "0", CMD_BANK_SIGN_UP, "2017 5; not sent"},
                {"8", "1", CMD_BANK_SIGN_OFF, "2017 6; not sent"},
                {"6", "0", CMD_FUND_WITHDRAW, "2057; not sent"}};
    for (const Case& c : down) {
        CRecordingUi ui;
        ui.sendResult = -1;
        RunFundMenuCommand(c.command, {c.bank, c.flag, "n", "u", "A"}, ui);
        EXPECT_EQ(Joined(ui.log), c.expected);
    }
    // Numbers outside the fund commands must be left for others to handle: the result is false and
    // the windows are not touched.
    for (int other : {25091, 0, 1247, 25105}) {
        CRecordingUi ui;
        EXPECT_FALSE(RunFundMenuCommand(other, {"6", "1", "n", "u", "A"}, ui));
        EXPECT_TRUE(ui.log.empty());
    }
}

TEST(FundAmount, KeystrokesThroughTheFilter) {
    // Each key is appended to what the edit shows, then the filter settles the text.
    struct Case {
        // The limits are one point, two decimals and eleven characters in all. "123456789012"
        // loses its twelfth digit, "..5" keeps one point, and "100." keeps its trailing point
        // because the user may still be typing the decimals.
        const char* keys;
        const char* shown;
    } cases[] = {
        {"123", "123"},       {"12a3", "123"},      {"1,2,a,3", "123"},   {"1.2.3", "1.23"},
        {"5.678", "5.67"},    {"0.999", "0.99"},    {"123456789012", "12345678901"},
        {"12345678.123", "12345678.12"},             {"..5", ".5"},        {"1-2", "12"},
        {"100.", "100."},     {"", ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        // The filter works on its own last result plus one key, so a refused character is gone
        // before the next arrives. "1.2.3" runs through "1.", "1.2", "1.2" again and ends as
        // "1.23".
        for (const char* k = c.keys; *k; ++k) shown = SettleAmountText(shown + *k);
        EXPECT_EQ(shown, c.shown) << c.keys;
    }
    // A whole text at once (a paste): a double-byte character goes with its trail byte.
    EXPECT_EQ(SettleAmountText("1\xb0\xa1" "2"), "12");
    // The length limit holds for a paste as it does for typing.
    EXPECT_EQ(SettleAmountText("1234567890123"), "12345678901");
    EXPECT_DOUBLE_EQ(AmountValue("12.5"), 12.5);
    // Empty text and a lone point both count as zero instead of failing, which lets the caller
    // refuse them with the same check as a typed zero.
    EXPECT_DOUBLE_EQ(AmountValue(""), 0.0);
    EXPECT_DOUBLE_EQ(AmountValue("."), 0.0);
}

// CutGbkText shortens the text in place and returns whether it had to. These literals have to be
// compiled as GBK, where each Chinese character takes two bytes, or the sizes below would not
// hold.
TEST(FundAmount, NoteCutNeverSplitsADoubleByteCharacter) {
    std::string ascii(60, 'a');
    EXPECT_TRUE(CutGbkText(ascii, 50));
    EXPECT_EQ(ascii.size(), 50u);
    std::string mixed = "a";
    for (int i = 0; i < 30; ++i) mixed += "备";  // 1 + 60 bytes: the 25th character ends at byte 51
    EXPECT_TRUE(CutGbkText(mixed, 50));
    // One byte and 24 characters make 49. The 25th would need bytes 50 and 51, so the cut falls
    // before it and leaves the text one byte under the limit.
    EXPECT_EQ(mixed.size(), 49u);
    EXPECT_EQ(mixed.substr(47), "备");
    // 48 + 2 bytes fill the limit exactly, so nothing is cut and the result is false.
    std::string exact = std::string(48, 'x') + "注";
    EXPECT_FALSE(CutGbkText(exact, 50));
}

// Whole amounts end in 整, amounts with a fraction do not. A gap between digits is read as a single
// 零, as in 100001, while trailing zeros are silent, as in 110000. Zero, negative amounts and
// amounts from 999999995904 upwards give an empty text.
TEST(FundAmount, Capitals) {
    struct Case {
        double amount;
        const char* text;
    } cases[] = {
        {0, ""},
        {0.5, "伍角"},
        {1.05, "壹元伍分"},
        {10, "壹拾元整"},
        {1010, "壹仟零壹拾元整"},
        {10000, "壹万元整"},
        {100100, "壹拾万零壹佰元整"},
        {20000.3, "贰万元叁角"},
        {1234567.89, "壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分"},
        {0.01, "壹分"},
        {110000, "壹拾壹万元整"},
        {100001, "壹拾万零壹元整"},
        {100010000, "壹亿零壹万元整"},
        {1000000000, "壹拾亿元整"},
        {99999999999.99, "玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖元玖角玖分"},
        {999999995903.0, "玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万伍仟玖佰零叁元整"},
        {999999995904.0, ""},
        {1e12, ""},
        {-5, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatAmountInCapitals(c.amount), c.text) << c.amount;
    // Computed from the very text that is sent.
    EXPECT_EQ(FormatAmountInCapitals(AmountValue(SettleAmountText("5.678"))), "伍元陆角柒分");
}

TEST(BankPages, AddressesAreEncodedAndOnlyWebAddressesOpen) {
    // Positional: name, customer code, user id, account type, bank. The values hold &, =, #, a
    // blank and a slash, each of which would break or bend the query if it were copied raw.
    SBankCustomer c{"张&三=#", "C 9", "u/1", "1", "ICBC"};
    EXPECT_EQ(BankDepositOrderUrl("https://bank.example/pay/", c, "100.50"),
              "https://bank.example/pay/OrderApplyReq.aspx?OrderType=A&PayAmount=100.50&CustName=%D5%C5%26%C8%FD%3D%23"
              "&Customer=C%209&Accountalias=u%2F1&AccountType=1");
    // Takes the application's number where the deposit takes the amount.
    EXPECT_EQ(BankWithdrawalOrderUrl("http://bank.example/", c, "88"),
              "http://bank.example/OrderApplyReq.aspx?OrderType=B&CustName=%D5%C5%26%C8%FD%3D%23&Customer=C%209"
              "&Accountalias=u%2F1&ExchserialNumber=88&AccountType=1");
    // The scheme is accepted in capitals and passed on unchanged. This form adds its query
    // directly, so the address has to bring its own question mark.
    EXPECT_EQ(BankDepositUrl("HTTPS://bank.example/in?", c),
              "HTTPS://bank.example/in?accountalias=u%2F1&accounttype=1&paytype=1&paybank=ICBC");
    // Letters, digits and "-._~" pass, other bytes become % and two capital hex digits. Byte 0x40,
    // the second half of a double-byte character here, is encoded like the first.
    EXPECT_EQ(PercentEncode("aZ09-._~ %+?\x81\x40"), "aZ09-._~%20%25%2B%3F%81%40");
    // Refused are missing or foreign schemes, an address without a host, and blanks, quotes,
    // backslashes or control bytes in it.
    for (const char* refused : {"", "FORBIDED", "bank.example/", "file:///c:/x.exe", "C:\\Windows\\calc.exe",
                                "calc.exe", "http://", "https:///x", "http://a b/", "http://a\"b/", "javascript:x",
                                "ftp://bank.example/", "http:\\\\bank\\", "http://bank\x01/"}) {
        EXPECT_FALSE(IsWebAddress(refused)) << refused;
        // The builder applies the same check and answers with an empty text, so a refused address
        // yields nothing that could be opened.
        EXPECT_EQ(BankDepositOrderUrl(refused, c, "1"), "") << refused;
    }
    EXPECT_TRUE(IsWebAddress("http://127.0.0.1:8080/bank/"));
}

// The operation decides how a state reads. For "5" and "6", state "2" is success and "3" failure,
// and other states have no text. For the remaining operations "1" is success, "2" failure, "0"
// waiting and anything else in progress. Id 0 stands for no text, and "11" must not pass as "1".
TEST(FundList, OperationAndStateTexts) {
    struct Case {
        const char* op;
        const char* state;
        int opText;
        int stateText;
    } cases[] = {
        {"1", "1", 1054, 1130}, {"2", "2", 1055, 1131}, {"3", "0", 1240, 1132}, {"4", "9", 1242, 1234},
        {"5", "2", 1245, 1248}, {"6", "3", 1246, 1247}, {"5", "1", 1245, 0},    {"6", "0", 1246, 0},
        {"7", "2", 0, 1131},    {"", "", 0, 1234},      {"11", "1", 0, 1130},   {"2", "", 1055, 1234},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MoneyListOperationTextId(c.op), c.opText) << c.op;
        EXPECT_EQ(MoneyListStateTextId(c.op, c.state), c.stateText) << c.op << "/" << c.state;
    }
}

TEST(SigningAgreement, FileWithPlaceholdersMissingFileAndEmbeddedZero) {
    const std::string path = ::testing::TempDir() + "signwarn_test.txt";
    {
        // Binary mode keeps the line ends as written, and the inner block closes the file before
        // it is read.
        std::ofstream f(path, std::ios::binary);
        f << "甲方$$name$$：\r\n请$$name$$阅读。$$name$$签字";
    }
    std::string text;
    ASSERT_TRUE(LoadAgreementText(path, "$$name$$", "王五", text));
    EXPECT_EQ(text, "甲方王五：\r\n请王五阅读。王五签字");
    // An empty placeholder means no replacement at all, as with bank "F", whose agreement is asked
    // for without one.
    ASSERT_TRUE(LoadAgreementText(path, "", "", text));
    EXPECT_EQ(text, "甲方$$name$$：\r\n请$$name$$阅读。$$name$$签字");
    {
        std::ofstream f(path, std::ios::binary);
        // The text ends at the zero byte: what follows, including the placeholder, is left out.
        f << "前" << '\0' << "后$$name$$";
    }
    ASSERT_TRUE(LoadAgreementText(path, "$$name$$", "王五", text));
    EXPECT_EQ(text, "前");
    std::remove(path.c_str());
    // "text" still holds the previous result at this point, so the empty value afterwards shows
    // that a failed load clears it.
    EXPECT_FALSE(LoadAgreementText(path, "$$name$$", "王五", text));
    EXPECT_EQ(text, "");
    // Matches only at character boundaries: the trail byte of 丂 (0x81 0x40) and "@A" do not make "@A".
    EXPECT_EQ(ReplaceGbkText("\x81" "@A@A", "@A", "x"), "\x81" "@Ax");
}

TEST(FundRequests, ApplicationsFromDialogValues) {
    // The two passwords are treated differently: the login password is trimmed of blanks and tabs
    // before hashing, the phone password goes into the request exactly as typed.
    R deposit = MakeMoneyApply("A1", true, "100.5", PasswordDigest("  secret \t"), "备注", " 6 6 ");
    EXPECT_EQ(deposit.col[R::F_ACCOUNT], "A1");
    EXPECT_EQ(deposit.col[R::F_OPERATION], "1");
    EXPECT_EQ(deposit.col[R::F_AMOUNT], "100.5");
    EXPECT_EQ(deposit.col[R::F_FUND_PASSWORD], Sha1Hex("secret"));
    // SHA-1 has 20 bytes, which makes 40 hex digits.
    EXPECT_EQ(deposit.col[R::F_FUND_PASSWORD].size(), 40u);
    EXPECT_EQ(deposit.col[R::F_REMARK], "备注");
    EXPECT_EQ(deposit.col[R::F_BANK_PHONE_PASSWORD], " 6 6 ");
    for (int k : {R::F_PHONE, R::F_BANK, R::F_BANK_ACCOUNT, R::F_ID_CARD}) EXPECT_EQ(deposit.col[k], "");
    // The flag chooses the direction: true gives operation "1", false gives "2".
    EXPECT_EQ(MakeMoneyApply("A1", false, "1", "", "", "").col[R::F_OPERATION], "2");
    EXPECT_EQ(PasswordDigest(""), Sha1Hex(""));

    SSignForm form;
    form.accountName = "u1";
    form.fundDigest = PasswordDigest("123456");
    form.idNumber = "110101199003077777";
    form.bankIndex = 13;
    form.bankAccount = "6222";
    form.phonePassword = "p";
    R signUp = MakeSignApply("A1", true, form);
    EXPECT_EQ(signUp.col[R::F_OPERATION], "5");
    EXPECT_EQ(signUp.col[R::F_BANK], "SPDB");
    EXPECT_EQ(signUp.col[R::F_BANK_ACCOUNT], "6222");
    EXPECT_EQ(signUp.col[R::F_ID_CARD], "110101199003077777");
    EXPECT_EQ(signUp.col[R::F_FUND_PASSWORD], Sha1Hex("123456"));
    EXPECT_EQ(signUp.col[F_APPLY_ACCOUNT_NAME], "u1");
    EXPECT_EQ(signUp.col[R::F_BANK_PHONE_PASSWORD], "p");
    // The same form serves both directions; the flag alone turns "5" into "6".
    EXPECT_EQ(MakeSignApply("A1", false, form).col[R::F_OPERATION], "6");

    // The order is a contract with the bank list of the signing form, which passes on just the
    // selected index. Moving an entry would send another bank's code.
    const char* codes[] = {"ICBC", "ABC", "BOC", "CCB", "COMM", "CMB", "CITIC", "PINGANBANK", "HXB", "PSBC", "CIB",
                           "CEB", "CMBC", "SPDB"};
    for (int i = 0; i < kSignBankCount; ++i) EXPECT_EQ(BankCodeByIndex(i), codes[i]);
    // -1, a combo box's answer when nothing is selected, and 14, one past the end, both give an
    // empty code instead of reading outside the table.
    EXPECT_EQ(BankCodeByIndex(-1), "");
    EXPECT_EQ(BankCodeByIndex(14), "");
}
