// The venue's control port: a loopback TCP port taking one text line per command, for tests
// that drive the client from outside (under Wine) and need the venue to misbehave now, or to
// say what it received. Every command is answered with its lines, then "ok" or
// "error <why>" alone on a line:
//   drop quote|trade             close every link of that server
//   stall trade on|off           the trade server takes requests and answers none
//   garbage quote|trade checksum|malformed|oversize|bytes
//                                one spoilt package to every link of that server now
//   refuse trade | reopen trade  close the trade listener (connections are refused) / listen again
//   received                     "received <kind> <type> tag=value ..." per login (1001), spot
//                                order or cancel (1501), market-maker order (1011), logout (1005)
//   funds [push]                 "funds <tag>=<value> ..." the market maker's answer to 2003 now
//                                (pushed to every trade link too with "push")
//   prices                       "price <code> <last>" per symbol of the live quotes
//   hold on|off                  the live prices stay still (pushes go on) / walk again
//   set-price CODE PRICE         the symbol's last price becomes PRICE ("price <code> <last>")
//   move-price CODE +N|-N        the symbol's last price moves by N price units
//                                (a pending market-maker order the price crosses fills)
//   help                         the commands
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

class CVenue;
namespace venue {
class CVenueTradeServer;
}

class CVenueControl {
public:
    // Either may be null: its commands then answer an error.
    CVenueControl(CVenue* venue, venue::CVenueTradeServer* trade) : venue_(venue), trade_(trade) {}
    ~CVenueControl() { Stop(); }
    CVenueControl(const CVenueControl&) = delete;
    CVenueControl& operator=(const CVenueControl&) = delete;

    // Listens on 127.0.0.1 (0: any free port); the port, or 0 when it cannot.
    uint16_t Start(uint16_t port);
    void Stop();
    uint16_t Port() const { return port_; }

    // One command's answer lines, the last "ok" or "error ...".
    std::vector<std::string> Run(const std::string& line);

private:
    void Serve();
    void ServeClient(int fd);

    CVenue* venue_;
    venue::CVenueTradeServer* trade_;
    int listenFd_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
