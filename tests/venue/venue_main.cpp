// yav_venue: runs the simulated venue until it is stopped (SIGTERM, SIGINT) or its run time
// is over, and prints the ports it listens on.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "venue.h"

namespace {
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            fputs(VenueUsage(), stdout);
            return 0;
        }
    }
    SVenueConfig config;
    std::string error;
    if (!ParseVenueArgs(args, &config, &error)) {
        fprintf(stderr, "yav_venue: %s\n%s", error.c_str(), VenueUsage());
        return 2;
    }
    signal(SIGTERM, OnSignal);
    signal(SIGINT, OnSignal);
    CVenue venue;
    if (!venue.Start(config, &error)) {
        fprintf(stderr, "yav_venue: %s\n", error.c_str());
        return 1;
    }
    printf("%s", venue.PortLines().c_str());
    fflush(stdout);
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(config.runSeconds);
    while (!g_stop && (config.runSeconds == 0 || std::chrono::steady_clock::now() < end))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    venue.Stop();
    return 0;
}
