// One field of a trade request under construction. The toolkit's tag=value codec declares the
// same record; this header stands in for it until the session links the toolkit's.
#pragma once
#include <string>

struct STagField {
    int tag = 0;
    std::string value;
    std::string label;  // names the field in the program's own vocabulary, never sent
    int lengthMode = 0; // 0 plain, 1 always "tag(n)=", 2 "tag(n)=" when the value holds 0x01

    STagField() = default;
    STagField(int t, std::string v, std::string l, int mode = 0)
        : tag(t), value(std::move(v)), label(std::move(l)), lengthMode(mode) {}
};
