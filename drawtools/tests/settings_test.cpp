// The settings file class and the drawing defaults on real temporary files.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dt_defaults.h"
#include "ini_file.h"
#include "paintor.h"

namespace fs = std::filesystem;

namespace {

// At namespace scope because the two lambdas in SetUp capture nothing and so cannot reach fixture
// members.
std::string g_path;
std::vector<std::string> g_reports;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The clock's tick count in the name keeps separate runs apart. The settings file itself is
    // not created here, so a test that never calls Write runs with the file absent.
    dir_ = fs::temp_directory_path() /
           ("yav_dt_ini_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir_);
    g_path = (dir_ / "yav.ini").string();
    g_reports.clear();
    // Must be in place before a test constructs a CPaintor, because the constructor already asks
    // for the path and may report.
    DtSettings() = {[] { return g_path; },
                    [](const char* text, const char* caption) {
                      g_reports.push_back(std::string(caption) + ":" + text);
                    }};
  }
  void TearDown() override {
    // Puts the default place back, so nothing later goes on using the path of a directory that is
    // about to be deleted.
    DtSettings() = DtSettingsPlace{};
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Binary mode keeps CR and LF exactly as given on every platform. The temporary stream is closed
  // at the end of the statement, so the bytes are on disk before the next call reads them.
  void Write(const std::string& bytes) { std::ofstream(g_path, std::ios::binary) << bytes; }
  std::string Read() {
    std::ifstream in(g_path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

}  // namespace

TEST_F(SettingsTest, KeysAreFoundByPlainTextSearchInsideTheirSection) {
  Write(
      "[INDEX]\r\nLINECOLOR=7\r\n[ORVESSA]\r\n  LINETYPE=1 //dot\r\nLINEWIDTH=1//dot\r\n"
      "LINECOLOR =9\r\nXLINECOLOR=1\r\nLINECHOOSED=  255\r\nQUOTED=\"2\"\r\n// LINEX=5\r\n[REPORT]\r\nLINEX=4\r\n");
  CIniFile ini;
  ASSERT_EQ(ini.Open(g_path), 1);
  struct Case { const char* key; int found; int value; } cases[] = {
      {"LINETYPE", 0, -1},     // "//" after a blank: a comment line
      {"LINEWIDTH", 1, 1},     // "//" glued to the value: the line counts, atoi stops
      {"LINECOLOR", 1, 1},     // "LINECOLOR =" does not match, XLINECOLOR= does
      {"LINECHOOSED", 1, 255}, // blanks after "=" are skipped
      {"QUOTED", 1, 2},        // quotes were taken out when reading
      {"LINEX", 0, -1},        // the next section comes first
      {"MISSING", 0, -1},
  };
  for (const Case& c : cases) {
    // Starts at -1, so the rows expecting -1 show that a missing key leaves the caller's value
    // alone.
    int v = -1;
    EXPECT_EQ(ini.GetInt("ORVESSA", c.key, v), c.found) << c.key;
    EXPECT_EQ(v, c.value) << c.key;
  }
  // Failure has two codes: -2 when another section follows the searched one, -1 when the search
  // runs to the end of the file or the section does not exist. A hit gives the line number counted
  // from 1: LINEWIDTH is the fifth line, hence 5 below.
  EXPECT_EQ(ini.FindKey("ORVESSA", "LINEX"), -2);
  EXPECT_EQ(ini.FindKey("ORVESSA", "MISSING"), -2);
  EXPECT_EQ(ini.FindKey("REPORT", "MISSING"), -1);
  EXPECT_EQ(ini.FindKey("NOSUCH", "LINEX"), -1);
  EXPECT_EQ(ini.FindKey("ORVESSA", "LINEWIDTH"), 5);
  std::string s;
  // The string form returns everything after "=", so the glued "//dot" that GetInt stops at is
  // part of the result.
  EXPECT_EQ(ini.GetString("ORVESSA", "LINEWIDTH", s), 1);
  EXPECT_EQ(s, "1//dot");

  CIniFile closed;
  int v = 3;
  EXPECT_EQ(closed.GetInt("ORVESSA", "LINEWIDTH", v), 0);
  EXPECT_EQ(closed.SetInt("ORVESSA", "LINEWIDTH", 1), 0);
  EXPECT_EQ(closed.Open((dir_ / "absent.ini").string()), 0);
}

TEST_F(SettingsTest, SavingRewritesEveryLineAndAddsWhatIsMissing) {
  // GBK bytes, a line without CR, a last line without an end, quotes to drop.
  Write("[INDEX]\r\nname=\xd6\xd0\xce\xc4\r\n\r\n[ORVESSA]\nLINETYPE=1//dot\r\nLINEWIDTH=\"2\"\r\n\r\n"
        "[REPORT]\r\ncols=\"a\",b");
  {
    // No Write call is made in this block: the changes have to be on disk by the time the object
    // is destroyed.
    CIniFile ini;
    ASSERT_EQ(ini.Open(g_path), 1);
    EXPECT_EQ(ini.SetInt("ORVESSA", "LINETYPE", 3), 1);  // the line reading finds is replaced
    EXPECT_EQ(ini.SetInt("ORVESSA", "LINECOLOR", 65280), 1);  // appended to its section
    EXPECT_EQ(ini.SetInt("NEW", "K", -4), 1);                 // a new section at the end
  }
  // The new key goes after the last filled line of its section, before the blank line that
  // separates it from [REPORT]. Every line ends in CR LF, also the one that had only LF and the
  // last one that had no end.
  EXPECT_EQ(Read(),
            "[INDEX]\r\nname=\xd6\xd0\xce\xc4\r\n\r\n[ORVESSA]\r\nLINETYPE=3\r\nLINEWIDTH=2\r\nLINECOLOR=65280\r\n\r\n"
            "[REPORT]\r\ncols=a,b\r\n[NEW]\r\nK=-4\r\n");
  fs::remove(g_path);
  Write("");
  {
    CIniFile ini;
    // An empty file still opens with 1. The first SetString creates the section and the second
    // finds it, so only one header appears.
    ASSERT_EQ(ini.Open(g_path), 1);
    ini.SetString("ORVESSA", "LINECOLOR", "255");
    ini.SetString("ORVESSA", "LINEWIDTH", "3");
  }
  EXPECT_EQ(Read(), "[ORVESSA]\r\nLINECOLOR=255\r\nLINEWIDTH=3\r\n");
  EXPECT_FALSE(fs::exists(g_path + ".new"));
}

TEST_F(SettingsTest, AFailedWriteLeavesTheOldFileWhole) {
  Write("[ORVESSA]\r\nLINEWIDTH=2\r\n");
  fs::create_directories(g_path + ".new");  // the temporary file cannot be made
  {
    CIniFile ini;
    ASSERT_EQ(ini.Open(g_path), 1);
    ini.SetInt("ORVESSA", "LINEWIDTH", 5);
    EXPECT_FALSE(ini.Write());
  }
  // Read after the object is gone, so a write attempted during destruction would show up here as
  // well as the explicit one.
  EXPECT_EQ(Read(), "[ORVESSA]\r\nLINEWIDTH=2\r\n");
}

TEST_F(SettingsTest, NewControllersTakeTheFileDefaults) {
  // A key missing from an existing file gives white (0xFFFFFF), style 0 or width 1. That differs
  // from an absent file, which leaves 0x0000FF. Colours are stored in decimal: 65280 is 0x00FF00.
  struct Case { const char* file; DtColor line, handle; int style, width; } cases[] = {
      {"[ORVESSA]\r\nLINECOLOR=255\r\nLINEWIDTH=3\r\n", 0x0000FF, 0xFFFFFF, 0, 3},
      {"[ORVESSA]\r\nLINECOLOR=65280\r\nLINECHOOSED=0\r\nLINETYPE=2\r\nLINEWIDTH=4\r\n", 0x00FF00, 0, 2, 4},
      {"[OTHER]\r\nLINECOLOR=1\r\n", 0xFFFFFF, 0xFFFFFF, 0, 1},
  };
  for (const Case& c : cases) {
    Write(c.file);
    CPaintor p;
    EXPECT_EQ(p.lineColour, c.line) << c.file;
    EXPECT_EQ(p.handleColour, c.handle) << c.file;
    EXPECT_EQ(p.penStyle, c.style) << c.file;
    EXPECT_EQ(p.penWidth, c.width) << c.file;
    EXPECT_EQ(p.ghostColour, 0x00FF00u);
    ASSERT_EQ(p.CreateGraph(1), 1);
    EXPECT_EQ(p.currentItem->lineColour, c.line);
    EXPECT_EQ(p.currentItem->penWidth, c.width);
  }
  EXPECT_TRUE(g_reports.empty());
}

TEST_F(SettingsTest, AMissingFileIsToldOnceAndTheBuiltInDefaultsStay) {
  CPaintor p;
  EXPECT_EQ(p.lineColour, 0x0000FFu);
  EXPECT_EQ(p.handleColour, 0x0000FFu);
  EXPECT_EQ(p.penWidth, 1);
  ASSERT_EQ(g_reports.size(), 1u);
  EXPECT_EQ(g_reports[0], std::string(kDtSettingsCaption) + ":" + kDtSettingsOpenFailed);
  // Saving needs the file to exist already: it reports a second time and does not create one.
  p.SaveDefaults();
  EXPECT_EQ(g_reports.size(), 2u);
  EXPECT_FALSE(fs::exists(g_path));
}

TEST_F(SettingsTest, DefaultsSavedFromTheDialogAreReadByTheNextController) {
  Write("[INDEX]\r\nA=1\r\n");
  {
    CPaintor p;
    ASSERT_EQ(p.CreateGraph(1), 1);
    // The two calls differ only in the last argument, which decides whether the values also go to
    // the settings file.
    EXPECT_EQ(p.ApplyProperties({0x00FF00, 0xFF0000, 3, 3}, nullptr, false), 1);
    EXPECT_EQ(Read(), "[INDEX]\r\nA=1\r\n") << "not saved unless asked";
    EXPECT_EQ(p.ApplyProperties({0x00FF00, 0xFF0000, 3, 3}, nullptr, true), 1);
  }
  EXPECT_EQ(Read(), "[INDEX]\r\nA=1\r\n[ORVESSA]\r\nLINECOLOR=65280\r\nLINECHOOSED=16711680\r\nLINETYPE=3\r\nLINEWIDTH=3\r\n");
  CPaintor next;
  EXPECT_EQ(next.lineColour, 0x00FF00u);
  EXPECT_EQ(next.handleColour, 0xFF0000u);
  EXPECT_EQ(next.penStyle, 3);
  EXPECT_EQ(next.penWidth, 3);
}
