// The frame's packet entry for quote pushes: 1,000 pushes 0x0B00 of 20 items each go through
// CFrameLogic to 8 windows of group 1 (recording windows that only look at the length and
// keep no log),
// beside the least a delivery costs: copying each packet once per window.
// Goal: rate (entry / copies) at least 0.5, i.e. ratio (entry time / copy time) at most 2.
#include <alternating.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "clientpublic.h"
#include "fake_trade.h"
#include "framelogic.h"
#include "yav_msg_sink.h"

namespace {

const int kPushes = 1000, kItems = 20, kWindows = 8;

// The frame's window side: nothing to show, the payload back to its owner.
class QuietHost : public IFrameHost {
public:
    void SetLinkIndicator(bool, int) override {}
    bool AskYesNo(int) override { return false; }
    void InfoBox(const CString&) override {}
    void ExitApplication(int) override {}
    void LinkQuote() override {}
    void UnlinkQuote() override {}
    bool RunLogin() override { return false; }
    void ShowMainWindow() override {}
    void RelayoutAndRepaint() override {}
    void ShowLoginStatus() override {}
    void FreeBuffer(char*) override { ++freed; }
    void RunCommand(int) override {}
    void ArmRefreshTimer() override {}
    long long freed = 0;
};

std::vector<std::string> Pushes() {
    std::vector<std::string> out;
    for (int p = 0; p < kPushes; ++p) {
        std::string s(8 + 24 * kItems, '\0');
        const uint16_t type = 0x0B00;
        const uint32_t count = kItems;
        std::memcpy(&s[0], &type, 2);
        std::memcpy(&s[4], &count, 4);
        for (int i = 0; i < kItems; ++i) {
            char* item = &s[8 + 24 * i];
            std::snprintf(item, 12, "S%03d", i);
            const uint32_t price = 380000 + p + i;
            std::memcpy(item + 12, &price, 4);
        }
        out.push_back(s);
    }
    return out;
}

// An empty scratch folder for the program's files, ending with the path separator.
std::string ScratchFolder(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = fs::temp_directory_path(ec) / ("yavcore_" + name);
    fs::remove_all(p, ec);
    fs::create_directories(p / "INTERFACE", ec);
    return p.string() + static_cast<char>(fs::path::preferred_separator);
}

void BM_PacketEntry(benchmark::State& state) {
    const std::string folder = ScratchFolder("PacketEntryBench");
    FakeLibraries::Get().Reset();
    CPublic ctx(folder.c_str(), FakeLoader());
    QuietHost host;
    CFrameLogic frame(ctx, host);
    std::vector<std::unique_ptr<yavos::RecordingWindow>> windows;
    long long bytesSeen = 0;
    for (int w = 0; w < kWindows; ++w) {
        windows.emplace_back(new yavos::RecordingWindow);
        windows.back()->SetKeepMessages(false);
        windows.back()->SetHandler([&bytesSeen](const yavos::RecordedMessage& m) -> intptr_t {
            bytesSeen += m.lParam;
            return 0;
        });
        ctx.RegisterWindow(windows.back()->Handle(), 3, WNDGROUP_QUOTES);
    }
    const std::vector<std::string> pushes = Pushes();
    std::vector<char> buffer(8 + 24 * kItems);
    std::vector<std::vector<char>> copies(kWindows, std::vector<char>(buffer.size()));
    auto entry = [&] {
        for (const std::string& p : pushes) {
            std::memcpy(buffer.data(), p.data(), p.size());  // Link's block, handed over
            frame.OnQuotePacketMessage(buffer.data(), static_cast<intptr_t>(p.size()));
        }
    };
    auto copy = [&] {
        for (const std::string& p : pushes) {
            std::memcpy(buffer.data(), p.data(), p.size());
            for (std::vector<char>& c : copies) std::memcpy(c.data(), buffer.data(), p.size());
        }
    };
    yavbench::PairTimes t = yavbench::TimeAlternating(state, entry, copy, [&] {
        benchmark::DoNotOptimize(bytesSeen);
        benchmark::DoNotOptimize(copies[kWindows - 1][9]);
    });
    const double rate = t.handNs / t.subjectNs;  // the entry's rate as a share of the copies'
    state.counters["ratio"] = t.subjectNs / t.handNs;
    state.counters["rate_vs_copies"] = rate;
    char label[160];
    std::snprintf(label, sizeof label,
                  "entry %.3f ms, copies %.3f ms per 1,000 pushes x 20 items to 8 windows, rate %.2f (goal 0.50)",
                  t.subjectNs / state.iterations() / 1e6, t.handNs / state.iterations() / 1e6, rate);
    state.SetLabel(label);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

}  // namespace

BENCHMARK(BM_PacketEntry)->UseManualTime()->Unit(benchmark::kMillisecond);
