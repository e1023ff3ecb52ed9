// Scratch folders and whole-file helpers for the core's file tests.
#pragma once
#include <string>
#include <vector>

// A fresh, empty folder named after the test, ending with the path separator.
std::string TestFolder(const std::string& name);
void WriteFile(const std::string& path, const std::string& bytes);
// Empty when the file cannot be read.
std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
// Names of the files directly in a folder.
std::vector<std::string> ListFolder(const std::string& folder);
void RemoveFolder(const std::string& folder);

// The core's program folder set for one test and put back as it was afterwards: the process-wide
// objects a later test builds read their files from it.
class ProgramFolderForTest {
public:
    explicit ProgramFolderForTest(const std::string& folder);
    ~ProgramFolderForTest();
    ProgramFolderForTest(const ProgramFolderForTest&) = delete;
    ProgramFolderForTest& operator=(const ProgramFolderForTest&) = delete;

private:
    std::string previous_;
};

// Bytes as lower-case hexadecimal digits.
std::string Hex(const std::string& bytes);
// A quote server's code table with one market, one trading segment and one symbol of it.
std::string OneSymbolCodeTable(const char* code, unsigned short marketId);
