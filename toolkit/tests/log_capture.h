// Captures what the toolkit's log writes, one string per sink call.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "mytoolkit_thread.h"

// The constructor empties a list and hands the log a static sink that appends to it under a mutex.
// The list and mutex are static, so instances share them and should not overlap in time.
class LogCapture {
public:
    LogCapture() {
        std::lock_guard<std::mutex> g(Mu());
        Calls().clear();
        SetLogSink(&Sink);
    }
    ~LogCapture() { SetLogSink(nullptr); }
    std::vector<std::string> Take() {
        std::lock_guard<std::mutex> g(Mu());
        std::vector<std::string> v;
        // Swapping empties the shared list, so a second Joined returns only text logged since the
        // first.
        v.swap(Calls());
        return v;
    }
    std::string Joined() {
        std::string s;
        for (const std::string& c : Take()) s += c;
        return s;
    }

private:
    static std::mutex& Mu() {
        static std::mutex m;
        return m;
    }
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> v;
        return v;
    }
    static void Sink(const char* text, size_t n) {
        std::lock_guard<std::mutex> g(Mu());
        Calls().emplace_back(text, n);
    }
};
