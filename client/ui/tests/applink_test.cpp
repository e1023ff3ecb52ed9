/*
 * Runs ParseAppLink over a table of addresses and checks both the action and the command text it
 * returns.
 */
#include "applink.h"

#include <gtest/gtest.h>

TEST(AppLink, PrefixIgnoresCaseCommandIsExact) {
    struct Case {
        const char* url;
        APP_LINK_ACTION action;
        const char* command;
    };
    // The prefix must stand at the very start, colon included, so "apps:Beep" and " app:Beep"
    // navigate. Whatever follows it comes back unchanged, even when it is no known command:
    // "app:Beep " keeps its trailing space and is unexpected. Navigation leaves the command empty.
    const Case cases[] = {
        {"app:Beep", APPLINK_BEEP, "Beep"},
        {"APP:Beep", APPLINK_BEEP, "Beep"},
        {"aPp:Beep", APPLINK_BEEP, "Beep"},
        {"app:beep", APPLINK_UNEXPECTED, "beep"},
        {"app:BEEP", APPLINK_UNEXPECTED, "BEEP"},
        {"app:Minimise", APPLINK_MINIMISE, "Minimise"},
        {"app:Minimize", APPLINK_UNEXPECTED, "Minimize"},
        {"app:Beep ", APPLINK_UNEXPECTED, "Beep "},
        {"app:", APPLINK_UNEXPECTED, ""},
        {"app:下单", APPLINK_UNEXPECTED, "下单"},
        {"app", APPLINK_NAVIGATE, ""},
        {"ap", APPLINK_NAVIGATE, ""},
        {"", APPLINK_NAVIGATE, ""},
        {"apps:Beep", APPLINK_NAVIGATE, ""},
        {" app:Beep", APPLINK_NAVIGATE, ""},
        {"about:blank", APPLINK_NAVIGATE, ""},
        {"http://example.invalid/app:Beep", APPLINK_NAVIGATE, ""},
    };
    for (const Case& c : cases) {
        SAppLink link = ParseAppLink(c.url);
        EXPECT_EQ(link.action, c.action) << c.url;
        EXPECT_EQ(link.command, c.command) << c.url;
    }
    EXPECT_EQ(ParseAppLink(nullptr).action, APPLINK_NAVIGATE);
}
