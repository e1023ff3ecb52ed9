/*
 * Implements the chart objects' interface by forwarding each call to the process context through
 * publicbridge, and to a colour scheme and a language table. Symbol records are the exception:
 * FindSymbol hands out converted copies kept in m_views, which ClearSymbolTradable has to keep in
 * step. One instance at a time is installed and owned here, while the chart side holds a plain
 * pointer to it. The context, scheme and texts are borrowed and must outlive the installation.
 */
#include "programchartcontext.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "chart_context.h"
#include "colorscheme.h"
#include "coremsgbox.h"
#include "klinebinding.h"
#include "languagetable.h"
#include "publicbridge.h"

namespace {

// A code as the chart objects hand it (a terminated code or a 12-byte key) as a terminated
// code: at most the 11 bytes of a key's code field are read.
struct SCode {
    // The array is zeroed before the body runs and at most 11 of its 12 bytes are written, so a
    // terminator always remains. "AG" copies 2 bytes, an unterminated "CU123456789" all 11, and
    // null leaves an empty text.
    explicit SCode(const char* code) {
        if (code) std::memcpy(text, code, strnlen(code, sizeof text - 1));
    }
    char text[12] = {};
};

}  // namespace

int ChartDayMinutes(int32_t daySeconds) {
    if (daySeconds <= 0) return 0;
    // Adding 59 before the division rounds up: 61 seconds give 120 / 60 = 2, 60 give 119 / 60 = 1.
    // The sum is made in 64 bits because it would overflow 32 near INT32_MAX.
    return static_cast<int>((static_cast<int64_t>(daySeconds) + 59) / 60);
}

namespace {

class CProgramChartContext : public IChartContext {
public:
    CProgramChartContext(CPublic& ctx, const CColorScheme* scheme, const CLanguageTable* texts)
        : m_ctx(ctx), m_scheme(scheme), m_texts(texts) {}

    uint16_t NextRequestSerial() override { return publicbridge::NextRequestSerial(m_ctx); }
    uint16_t RequestSerial() const override { return publicbridge::RequestSerial(m_ctx); }
    int ShowMinuteData() const override { return publicbridge::ShowMinuteData(m_ctx); }
    void SetHistoryPending(int pending) override { publicbridge::SetHistoryPending(m_ctx, pending); }
    int AskData(const char* data, unsigned length) override {
        // An empty request answers 0 without reaching the quote link.
        if (!data || length == 0) return 0;
        return publicbridge::AskData(m_ctx, data, length);
    }

    int GetCustomUnit(const char* code, float* first, float* second, int* position) override {
        // Trade's export writes whatever it likes on failure: the caller's values change only
        // when it knows the symbol.
        float a = 0, b = 0;
        int p = 0;
        // Only an answer of 1 counts as success. Each output pointer may be null and is then
        // skipped.
        if (!code || publicbridge::GetCustomUnit(m_ctx, SCode(code).text, &a, &b, &p) != 1) return 0;
        if (first) *first = a;
        if (second) *second = b;
        if (position) *position = p;
        return 1;
    }
    bool IsTradeBound() const override { return publicbridge::IsTradeBound(m_ctx); }

    SSymbolInfo* FindSymbol(const char* code) override {
        if (!code) return nullptr;
        const SCode c(code);
        const void* record = publicbridge::FindSymbolRecord(m_ctx, c.text);
        // A code that has left the list answers null even if a view of it exists; that view stays
        // in the map with its last values, as charts may still point to it.
        if (!record) return nullptr;
        // The code list gives the trading day in seconds, the charts count it in minutes (one
        // time-share slot each): they get a copy of the record, refreshed on every lookup, at
        // an address that stays while the program runs.
        std::unique_ptr<SSymbolInfo>& view = m_views[c.text];
        if (!view) view.reset(new SSymbolInfo);
        // The full copy puts the day back into seconds before the next line converts it. Without
        // it a second lookup would convert minutes again: 21600 to 360, then 360 to 6. It also
        // requires both declarations of the record to have the same layout.
        std::memcpy(view.get(), record, sizeof(SSymbolInfo));
        view->dayLength = ChartDayMinutes(view->dayLength);
        return view.get();
    }
    void ClearSymbolTradable(const char* code) override {
        if (!code) return;
        const SCode c(code);
        publicbridge::ClearSymbolTradable(m_ctx, c.text);
        // The charts hold their own copy, so clearing the context's record alone would leave '1'
        // there until the next lookup. find() is used because operator[] would add a null view for
        // a code never looked up.
        auto view = m_views.find(c.text);
        if (view != m_views.end()) view->second->tradable = '0';
    }

