/*
 * Runs the update check against real files in a folder per test and a scripted host, then looks at
 * the result, the host's call records and the files left behind. The fixture writes yav.ini,
 * builds the context on that folder and removes both afterwards. The installed record and the
 * manifest are generated or altered by each test to steer the decision. A separate test exercises
 * the XML reader on its own, including text it must refuse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clientpublic.h"
#include "core_test_files.h"
#include "fake_trade.h"
#include "updatecheck.h"
#include "xmldoc.h"
#include "yav_fs.h"

namespace {

// Lays out records as ReadInstalledUpdates expects them: the name in bytes 0-49 and the stamp in
// 50-58, padded with zeros. snprintf keeps room for the terminator, so at most 49 and 8 characters
// survive; an eight-digit stamp just fits. tail appends stray bytes to imitate a cut-off last
// record.
std::string Installed(const std::vector<std::pair<std::string, std::string>>& records, size_t tail = 0) {
    std::string bytes;
    for (const auto& r : records) {
        char rec[kUpdateRecordBytes] = {};
        std::snprintf(rec, 50, "%s", r.first.c_str());
        std::snprintf(rec + 50, 9, "%s", r.second.c_str());
        bytes.append(rec, sizeof rec);
    }
    bytes.append(tail, 'z');
    return bytes;
}

// The second component puts UpdateTime before Name, so the check passes only if it looks up the
// two in either order. The download addresses are relative, which lets the tests see whether a
// server URL was put in front.
const char kManifest[] =
    "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n"
    "<Product>\r\n"
    " <ServerList><Server1 Name=\"电信\" URL=\"http://a/\"/><Server2 Name=\"联通\" URL=\"http://b/\"/></ServerList>\r\n"
    " <Component><Name>YAVClient.exe</Name><UpdateTime>20261201</UpdateTime><DownAddress>c/YAVClient.exe</DownAddress></Component>\r\n"
    " <Component><UpdateTime>20261202</UpdateTime><Name>Trade.dll</Name><DownAddress>c/trade.dll</DownAddress></Component>\r\n"
    "</Product>\r\n";

// The flags and texts set the answers, and the counters and lists record what was asked. Download
// and ChooseServer fill their output even when they answer false, so a caller that ignored the
// return value would be caught using it.
struct FakeHost : IUpdateHost {
    bool downloads = true;
    std::string body = kManifest;
    bool chooses = true;
    std::string choice = "联通";
    bool starts = true;
    int downloadsAsked = 0, dialogs = 0;
    std::vector<std::string> started;
    std::vector<int> boxes;
    bool Download(const CString& host, int port, const CString& path, int timeoutMs, std::string* out) override {
        ++downloadsAsked;
        EXPECT_EQ(host, "127.0.0.1");
        EXPECT_EQ(port, 8088);
        EXPECT_EQ(path, "update.xml");
        EXPECT_EQ(timeoutMs, 20000);
        *out = body;
        return downloads;
    }
    bool ChooseServer(const std::map<std::string, std::string>& servers, std::string* name) override {
        ++dialogs;
        // Only the two-server manifest should lead here; with one server the check must not open a
        // dialog.
        EXPECT_EQ(servers.size(), 2u);
        *name = choice;
        return chooses;
    }
    bool StartProcess(const std::string& commandLine) override {
        started.push_back(commandLine);
        return starts;
    }
    void Box(int id) override { boxes.push_back(id); }
};

class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeLibraries::Get().Reset();
        // The folder takes the running test's name, which keeps the tests' files apart.
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        WriteFile(folder + "yav.ini", "[UPDATE]\r\nUPDATESERVER=127.0.0.1\r\nUPDATEPORT=8088\r\nUPDATETAG=update.xml\r\n");
        // The context is built after yav.ini exists; NoAddressAsksNothing keeps the same order
        // when it replaces the file.
        ctx.reset(new CPublic(folder.c_str(), FakeLoader()));
    }
    void TearDown() override {
        ctx.reset();
        RemoveFolder(folder);
    }
    int Run(FakeHost& host) { return RunUpdateCheck(*ctx, host, "C:\\Program Files\\YAV\\YAVClient.exe", 4242); }
    std::string folder;
    std::unique_ptr<CPublic> ctx;
};

TEST_F(UpdateCheckTest, InstalledRecordsAreLowerCasedAndWholeOnly) {
    auto m = ReadInstalledUpdates(Installed({{"YAVClient.EXE", "20261201"}, {"trade.dll", "20261101"}}, 2));
    ASSERT_EQ(m.size(), 2u);  // 120 bytes: two records, the last two bytes ignored
    EXPECT_EQ(m["yavclient.exe"], "20261201");
    // "a" and "A" fold to one key, and the later record wins.
    EXPECT_EQ(ReadInstalledUpdates(Installed({{"a", "1"}, {"A", "2"}}))["a"], "2");
}

// Each row pairs an installed record with a manifest. In "one older as text", "20261130" sorts
// before "20261202", so one outdated component is enough for an update. In the last row the
// numbering breaks at Server2, so Server3 is not read and the single server left needs no dialog.
TEST_F(UpdateCheckTest, DecidesOverEveryRow) {
    struct Case {
        const char* what;
        std::string installed;  // empty: no lastupdate.dat
        std::string body;
        bool downloads;
        int result;
        bool dialog;
    } cases[] = {
        {"nothing installed", "", kManifest, true, 1, true},
        {"all equal", Installed({{"yavclient.exe", "20261201"}, {"TRADE.DLL", "20261202"}}), kManifest, true, 0, false},
        {"one older as text", Installed({{"yavclient.exe", "20261201"}, {"trade.dll", "20261130"}}), kManifest, true, 1, true},
        {"download fails", "", kManifest, false, 0, false},
        {"not a manifest", "", "<html><body>404</body></html>", true, 0, false},
        {"not XML", "", "garbage <<", true, 0, false},
        {"no servers", "", "<Product><ServerList/><Component><Name>x</Name></Component></Product>", true, 0, false},
        {"servers 1 and 3: one server, no dialog", "",
         "<Product><ServerList><Server1 Name=\"a\" URL=\"u/\"/><Server3 Name=\"c\" URL=\"w/\"/></ServerList>"
         "<Component><Name>x</Name><UpdateTime>1</UpdateTime><DownAddress>x.exe</DownAddress></Component></Product>",
         true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous row's record so that an empty installed text really means no file; on
        // the first row there is nothing to remove, and the result is ignored.
        std::remove((folder + "lastupdate.dat").c_str());
        if (!c.installed.empty()) WriteFile(folder + "lastupdate.dat", c.installed);
        FakeHost host;
        host.body = c.body;
        host.downloads = c.downloads;
        EXPECT_EQ(Run(host), c.result);
        EXPECT_EQ(host.dialogs, c.dialog ? 1 : 0);
        // Result 1 goes with exactly one process start and result 0 with none, so the result
        // doubles as the expected count.
        EXPECT_EQ(host.started.size(), static_cast<size_t>(c.result));
        EXPECT_TRUE(host.boxes.empty());
    }
}

// Runs the check three times on one folder: with a server chosen, with the dialog cancelled, and
// with the process start refused.
TEST_F(UpdateCheckTest, StartsTheUpdaterWithPrefixedAddresses) {
    WriteFile(folder + "liveupdate.exe", "old");
    ASSERT_TRUE(yavos::MakeDirectory((folder + "update").c_str()));
    // A waiting updater in the update folder must replace the old one and then disappear from
    // there.
    WriteFile(folder + "update/liveupdate.exe", "new");
    FakeHost host;
    ASSERT_EQ(Run(host), 1);
    EXPECT_EQ(ReadFile(folder + "liveupdate.exe"), "new");
    EXPECT_FALSE(FileExists(folder + "update/liveupdate.exe"));
    ASSERT_EQ(host.started.size(), 1u);
    // The program path contains a space, so the quotes are what keep it a single argument.
    EXPECT_EQ(host.started[0], "\"" + folder + "liveupdate.exe\" \"C:\\Program Files\\YAV\\YAVClient.exe\" 4242 YAVUPDATE 1");
    CXmlDoc saved;
    ASSERT_TRUE(saved.SetDoc(ReadFile(folder + "update.xml")));
    std::vector<std::string> addresses;
    saved.FindElem("Product");
    saved.IntoElem();
    while (saved.FindElem("Component")) {
        saved.IntoElem();
        saved.FindElem("DownAddress");
        addresses.push_back(saved.GetData());
        saved.OutOfElem();
    }
    EXPECT_EQ(addresses, (std::vector<std::string>{"http://b/c/YAVClient.exe", "http://b/c/trade.dll"}));

    // A cancelled dialog still starts the updater, with the addresses as they stand.
    FakeHost cancelled;
    // The fake still fills in a valid server name, so the unchanged address shows that the false
    // answer decides.
    cancelled.chooses = false;
    ASSERT_EQ(Run(cancelled), 1);
    EXPECT_NE(ReadFile(folder + "update.xml").find("<DownAddress>c/trade.dll</DownAddress>"), std::string::npos);

    FakeHost refused;
    // A failed start must give 0 and show text 10013 once.
    refused.starts = false;
    EXPECT_EQ(Run(refused), 0);
    EXPECT_EQ(refused.boxes, std::vector<int>{10013});
}

// With an UPDATE section that has no keys there is no address, and the check must end before any
// download.
TEST_F(UpdateCheckTest, NoAddressAsksNothing) {
    WriteFile(folder + "yav.ini", "[UPDATE]\r\n");
    ctx.reset(new CPublic(folder.c_str(), FakeLoader()));
    FakeHost host;
    EXPECT_EQ(Run(host), 0);
    EXPECT_EQ(host.downloadsAsked, 0);
}

// Covers both quote styles, entities, CDATA, an empty element and the way from SetData through
// GetDoc back into a second document.
TEST(XmlDocTest, ReadsWalksAndWritesBack) {
    CXmlDoc doc;
    ASSERT_TRUE(doc.SetDoc("<?xml version=\"1.0\"?><!-- c --><a x='1 &amp; 2'><b>t&lt;1&#65;</b><b/><c><![CDATA[<raw>]]></c></a>"));
    ASSERT_TRUE(doc.FindElem("a"));
    EXPECT_EQ(doc.GetAttrib("x"), "1 & 2");
    ASSERT_TRUE(doc.IntoElem());
    ASSERT_TRUE(doc.FindElem("b"));
    // &#65; is the character code of A, so the text decodes to t<1A.
    EXPECT_EQ(doc.GetData(), "t<1A");
    ASSERT_TRUE(doc.FindElem("b"));
    EXPECT_EQ(doc.GetData(), "");
    // Repeated searches move on through the siblings, so a third b is not found. The search for c
    // that follows still succeeds, so a failed search must not lose the position.
    EXPECT_FALSE(doc.FindElem("b"));
    ASSERT_TRUE(doc.FindElem("c"));
    EXPECT_EQ(doc.GetData(), "<raw>");
    EXPECT_TRUE(doc.SetData("x & <y>"));
    CXmlDoc again;
    // Parsing the written text again shows that SetData's & and < were escaped on output.
    ASSERT_TRUE(again.SetDoc(doc.GetDoc()));
    again.FindElem();
    again.IntoElem();
    again.FindElem("c");
    EXPECT_EQ(again.GetData(), "x & <y>");
    // Refused input covers empty text, unclosed or mismatched tags, an unquoted attribute value,
    // two roots and an unfinished comment.
    for (const char* bad : {"", "<a>", "<a></b>", "<a x=1/>", "<a/><b/>", "<a>text", "<a><!-- x</a>"})
        EXPECT_FALSE(CXmlDoc().SetDoc(bad)) << bad;
    EXPECT_FALSE(CXmlDoc().SetDoc(std::string(1000, '<')));
}

}  // namespace
