// The funds hub's queries and forwards, the password page's checks and the bulletin
// sanitiser: tables of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fundshub.h"
#include "htmlsanitizer.h"
#include "loginflow.h"
#include "passwordchange.h"
#include "tradenotify.h"

using namespace trade;

// The steps share one flag and cannot be reordered. Asking for tab 2 without a link gives 0 and
// leaves the flag unset, so the next linked visit still yields 2051; from then on tab 2 yields 0.
// Tabs 0 and 1 ask again at each linked visit, and an index past the last tab asks for nothing.
TEST(FundsHub, TabChangesAskForTheirListWhenLinkedAndBulletinsOnce) {
    struct Step {
        int tab;
        bool linked;
        int query;
    } steps[] = {
        {0, true, 2019}, {1, true, 2007}, {0, true, 2019}, {2, false, 0}, {2, true, 2051},
        {2, true, 0},    {1, false, 0},   {1, true, 2007}, {2, true, 0},  {3, true, 0},
    };
    bool asked = false;
    for (const Step& s : steps) EXPECT_EQ(FundsHubTabQuery(s.tab, s.linked, asked), s.query) << s.tab << s.linked;
    EXPECT_TRUE(asked);
    // A refresh yields a query only for tab 1 with the link up; each of the three zeros below
    // breaks one of those conditions.
    EXPECT_EQ(FundsHubRefreshQuery(1, true), 2007);
    EXPECT_EQ(FundsHubRefreshQuery(0, true), 0);
    EXPECT_EQ(FundsHubRefreshQuery(2, true), 0);
    EXPECT_EQ(FundsHubRefreshQuery(1, false), 0);
}