    std::string GetProgramFolder() const override {
        std::string folder = publicbridge::ProgramFolder(m_ctx);
        // Callers can append a file name directly. An empty folder becomes a single backslash.
        if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '\\';
        return folder;
    }
    std::string GetSystemTitle() const override { return publicbridge::SystemTitle(m_ctx); }
    HWND FindWindow(int kind, int group) override { return publicbridge::FindWindow(m_ctx, kind, group); }

    void ShowSymbolChart(const SSymbolKey* key, int mode) override {
        // A null key is passed on as null, unlike in QuickOrder, which drops the call.
        publicbridge::ShowSymbolChart(m_ctx, reinterpret_cast<const char*>(key), mode);
    }
    // The unnamed third argument is ignored; the bridge passes 0 in its place.
    void QuickOrder(const SSymbolKey* key, int side, int, float price) override {
        if (key) publicbridge::QuickOrder(m_ctx, SCode(key->code).text, side, price);
    }

    // Without a scheme the answer is -1, that is 0xFFFFFFFF, the charts' sign for an absent
    // colour.
    COLORREF GetColor(int id) const override { return Scheme() ? Scheme()->GetColor(id) : static_cast<COLORREF>(-1); }
    HFONT GetFont(int id) const override { return Scheme() ? Scheme()->GetFont(id) : nullptr; }
    std::string GetText(int id) const override { return Texts()->GetText(id).GetString(); }
    void ApplyMenuTexts(int kind, HMENU popup) override {
#ifdef _WIN32
        Texts()->ApplyMenuTexts(kind, popup);
#else
        (void)kind;
        (void)popup;
#endif
    }
    void ShowMessage(const std::string& text, const std::string& caption, unsigned iconFlags) override {
        CoreMessageBox(text.c_str(), caption.c_str(), iconFlags, publicbridge::MainWindow(m_ctx));
    }

private:
    // The process-wide instance is asked for on each call, not stored, so it need not exist at
    // installation.
    const CColorScheme* Scheme() const { return m_scheme ? m_scheme : CColorScheme::Instance(); }
    const CLanguageTable* Texts() const { return m_texts ? m_texts : CLanguageTable::Instance(); }

    CPublic& m_ctx;
    std::map<std::string, std::unique_ptr<SSymbolInfo>> m_views;
    const CColorScheme* m_scheme;
    const CLanguageTable* m_texts;
};

// Owns the installed context and with it every symbol view handed to the charts.
std::unique_ptr<CProgramChartContext> g_installed;

}  // namespace

void InstallProgramChartContext(CPublic& ctx, const CColorScheme* scheme, const CLanguageTable* texts) {
    std::unique_ptr<CProgramChartContext> next(new CProgramChartContext(ctx, scheme, texts));
    // The charts are switched to the new context before the old one is destroyed by the assignment
    // below. In the other order their pointer would dangle in between. Record pointers obtained
    // from the old context end with it.
    SetChartContext(next.get());
    SetChartGraphoro(publicbridge::Graphoro(ctx));
    g_installed = std::move(next);
}

void RemoveProgramChartContext() {
    // Both pointers are cleared before the object goes, so no chart call can reach a destroyed
    // context. Calling this with nothing installed does no harm.
    SetChartContext(nullptr);
    SetChartGraphoro(nullptr);
    g_installed.reset();
}
