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
