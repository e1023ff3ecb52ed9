/*
 * Compares the installed stamps with a downloaded manifest and, when a component is missing or
 * older, starts the updater. Control runs straight through RunUpdateCheck, which returns 0 at the
 * first step that gives nothing to do. One parsed document serves for reading the servers,
 * comparing the components and rewriting the addresses, so its position is reset between these
 * passes.
 */
#include "updatecheck.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <vector>

#include "clientpublic.h"
#include "xmldoc.h"
#include "yav_fs.h"

const char kUpdaterWord[] = "YAVUPDATE";

namespace {

// tolower is undefined for negative values, so a char from 0x80 up must go through unsigned char.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Appends to *out without clearing it, and answers false only when the file cannot be opened.
bool ReadWholeFile(const std::string& path, std::string* out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char block[4096];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) out->append(block, n);
    std::fclose(f);
    return true;
}

bool CopyFileOver(const std::string& from, const std::string& to) {
    std::string bytes;
    if (!ReadWholeFile(from, &bytes)) return false;
    // The copy is written beside the target and moved over it only once complete, so a failed
    // write leaves the old file intact.
    std::string temp = to + ".new";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a failed write; its result counts
    // because buffered bytes may fail only then.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || !yavos::MoveFileOver(temp.c_str(), to.c_str())) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::map<std::string, std::string> ReadInstalledUpdates(const std::string& bytes) {
    std::map<std::string, std::string> installed;
    for (size_t at = 0; at + kUpdateRecordBytes <= bytes.size(); at += kUpdateRecordBytes) {
        const char* r = bytes.data() + at;
        // A field filled to its full width has no terminator, so strnlen bounds the read to 50 and
        // 9 bytes.
        std::string name(r, strnlen(r, 50));
        std::string stamp(r + 50, strnlen(r + 50, 9));
        installed[Lower(name)] = stamp;
    }
    return installed;
}

std::string BuildUpdaterCommandLine(const std::string& updaterPath, const std::string& programPath, unsigned long pid) {
    char tail[64];
    // The longest tail, with a 20-digit pid, is 33 characters and fits the buffer.
    std::snprintf(tail, sizeof tail, " %lu %s 1", pid, kUpdaterWord);
    return "\"" + updaterPath + "\" \"" + programPath + "\"" + tail;
}

int RunUpdateCheck(CPublic& context, IUpdateHost& host, const std::string& programPath, unsigned long pid) {
    std::string folder = static_cast<LPCTSTR>(context.GetProgramFolder());
    std::string bytes;
    std::map<std::string, std::string> installed;
    if (ReadWholeFile(folder + "lastupdate.dat", &bytes)) installed = ReadInstalledUpdates(bytes);

    std::string updater = folder + "liveupdate.exe";
    std::string fresh = folder + "update" + yavos::kPathSeparator + "liveupdate.exe";
    // The waiting copy is deleted only after it was copied, so a failure is tried again at the
    // next check. This happens even if no update address is set.
    if (yavos::PathExists(fresh.c_str()) && CopyFileOver(fresh, updater)) std::remove(fresh.c_str());

    CPublic::SUpdateAddress address;
    if (!context.GetUpdateAddress(address)) return 0;
    std::string body;
    if (!host.Download(address.host, address.port, address.path, address.timeoutMs, &body)) return 0;

    CXmlDoc doc;
    // The result can be ignored because a refused text has no Product to find.
    doc.SetDoc(body);
    if (!doc.FindElem("Product")) return 0;
    doc.IntoElem();
    std::map<std::string, std::string> servers;
    if (doc.FindElem("ServerList")) {
        doc.IntoElem();
        for (int n = 1; n <= 10; ++n) {
            // Starting over each time lets the servers stand in any order. The first missing
            // number ends the list, so Server1 and Server3 give one server.
            doc.ResetMainPos();
            if (!doc.FindElem("Server" + std::to_string(n))) break;
            servers[doc.GetAttrib("Name")] = doc.GetAttrib("URL");
        }
        doc.OutOfElem();
    }
    if (servers.empty()) return 0;

    bool needed = false;
    doc.ResetMainPos();
    while (doc.FindElem("Component")) {
        doc.IntoElem();
        if (doc.FindElem("Name")) {
            std::string name = Lower(doc.GetData());
            // UpdateTime may stand before Name, so the search begins again at the first child.
            doc.ResetMainPos();
            std::string stamp = doc.FindElem("UpdateTime") ? doc.GetData() : std::string();
            auto it = installed.find(name);
            // Stamps compare as text, which orders digits of equal length correctly: "20261130" is
            // below "20261202". A component without a stamp counts only when it is not installed.
            if (it == installed.end() || it->second < stamp) needed = true;
        }
        doc.OutOfElem();
    }
    if (!needed) return 0;

    std::string url;
    if (servers.size() == 1) {
        url = servers.begin()->second;
    } else {
        std::string chosen;
        // A cancelled dialog or an unknown name leaves url empty, and the addresses then stay as
        // they were.
        if (host.ChooseServer(servers, &chosen)) {
            auto it = servers.find(chosen);
            if (it != servers.end()) url = it->second;
        }
    }
    doc.ResetMainPos();
    while (doc.FindElem("Component")) {
        doc.IntoElem();
        if (doc.FindElem("DownAddress")) doc.SetData(url + doc.GetData());
        doc.OutOfElem();
    }
    // The rewritten manifest is saved before the updater is started.
    doc.Save(folder + "update.xml");

    if (host.StartProcess(BuildUpdaterCommandLine(updater, programPath, pid))) return 1;
    host.Box(10013);
    return 0;
}
