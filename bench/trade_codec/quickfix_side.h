// The QuickFIX half of the trade codec benchmark. Its headers are C++14 only, so it lives in a
// file of its own behind this plain interface.
#pragma once
#include <string>
#include <vector>

namespace qfside {

struct Field {
    int tag;
    std::string value;
};

// A FIX 4.2 message with header 8, 9, 35, 34, 49, the given body fields in order (repeated tags
// kept) and trailer 10.
std::string Build(const std::string& msgType, const std::string& sender, const std::vector<Field>& body);
// Parses with the body length and checksum checked and hands every field to sink(context, tag,
// value). False when QuickFIX refuses the message.
using FieldSink = void (*)(void* context, int tag, const std::string& value);
bool Parse(const std::string& msg, FieldSink sink, void* context);

}  // namespace qfside
