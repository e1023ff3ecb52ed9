// Loading and writing back 1 MB of the INI dialect, beside a plain line splitter that copies
// the same bytes into lines and joins them again (the floor any line-based reader pays),
// both timed in the same loop. Two shapes of text: the formula description files this
// dialect holds (quoted notes of several lines in one block per formula kind), and a
// synthetic file dense in short keys, value lists and nested lists.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ini_parser_impl.h"

namespace {

constexpr size_t kBytes = 1 << 20;

std::string DescriptionText() {
    static const char* const kinds[] = {"ZBFormu", "TJFormu", "JYFormu", "KLFormu", "FCFormu"};
    std::string t = "// indicator descriptions\r\n";
    int n = 0;
    for (const char* kind : kinds) {
        t += "domain<<";
        t += kind;
        t += ">>\r\n{\r\n";
        size_t start = t.size();
        while (t.size() - start < kBytes / 5) {
            char buf[512];
            std::snprintf(buf, sizeof buf,
                          "\tF%d=\"Moving average of the close over N%d bars.\r\n"
                          "  Usage: a rising line with price above it is a buy, below it a sell.\r\n"
                          "  Parameters: N from 2 to 250, default %d.\"\r\n",
                          n, n, n % 250);
            t += buf;
            ++n;
        }
        t += "};\r\n";
    }
    return t;
}

std::string ListText() {
    std::string t = "// parameter tables\r\n";
    int n = 0;
    while (t.size() < kBytes) {
        char buf[512];
        if (n % 200 == 0) {
            std::snprintf(buf, sizeof buf, "[Table%d]\r\n", n);
            t += buf;
        }
        std::snprintf(buf, sizeof buf, "P%d=5,10,20,{60,120},x%d\r\n;note %d\r\nL%d={a,{b,c}}\r\nS%d=\"a b\"\r\n", n, n,
                      n, n, n);
        t += buf;
        ++n;
    }
    return t;
}

void SplitAndJoin(const std::string& text, std::string& out) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        size_t stop = end > pos && text[end - 1] == '\r' ? end - 1 : end;
        lines.emplace_back(text, pos, stop - pos);
        pos = end + 1;
    }
    out.clear();
    out.reserve(text.size() + 1024);
    for (const std::string& l : lines) {
        out += l;
        out += "\r\n";
    }
}

void RunVersus(benchmark::State& state, const std::string& text) {
    CIniParserImpl p;
    std::string iniOut, splitOut;
    double iniSec = 0, splitSec = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        if (!p.LoadText(text.data(), text.size())) state.SkipWithError("parse failed");
        p.Render(iniOut);
        benchmark::DoNotOptimize(iniOut.data());
        auto t1 = std::chrono::steady_clock::now();
        SplitAndJoin(text, splitOut);
        benchmark::DoNotOptimize(splitOut.data());
        auto t2 = std::chrono::steady_clock::now();
        iniSec += std::chrono::duration<double>(t1 - t0).count();
        splitSec += std::chrono::duration<double>(t2 - t1).count();
    }
    double mb = static_cast<double>(text.size()) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["ini_MBps"] = mb / iniSec;
    state.counters["splitter_MBps"] = mb / splitSec;
    state.counters["ratio"] = splitSec / iniSec;
    state.SetLabel("ini load+write vs line splitter, goal ratio >= 0.2");
}

void BM_DescriptionFile(benchmark::State& state) {
    static const std::string text = DescriptionText();
    RunVersus(state, text);
}

void BM_ListDenseFile(benchmark::State& state) {
    static const std::string text = ListText();
    RunVersus(state, text);
}

}  // namespace

BENCHMARK(BM_DescriptionFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListDenseFile)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
