// Loading and writing back 1 MB of the INI dialect, beside a plain line splitter that copies
// the same bytes into lines and joins them again: the floor any line-based reader pays.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ini_parser_impl.h"

namespace {

std::string MakeText(size_t bytes) {
    std::string t = "// indicator descriptions\r\n";
    int n = 0;
    while (t.size() < bytes) {
        char buf[512];
        std::snprintf(buf, sizeof buf,
                      "domain<<Kind%d>>\r\n{\r\n\tMA%d=\"moving average\r\nof %d bars\"\r\n\tP%d=5,10,{20,30},x%d\r\n"
                      "\t;note %d\r\n\tdomain<<Inner>>{deep={1,{2}}}\r\n};\r\n[Section%d]\r\nkey%d=value%d\r\nlist=a,b,c,d\r\n",
                      n, n, n, n, n, n, n, n, n);
        t += buf;
        ++n;
    }
    return t;
}

const std::string& Text() {
    static const std::string t = MakeText(1 << 20);
    return t;
}

void BM_IniLoadAndWrite(benchmark::State& state) {
    const std::string& text = Text();
    CIniParserImpl p;
    std::string out;
    for (auto _ : state) {
        if (!p.LoadText(text.data(), text.size())) state.SkipWithError("parse failed");
        p.Render(out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_LineSplitter(benchmark::State& state) {
    const std::string& text = Text();
    std::string out;
    for (auto _ : state) {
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
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Both measured in one run, the ratio printed beside them.
void BM_IniVersusSplitter(benchmark::State& state) {
    const std::string& text = Text();
    double iniSec = 0, splitSec = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        {
            CIniParserImpl p;
            std::string out;
            p.LoadText(text.data(), text.size());
            p.Render(out);
            benchmark::DoNotOptimize(out.data());
        }
        auto t1 = std::chrono::steady_clock::now();
        {
            std::vector<std::string> lines;
            size_t pos = 0;
            while (pos < text.size()) {
                size_t end = text.find('\n', pos);
                if (end == std::string::npos) end = text.size();
                size_t stop = end > pos && text[end - 1] == '\r' ? end - 1 : end;
                lines.emplace_back(text, pos, stop - pos);
                pos = end + 1;
            }
            std::string out;
            out.reserve(text.size() + 1024);
            for (const std::string& l : lines) {
                out += l;
                out += "\r\n";
            }
            benchmark::DoNotOptimize(out.data());
        }
        auto t2 = std::chrono::steady_clock::now();
        iniSec += std::chrono::duration<double>(t1 - t0).count();
        splitSec += std::chrono::duration<double>(t2 - t1).count();
    }
    double mb = static_cast<double>(text.size()) * static_cast<double>(state.iterations()) / 1e6;
    state.counters["ini_MBps"] = mb / iniSec;
    state.counters["splitter_MBps"] = mb / splitSec;
    state.counters["ratio"] = splitSec / iniSec;
    state.SetLabel("goal: ratio >= 0.2");
}

}  // namespace

BENCHMARK(BM_IniLoadAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineSplitter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IniVersusSplitter)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
