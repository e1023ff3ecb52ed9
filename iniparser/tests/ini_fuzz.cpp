// Arbitrary bytes through load and write. Beyond not crashing: whatever loads whole must
// write a text that loads whole again and writes back the very same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ini_parser_impl.h"
#include "ini_report.h"

namespace {
void Quiet(voltrane::ReportKind, const char*, const char*) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    voltrane::SetReportSink(Quiet);
    CIniParserImpl p;
    p.LoadText(reinterpret_cast<const char*>(data), size);
    // Lookups and writes through the cursor, steered by the first bytes.
    if (size > 2) {
        p.doc.LocateRegion(size % 3 ? "S" : nullptr, data[0] & 1 ? "ZBFormu" : nullptr);
        p.doc.SelectKey(data[1] & 1 ? "k" : "MA");
        p.doc.StoreText(std::string(reinterpret_cast<const char*>(data), size < 16 ? size : 16).c_str());
        KeyVals& node = p.doc.NodeAt(data[2]);
        KeyVals copy = node;  // nested lists copied and dropped
        char out[8];
        node[data[2] % 4] >> out;
        if (data[2] & 1) node[1] << std::string(reinterpret_cast<const char*>(data) + 1, size < 9 ? size - 1 : 8).c_str();
        ValItor* list = p.doc.CursorList();
        if (list) (*list)[data[1] % 5] >> out;
    }
    std::string first;
    bool written = p.Render(first);
    if (!p.IsWhole() || !written) return 0;
    CIniParserImpl again;
    if (!again.LoadText(first.data(), first.size())) std::abort();
    std::string second;
    again.Render(second);
    if (second != first) std::abort();
    return 0;
}
