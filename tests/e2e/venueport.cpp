/*
 * Sends one command per TCP connection to the venue on the loopback address and picks its text
 * answers apart. VenueRun does the whole exchange; VenueReceived and VenuePrices filter its lines,
 * and Field reads one value from such a line. Both filters drop the ok flag, so a failed exchange
 * looks like no matches.
 */
#include "venueport.h"

#include <winsock2.h>

#include <cstdlib>
#include <sstream>

namespace e2e {

std::vector<std::string> VenueRun(const std::string& command, bool* ok) {
    if (ok) *ok = false;
    const char* port = std::getenv("YAV_VENUE_CONTROL_PORT");
    if (!port || std::atoi(port) <= 0) return {};
    WSADATA wsa;
    ::WSAStartup(MAKEWORD(2, 2), &wsa);
    SOCKET s = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    std::vector<std::string> lines;
    if (s == INVALID_SOCKET) return lines;
    // Milliseconds for each recv, not for the whole answer; a timeout ends the loop like a closed
    // connection.
    DWORD timeout = 10000;
    ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeout), sizeof timeout);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_port = ::htons(static_cast<u_short>(std::atoi(port)));
    a.sin_addr.s_addr = ::htonl(INADDR_LOOPBACK);
    std::string text;
    if (::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) {
        const std::string line = command + "\n";
        ::send(s, line.data(), static_cast<int>(line.size()), 0);
        char buf[4096];
        for (;;) {
            const int n = ::recv(s, buf, sizeof buf, 0);
            if (n <= 0) break;
            text.append(buf, static_cast<size_t>(n));
            // The answer ends with its "ok" or "error" line.
            if (text.back() != '\n') continue;
            // The search starts before the final newline: in "a\nok\n" it finds index 1, so last
            // is "ok\n".
            const size_t start = text.find_last_of('\n', text.size() - 2);
            const std::string last = text.substr(start == std::string::npos ? 0 : start + 1);
            if (last.rfind("ok", 0) == 0 || last.rfind("error", 0) == 0) break;
        }
    }
    ::closesocket(s);
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "ok") {
            if (ok) *ok = true;
            return lines;
        }
        if (line.rfind("error", 0) == 0) return {};
        lines.push_back(line);
    }
    // No "ok" line came, so the lines gathered so far are dropped rather than returned as a full
    // answer.
    return {};
}

std::vector<std::string> VenueReceived(const std::string& kind, const std::string& type) {
    std::vector<std::string> out;
    // The type must end the line or be followed by a blank, so "1501" does not match "15012".
    const std::string head = "received " + kind + " " + type;
    for (const std::string& line : VenueRun("received"))
        if (line.rfind(head, 0) == 0 && (line.size() == head.size() || line[head.size()] == ' ')) out.push_back(line);
    return out;
}

std::vector<std::string> VenuePrices() {
    std::vector<std::string> out;
    for (const std::string& line : VenueRun("prices"))
        if (line.rfind("price ", 0) == 0) out.push_back(line);
    return out;
}

std::string Field(const std::string& line, const std::string& tag) {
    // The leading blank and the "=" keep tag "4" from matching " 44=250".
    const std::string key = " " + tag + "=";
    const size_t at = line.find(key);
    if (at == std::string::npos) return std::string();
    const size_t from = at + key.size();
    // For the last field find gives npos, and substr cuts the oversized count at the line's end.
    return line.substr(from, line.find(' ', from) - from);
}

}  // namespace e2e