TEST(FundsHub, ForwardsAndLayout) {
    struct Case {
        unsigned code;
        // Pairs of page index and message to post, compared in order. Code 1146 reaches page 2 as
        // 1143, 1169 goes to all three pages, and an empty list means the hub passes nothing on.
        std::vector<std::pair<int, unsigned>> posts;
    } cases[] = {
        {1134, {{1, 1134}}}, {1143, {{2, 1143}}}, {1146, {{2, 1143}}}, {1145, {{0, 1145}}},
        {1169, {{0, 1169}, {1, 1169}, {2, 1169}}}, {1129, {}}, {1144, {}}, {1148, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, unsigned>> got;
        for (const SFundsHubForward& f : FundsHubForwards(c.code)) got.push_back({f.page, f.message});
        EXPECT_EQ(got, c.posts) << c.code;
    }
    // One pixel is left free at the top: a height of 400 gives a tab from 1 to 400, hence 399
    // high.
    const SHubRect tab = FundsHubTabRect(800, 400);
    EXPECT_EQ(tab.left, 0);
    EXPECT_EQ(tab.top, 1);
    EXPECT_EQ(tab.right, 800);
    EXPECT_EQ(tab.bottom - tab.top, 399);
    // The insets are 2 left, 3 top, 3 right and 25 bottom, so 800 - 3 = 797 and 399 - 25 = 374.
    const SHubRect page = FundsHubPageRect({0, 0, 800, 399});
    EXPECT_EQ(page.left, 2);
    EXPECT_EQ(page.top, 3);
    EXPECT_EQ(page.right, 797);
    EXPECT_EQ(page.bottom, 374);
}

// Length or digits are checked before the repeat, on trimmed text. Two blanks either side of 12345
// make nine characters, yet it is refused as too short because five remain. For type 1, 123456
// against 123457 passes the digit check and only then fails as a mismatch.
TEST(PasswordPage, ChecksInOrderAndTheRequest) {
    struct Case {
        int type;
        const char* current;
        const char* fresh;
        const char* repeat;
        const char* refusal;  // null: sent
        // Compared only in rows that are sent; a refused row leaves the loop before the change is
        // looked at.
        int kind;
    } cases[] = {
        {0, "old", "12345", "12345", kPasswordTooShortText, 0},
        {0, "old", "  12345  ", "12345", kPasswordTooShortText, 0},
        {0, "old", "abcdefg", "abcdefx", kPasswordMismatchText, 0},
        {0, "old", "abcdefg", "abcdefg", nullptr, 0},
        {0, "", " abc def ", "abc def", nullptr, 0},
        {1, "old", "1234567", "1234567", kFundPasswordNotSixDigitsText, 3},
        {1, "old", "12345", "12345", kFundPasswordNotSixDigitsText, 3},
        {1, "old", "12a456", "12a456", kFundPasswordNotSixDigitsText, 3},
        {1, "old", "123456", "123457", kPasswordMismatchText, 3},
        {1, "old", " 123456 ", "123456", nullptr, 3},
        {0, "old", "短短短", "短短短", nullptr, 0},  // six bytes count as six characters
    };
    for (const Case& c : cases) {
        SPasswordChange change;
        const char* refusal = CheckPasswordChange(c.type, c.current, c.fresh, c.repeat, change);
        if (c.refusal) {
            EXPECT_STREQ(refusal, c.refusal) << c.fresh;
            continue;
        }
        ASSERT_EQ(refusal, nullptr) << c.fresh;
        EXPECT_EQ(change.kind, c.kind);
        // The expected text is worked out here without the code under test. Only outer blanks go,
        // so abc def keeps its inner one. The current password is hashed as given, and an empty
        // one is accepted.
        std::string trimmed = c.fresh;
        trimmed.erase(0, trimmed.find_first_not_of(' '));
        trimmed.erase(trimmed.find_last_not_of(' ') + 1);
        EXPECT_EQ(change.newDigest, Sha1Hex(trimmed));
        EXPECT_EQ(change.oldDigest, Sha1Hex(c.current));
    }
    EXPECT_STREQ(PasswordTypeTexts(0).entry, "交易密码");
    EXPECT_STREQ(PasswordTypeTexts(1).fresh, "新资金密码:");
    EXPECT_EQ(PasswordTypeTexts(1).kind, 3);
}

// Outputs are compared exactly, so they also fix the written form: values come out in double
// quotes, and a lone opening bracket becomes an entity. Script, style and iframe go with their
// contents, while object, applet and form lose only their tags. Link schemes are judged after
// entities are decoded: 106 and hex 6A are both the letter j, so either spelling loses its href.
// Anything left unclosed swallows the rest of the text.
TEST(BulletinSanitizer, RemovesWhatRunsOrLoadsAndKeepsTheRest) {
    struct Case {
        const char* in;
        // In the split script case the first tag runs from scr to the first closing bracket and is
        // dropped whole. The x is then plain text, both end tags vanish, and xipt>alert(1) remains
        // as harmless characters.
        const char* out;
    } cases[] = {
        {"<p>公告<b>内容</b></p>", "<p>公告<b>内容</b></p>"},
        {"前<script>alert(1)</script>后", "前后"},
        {"前<SCRIPT type=text/javascript>x</ScRiPt >后", "前后"},
        {"<style>body{background:url(http://x/a.png)}</style>文", "文"},
        {"<iframe src=http://x>内</iframe>外", "外"},
        {"<object data=x><param name=a>内</object>", "内"},
        {"<embed src=x><applet code=a>j</applet><frame src=f>", "j"},
        {"<form action=http://x><input name=a>字</form>", "字"},
        {"<meta http-equiv=refresh content=0><link rel=stylesheet href=x><base href=http://x/>t", "t"},
        {"<body onload=alert(1) bgcolor=red>b</body>", "<body bgcolor=\"red\">b</body>"},
        {"<p OnClick='x' ONMOUSEOVER=\"y\" align=center>", "<p align=\"center\">"},
        {"<img src=http://x/a.png alt=\"图片\">", "图片"},
        {"<img src='http://x/a.png'>", ""},
        {"<td background=http://x/b.png>c</td>", "<td>c</td>"},
        {"<div style=\"background:url(http://x)\">d</div>", "<div>d</div>"},
        {"<div style=\"width:expression(alert(1))\">d</div>", "<div>d</div>"},
        {"<div style=\"color:red;font-weight:bold\">d</div>", "<div style=\"color:red;font-weight:bold\">d</div>"},
        {"<a href=\"http://x/a?b=1&amp;c=2\">l</a>", "<a href=\"http://x/a?b=1&amp;c=2\">l</a>"},
        {"<a href=\"javascript:alert(1)\">l</a>", "<a>l</a>"},
        {"<a href=\" JaVaScRiPt:alert(1)\">l</a>", "<a>l</a>"},
        {"<a href=\"java\tscript:alert(1)\">l</a>", "<a>l</a>"},
        {"<a href=\"&#106;avascript:alert(1)\">l</a>", "<a>l</a>"},
        {"<a href=\"&#x6A;avascript:alert(1)\">l</a>", "<a>l</a>"},
        {"<a href=\"javascript&colon;alert(1)\">l</a>", "<a>l</a>"},
        {"<a href=\"vbscript:msgbox\">l</a>", "<a>l</a>"},
        {"<a href=\"data:text/html,<script>\">l</a>", "<a>l</a>"},
        {"<a href=\"notice/2.html\" target=_blank>l</a>", "<a href=\"notice/2.html\" target=\"_blank\">l</a>"},
        {"<a href='mailto:a@b.c'>m</a>", "<a href=\"mailto:a@b.c\">m</a>"},
        {"<!-- <script>x</script> -->t", "t"},
        {"<!--[if IE]><script>x</script><![endif]-->t", "t"},
        {"<!DOCTYPE html><html>h</html>", "<html>h</html>"},
        {"a < b > c", "a &lt; b > c"},
        {"<scr<script>x</script>ipt>alert(1)</script>", "xipt>alert(1)"},
        {"<svg onload=alert(1)><p>s</p></svg>", "<p>s</p>"},
        {"文<script>never closed", "文"},
        {"文<b title=\"unclosed>", "文"},
        {"文<!-- unclosed", "文"},
        {"<p title='a\"b'>", "<p title=\"a&quot;b\">"},
        {"<br/><hr />", "<br /><hr />"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SanitizeBulletinHtml(c.in), c.out) << c.in;
}

TEST(BulletinSanitizer, GbkTextPassesByteForByte) {
    // Every double-byte character of the first GBK rows, trail bytes from 0x40 to 0xFE.
    std::string text;
    // Four lead bytes with 190 trail bytes each give 760 characters. Many trail bytes equal ASCII
    // letters, so a step that changed case or matched names byte by byte within text would damage
    // them and show up here.
    for (int lead = 0x81; lead <= 0x84; ++lead)
        for (int trail = 0x40; trail <= 0xFE; ++trail)
            if (trail != 0x7F) {
                text += static_cast<char>(lead);
                text += static_cast<char>(trail);
            }
    EXPECT_EQ(SanitizeBulletinHtml(text), text);
    // The same text between tags, where the switch from markup to text and back must not eat a
    // lead or trail byte.
    EXPECT_EQ(SanitizeBulletinHtml("<p>" + text + "</p>"), "<p>" + text + "</p>");
}
