/*
 * Gives tests a scratch folder on disk, byte-exact file reads and writes, a scoped swap of the
 * core's program folder and a hand-built code table packet. A test takes its path from TestFolder,
 * appends file names to it directly because it ends in a separator, and passes the same string to
 * RemoveFolder at the end. The program folder is process-wide state, so ProgramFolderForTest saves
 * the old value before setting the new one and restores it in its destructor.
 */
#include "core_test_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "chartreply.h"
#include "programfolder.h"

namespace fs = std::filesystem;

std::string TestFolder(const std::string& name) {
    fs::path p = fs::path(::testing::TempDir()) / ("yavcore_" + name);
    std::error_code ec;
    // Clears what an earlier run left under the same name; with ec passed, a failure does not
    // throw.
    fs::remove_all(p, ec);
    fs::create_directories(p / "INTERFACE", ec);
    std::string s = p.string();
#ifdef _WIN32
    return s + "\\";
#else
    return s + "/";
#endif
}

void WriteFile(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    // ASSERT_NE leaves this function only, so the calling test carries on after a failed open.
    ASSERT_NE(f, nullptr) << path;
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::string ReadFile(const std::string& path) {
    std::string out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
    return out;
}

bool FileExists(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
}

std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    return names;
}

ProgramFolderForTest::ProgramFolderForTest(const std::string& folder)
    : previous_(static_cast<LPCTSTR>(GetCoreProgramFolder())) {
    SetCoreProgramFolder(folder.c_str());
}

ProgramFolderForTest::~ProgramFolderForTest() { SetCoreProgramFolder(previous_.c_str()); }

void RemoveFolder(const std::string& folder) {
    std::error_code ec;
    fs::remove_all(folder, ec);
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // As unsigned char, bytes from 0x80 up stay positive and index digits correctly: 0xD2 gives
    // 'd', then '2'.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string OneSymbolCodeTable(const char* code, unsigned short marketId) {
    std::string p(14, '\0');
    const unsigned short type = 0x1A00, one = 1;
    std::memcpy(&p[0], &type, 2);
    for (int at : {8, 10, 12}) std::memcpy(&p[at], &one, 2);
    SMarketItem m = {"S", marketId};
    SSessionItem s = {1, 90000, 150000};
    SCommodityItem c = {};
    // Copies at most ten bytes; a shorter code keeps the zeros from the initializer behind it.
    std::memcpy(c.code, code, strnlen(code, 10));
    std::memcpy(c.name, code, strnlen(code, 10));
    c.marketId = marketId;
    c.sessionMask = 1;
    p.append(reinterpret_cast<const char*>(&m), sizeof m);
    p.append(reinterpret_cast<const char*>(&s), sizeof s);
    p.append(reinterpret_cast<const char*>(&c), sizeof c);
    return p;
}
