// Whole-file reads and crash-safe whole-file writes for the store files.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Larger files are not ours: the whole store of one kind is a few megabytes at most.
constexpr size_t kDefaultStoreFileLimit = size_t(256) << 20;

enum class StoreRead { kOk, kMissing, kFailed };

// Opens for reading and writing, as the store always has: a file that cannot be opened so
// (missing, read-only, locked) is kMissing. kFailed (with a reason) when reading broke off
// or the file exceeds limit bytes.
StoreRead ReadStoreFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, std::string& error);

// Writes data to tmpPath, commits it to disk and moves it over path in one step. On any
// failure the temporary file is removed, path keeps its previous content, and false returns.
bool WriteStoreFile(const std::string& path, const std::string& tmpPath, const std::vector<uint8_t>& data,
                    std::string& error);

// Moves a file that cannot be read aside to path + ".bad" (or ".bad2" ... ".bad99" when
// those exist), never replacing anything. Returns the new name, or "" when it could not move.
std::string SetStoreFileAside(const std::string& path);
