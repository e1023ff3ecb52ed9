// Fuzzes the manifest reader: any text either parses or is refused, and what parses writes
// back to a text that parses again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "xmldoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CXmlDoc doc;
    if (!doc.SetDoc(std::string(reinterpret_cast<const char*>(data), size))) return 0;
    while (doc.FindElem()) {
        doc.GetAttrib("Name");
        if (doc.IntoElem()) {
            while (doc.FindElem()) doc.SetData(doc.GetData() + "x");
            doc.OutOfElem();
        }
    }
    CXmlDoc again;
    if (!again.SetDoc(doc.GetDoc())) __builtin_trap();
    return 0;
}
