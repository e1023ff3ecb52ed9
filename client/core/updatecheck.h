// The start-up update check, apart from the network and the process start: read the record
// of installed updates, fetch the manifest, decide whether anything is newer, let the user
// pick a download server, rewrite the manifest with full addresses and start the updater.
#pragma once
#include <map>
#include <string>

#include "afxstr.h"

class CPublic;

const int kUpdateRecordBytes = 59;  // name[50], stamp[9]
const size_t kUpdateBodyLimit = 1024 * 1024;
extern const char kUpdaterWord[];   // the fixed word the updater expects on its command line

// Lower-cased component name -> installed stamp; a trailing partial record is ignored.
std::map<std::string, std::string> ReadInstalledUpdates(const std::string& bytes);

class IUpdateHost {
public:
    virtual ~IUpdateHost() {}
    // The manifest's text, or false for any failure.
    virtual bool Download(const CString& host, int port, const CString& path, int timeoutMs, std::string* body) = 0;
    // The server the user picks from name -> URL; false when the dialog was cancelled.
    virtual bool ChooseServer(const std::map<std::string, std::string>& servers, std::string* name) = 0;
    virtual bool StartProcess(const std::string& commandLine) = 0;
    virtual void Box(int textId) = 0;
};

// "<updater>" "<program>" pid word 1, both paths quoted.
std::string BuildUpdaterCommandLine(const std::string& updaterPath, const std::string& programPath, unsigned long pid);

// 1 when the updater was started (the program ends), 0 otherwise.
int RunUpdateCheck(CPublic& context, IUpdateHost& host, const std::string& programPath, unsigned long pid);
