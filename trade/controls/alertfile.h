// Price alerts of a trading panel, kept in "<program folder>\alert<n>.ini", section ALERT:
// "Count" and, for alert n (from 1), USEDn, ALERTTYPEn, SYMBOLn, CONDITIONn, PRICEn, EXECn,
// TIMEn, REPEATTIMESn and TIMESn. The file is read and written key by key, as the Windows
// profile functions do it: a key not yet there is appended to the section, and a value reads
// back as at most 29 characters. The order of the reads and writes below is what lays the file
// out, so each operation keeps it exactly.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "traderecords.h"

namespace trade {

// The longest value a reader gets back whole (a 30-byte buffer).
constexpr size_t kAlertValueMax = 29;
// More alerts than this in a hand-edited "Count" are not read (each costs nine file reads).
constexpr long kMaxAlerts = 10000;

class IAlertKeyStore {
public:
    virtual ~IAlertKeyStore() = default;
    // The key's value in section ALERT, cut to 29 characters; "" when the key or file is missing.
    virtual std::string Read(const std::string& key) = 0;
    // Replaces the key's value or appends the key at the end of the section.
    virtual void Write(const std::string& key, const std::string& value) = 0;
};

// The same rules in memory: keys in file order, names compared without regard to ASCII case.
class CMemoryAlertStore : public IAlertKeyStore {
public:
    std::string Read(const std::string& key) override;
    void Write(const std::string& key, const std::string& value) override;
    // The section as a profile file would hold it: "[ALERT]" and "key=value" lines.
    std::string Text() const;
    const std::vector<std::pair<std::string, std::string>>& Keys() const { return keys_; }

private:
    std::vector<std::pair<std::string, std::string>> keys_;
};

// Passes every call on and records it: "R key" for a read, "W key=value" for a write.
class CRecordingAlertStore : public IAlertKeyStore {
public:
    explicit CRecordingAlertStore(IAlertKeyStore& inner) : inner_(inner) {}
    std::string Read(const std::string& key) override;
    void Write(const std::string& key, const std::string& value) override;
    std::vector<std::string> calls;

private:
    IAlertKeyStore& inner_;
};

#ifdef _WIN32
// The alert file through GetPrivateProfileStringA and WritePrivateProfileStringA.
class CProfileAlertStore : public IAlertKeyStore {
public:
    explicit CProfileAlertStore(std::string path) : path_(std::move(path)) {}
    std::string Read(const std::string& key) override;
    void Write(const std::string& key, const std::string& value) override;

private:
    std::string path_;
};
#endif

// "<folder>\alert<n>.ini"; "" when the path does not fit its 256-character buffer.
std::string AlertFilePath(const std::string& folder, int fileNumber);
// "<folder>\Sounds\news.wav"; "" when it does not fit.
std::string AlertSoundPath(const std::string& folder);

// One alert as read from its file.
class CAlertSetup : public CBaseInfo {
public:
    std::string used, alertType, symbol, condition, price, exec, holdTime, repeatTimes;
    int times = 0;
};

// The price as the file keeps it ("%04f"); false, and nothing set, for a value that is not a
// finite number or whose text would not read back whole.
bool FormatAlertPrice(double price, std::string& out);

// Every alert, in number order; count gets the file's "Count" (0 for none or less).
std::vector<CAlertSetup> LoadAllAlerts(IAlertKeyStore& store, long& count);
// Alert n for the editing dialog (its firing count is not read).
CAlertSetup LoadAlertForEdit(IAlertKeyStore& store, int n);
// Writes alert n with TIMES "0"; a new alert first sets "Count" to n.
void SaveAlert(IAlertKeyStore& store, int n, bool isNew, const CAlertSetup& alert);
// Removes alert k of oldCount: "Count" first, then each later alert moves down one number,
// key by key. The old last alert's keys stay behind, beyond the new count.
void DeleteAlertKeys(IAlertKeyStore& store, int k, int oldCount);
void WriteAlertUsed(IAlertKeyStore& store, int n, int used);
void WriteAlertTimes(IAlertKeyStore& store, int n, int times);

}  // namespace trade
