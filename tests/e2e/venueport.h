// The venue's control port, as the end-to-end tests reach it from under Wine: one command a
// line, answered by its lines and then "ok" or "error <why>".
#pragma once
#include <string>
#include <vector>

namespace e2e {

// The answer's lines without the closing "ok"; empty with *ok false on an error, a missing
// port (YAV_VENUE_CONTROL_PORT) or a silent venue.
std::vector<std::string> VenueRun(const std::string& command, bool* ok = nullptr);

// Lets the venue's prices walk again when the scope ends (the later steps wait for moving
// prices), unless told to keep them held for the next step.
struct SHeldPrices {
    bool keep = false;
    ~SHeldPrices() {
        if (!keep) VenueRun("hold off");
    }
};
// The lines of "received" whose kind and type match, e.g. ("order", "1501").
std::vector<std::string> VenueReceived(const std::string& kind, const std::string& type);
// Each symbol's last price as the venue's "prices" gives it ("price AG 5321.00" lines).
std::vector<std::string> VenuePrices();
// The value of tag=value in a "received" line, or empty.
std::string Field(const std::string& line, const std::string& tag);

}  // namespace e2e
