// A chart context for the tests: a symbol table, Trade's units, recorded requests, charts,
// orders and message boxes, and colours that name their item (0x100000 + id).
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "chart_context.h"

// Lives on a global registration: the constructor makes this object the current chart context and
// the destructor clears it. Two at a time would not work, since the first one destroyed leaves the
// other unregistered.
class CFakeChartContext : public IChartContext {
public:
    CFakeChartContext() { SetChartContext(this); }
    ~CFakeChartContext() override { SetChartContext(nullptr); }

    static COLORREF Colour(int id) { return 0x100000u + static_cast<COLORREF>(id); }

    // Counts before returning, so the first serial is 1 and RequestSerial gives the last one
    // handed out. A test that sets serial to 41 sees 42 in its next request.
    uint16_t NextRequestSerial() override { return ++serial; }
    uint16_t RequestSerial() const override { return serial; }
    int ShowMinuteData() const override { return minuteMode; }
    void SetHistoryPending(int p) override { historyPending = p; }
    // Copies the raw bytes, so a test can read a request after the caller's buffer is gone.
    int AskData(const char* data, unsigned length) override {
        requests.emplace_back(data, data + length);
        return 0;
    }
    int GetCustomUnit(const char* code, float* first, float* second, int* position) override;
    bool IsTradeBound() const override { return tradeBound; }
    SSymbolInfo* FindSymbol(const char* code) override;
    // An unknown code is ignored.
    void ClearSymbolTradable(const char* code) override {
        if (SSymbolInfo* s = FindSymbol(code)) s->tradable = '0';
    }
    std::string GetProgramFolder() const override { return folder; }
    std::string GetSystemTitle() const override { return "YAV"; }
    HWND FindWindow(int, int) override { return nullptr; }
    // A null key is recorded as the text "(null)" instead of being read, so a test can tell such a
    // call from no call.
    void ShowSymbolChart(const SSymbolKey* key, int mode) override {
        charts.push_back({key ? CodeOf(key->code) : std::string("(null)"), mode});
    }
    // Keeps the code and the side; the other two arguments are dropped.
    void QuickOrder(const SSymbolKey* key, int side, int, float) override {
        orders.push_back({key ? CodeOf(key->code) : std::string("(null)"), side});
    }
    // A test may override single colours; any other id gives its own distinct value, so that a
    // drawn colour tells which id was asked for.
    COLORREF GetColor(int id) const override { return colours.count(id) ? colours.at(id) : Colour(id); }
    HFONT GetFont(int) const override { return nullptr; }
    std::string GetText(int id) const override {
        // Text 10003, unless overridden, comes back as "T10003".
        return texts.count(id) ? texts.at(id) : "T" + std::to_string(id);
    }
    void ApplyMenuTexts(int kind, HMENU) override { menuKinds.push_back(kind); }
    void ShowMessage(const std::string& text, const std::string& caption, unsigned icon) override {
        messages.push_back({text, caption, icon});
    }

    SSymbolInfo& AddSymbol(const char* code, int decimals, const char* name, char tradable = '1', int firstMinute = 0,
                           int dayLength = 1440);
    void SetUnit(const char* code, float first, float second, int position) {
        units[code] = {first, second, position};
    }

    struct Unit { float first, second; int position; };
    struct Call { std::string code; int value; };
    struct Message { std::string text, caption; unsigned icon; };

    uint16_t serial = 0;
    int minuteMode = 1;
    int historyPending = 0;
    bool tradeBound = true;
    std::string folder = "./";
    std::vector<std::string> requests;
    // A deque, because adding at the end leaves pointers to earlier symbols valid, and tests keep
    // what AddSymbol returns.
    std::deque<SSymbolInfo> symbols;
    std::map<std::string, Unit> units;
    std::vector<Call> charts, orders;
    std::vector<Message> messages;
    std::vector<int> menuKinds;
    std::map<int, COLORREF> colours;
    std::map<int, std::string> texts;
};

// Local time in a fixed zone (UTC+8) for the tests that show quote times.
void UseTestTimeZone();
// Seconds since 1970 of a local date and time.
int64_t LocalSeconds(int y, int mo, int d, int h, int mi, int s = 0);
// A fresh folder for a test's files, ending with a slash; RemoveTestFolder deletes it.
std::string MakeTestFolder(const std::string& name);
void RemoveTestFolder(const std::string& folder);
