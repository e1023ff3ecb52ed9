/*
 * Keeps alerts as numbered keys, such as USED1 and PRICE1, beside a Count key, and reaches them
 * only through the key store interface. Loading, saving, deleting and counting therefore work
 * alike on a file, on the in-memory store and on the recording store, which logs each call before
 * passing it on. Alert numbers run from 1 to Count, and deletion closes the gap to keep them so.
 */
#include "alertfile.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace trade {

namespace {

// Keys match without regard to ASCII case, so "Count" and "COUNT" are one key.
bool SameKey(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string Key(const char* name, int n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%d", name, n);
    return buf;
}

std::string Number(long v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%ld", v);
    return buf;
}

// The per-alert keys in the order a save and a delete write them.
const char* const kSaveOrder[] = {"USED", "ALERTTYPE", "SYMBOL", "PRICE", "EXEC", "TIME", "CONDITION",
                                  "REPEATTIMES", "TIMES"};

// The snprintf result is the length the whole path needs: 256 or more means it was cut, and a cut
// path could name another file. The limit must equal the buffer size in both callers.
std::string FitPath(int needed, const char* buf) { return needed > 0 && needed < 256 ? buf : std::string(); }

}  // namespace

std::string CMemoryAlertStore::Read(const std::string& key) {
    for (const auto& k : keys_)
        if (SameKey(k.first, key)) return k.second.substr(0, kAlertValueMax);
    return std::string();
}

void CMemoryAlertStore::Write(const std::string& key, const std::string& value) {
    // An existing key is overwritten in place and keeps its position and first spelling, so Text
    // lists keys in the order they were first written.
    for (auto& k : keys_)
        if (SameKey(k.first, key)) {
            k.second = value;
            return;
        }
    keys_.emplace_back(key, value);
}

std::string CMemoryAlertStore::Text() const {
    std::string out = "[ALERT]\r\n";
    for (const auto& k : keys_) out += k.first + "=" + k.second + "\r\n";
    return out;
}

std::string CRecordingAlertStore::Read(const std::string& key) {
    calls.push_back("R " + key);
    return inner_.Read(key);
}

void CRecordingAlertStore::Write(const std::string& key, const std::string& value) {
    calls.push_back("W " + key + "=" + value);
    inner_.Write(key, value);
}

std::string AlertFilePath(const std::string& folder, int fileNumber) {
    char buf[256];
    return FitPath(std::snprintf(buf, sizeof buf, "%s\\alert%d.ini", folder.c_str(), fileNumber), buf);
}

std::string AlertSoundPath(const std::string& folder) {
    char buf[256];
    return FitPath(std::snprintf(buf, sizeof buf, "%s\\Sounds\\news.wav", folder.c_str()), buf);
}

bool FormatAlertPrice(double price, std::string& out) {
    if (!std::isfinite(price)) return false;
    char buf[512];
    // Writes six decimals, so 1.5 becomes "1.500000". The buffer holds even the largest double;
    // the length check then refuses a text that Read would cut. out is set only on success.
    const int n = std::snprintf(buf, sizeof buf, "%04f", price);
    if (n <= 0 || static_cast<size_t>(n) > kAlertValueMax) return false;
    out = buf;
    return true;
}

// Leaves times at its initial value; LoadAllAlerts reads that key separately.
CAlertSetup LoadAlertForEdit(IAlertKeyStore& store, int n) {
    CAlertSetup a;
    a.used = store.Read(Key("USED", n));
    a.alertType = store.Read(Key("ALERTTYPE", n));
    a.symbol = store.Read(Key("SYMBOL", n));
    a.condition = store.Read(Key("CONDITION", n));
    a.price = store.Read(Key("PRICE", n));
    a.exec = store.Read(Key("EXEC", n));
    a.holdTime = store.Read(Key("TIME", n));
    a.repeatTimes = store.Read(Key("REPEATTIMES", n));
    return a;
}

std::vector<CAlertSetup> LoadAllAlerts(IAlertKeyStore& store, long& count) {
    count = std::atol(store.Read("Count").c_str());
    // Count comes from the file as free text, so it is clamped before it controls the loop; text
    // that is no number gives 0 alerts.
    if (count < 0) count = 0;
    if (count > kMaxAlerts) count = kMaxAlerts;
    std::vector<CAlertSetup> alerts;
    for (int n = 1; n <= count; ++n) {
        alerts.push_back(LoadAlertForEdit(store, n));
        alerts.back().times = static_cast<int>(std::atol(store.Read(Key("TIMES", n)).c_str()));
    }
    return alerts;
}

void SaveAlert(IAlertKeyStore& store, int n, bool isNew, const CAlertSetup& a) {
    if (isNew) store.Write("Count", Number(n));
    // Must stay in step with the first eight names of kSaveOrder, since values and keys are paired
    // by index. The ninth, TIMES, is written separately as "0".
    const std::string* values[] = {&a.used, &a.alertType, &a.symbol, &a.price, &a.exec,
                                   &a.holdTime, &a.condition, &a.repeatTimes};
    for (size_t i = 0; i < 8; ++i) store.Write(Key(kSaveOrder[i], n), *values[i]);
    store.Write(Key("TIMES", n), "0");
}

void DeleteAlertKeys(IAlertKeyStore& store, int k, int oldCount) {
    const int count = oldCount - 1;
    store.Write("Count", Number(count));
    // Runs upwards so that each alert is read before it is overwritten: deleting 2 of 4 copies 3
    // to 2, then 4 to 3, with their TIMES. The keys of alert 4 stay behind, but a Count of 3 keeps
    // LoadAllAlerts from reading them. Deleting the last alert copies nothing.
    for (int n = k; n <= count; ++n)
        for (const char* name : kSaveOrder) store.Write(Key(name, n), store.Read(Key(name, n + 1)));
}

void WriteAlertUsed(IAlertKeyStore& store, int n, int used) { store.Write(Key("USED", n), Number(used)); }

void WriteAlertTimes(IAlertKeyStore& store, int n, int times) { store.Write(Key("TIMES", n), Number(times)); }

}  // namespace trade
