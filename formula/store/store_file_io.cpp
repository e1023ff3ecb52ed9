/*
 * Reads whole files under a size limit, replaces them through a temporary file and moves them
 * aside under a free name. The caller's bytes change only after a complete read. A failed write
 * removes the temporary file, and the target is not touched before the final move.
 */
#include "store_file_io.h"

#include <cstdio>

#include "yav_fs.h"

StoreRead ReadStoreFile(const std::string& path, size_t limit, std::vector<uint8_t>& bytes, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "r+b");
    if (!f) return StoreRead::kMissing;
    std::vector<uint8_t> data;
    uint8_t chunk[64 * 1024];
    StoreRead result = StoreRead::kOk;
    for (;;) {
        size_t got = std::fread(chunk, 1, sizeof chunk, f);
        // Checked before the append, so data stays within limit; a file of exactly limit bytes
        // passes.
        if (data.size() + got > limit) {
            error = "文件过大";
            result = StoreRead::kFailed;
            break;
        }
        data.insert(data.end(), chunk, chunk + got);
        // A short read means end of file or an error, and ferror tells them apart.
        if (got < sizeof chunk) {
            if (std::ferror(f)) {
                error = "读文件失败";
                result = StoreRead::kFailed;
            }
            break;
        }
    }
    std::fclose(f);
    if (result == StoreRead::kOk) bytes = std::move(data);
    return result;
}

bool WriteStoreFile(const std::string& path, const std::string& tmpPath, const std::vector<uint8_t>& data,
                    std::string& error) {
    std::FILE* f = std::fopen(tmpPath.c_str(), "wb");
    if (!f) {
        error = "无法创建临时文件" + tmpPath;
        return false;
    }
    bool ok = (data.empty() || std::fwrite(data.data(), 1, data.size(), f) == data.size()) && yavos::CommitFile(f);
    // fclose stands first so that it runs even after a failed write; its result counts because it
    // flushes what is still buffered.
    ok = std::fclose(f) == 0 && ok;
    if (ok && !yavos::MoveFileOver(tmpPath.c_str(), path.c_str())) {
        error = "无法替换文件" + path;
        ok = false;
    } else if (!ok) {
        error = "写临时文件失败" + tmpPath;
    }
    if (!ok) std::remove(tmpPath.c_str());
    return ok;
}

std::string SetStoreFileAside(const std::string& path) {
    for (int i = 1; i < 100; ++i) {
        // Tries .bad, then .bad2 up to .bad99, so earlier copies are kept. An empty result means
        // the file was not moved.
        std::string aside = path + ".bad" + (i == 1 ? std::string() : std::to_string(i));
        if (yavos::PathExists(aside.c_str())) continue;
        return yavos::MoveFileOver(path.c_str(), aside.c_str()) ? aside : std::string();
    }
    return std::string();
}
