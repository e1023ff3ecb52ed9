// Trade message bodies come from the server: any bytes must decode to fields or a clean error,
// never a read past the body; and whatever was decoded must survive encoding and decoding again.
#include "tagfield.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TagLengthPairs pairs = {{91, 90}, {89, 93}, {213, 212}, {355, 354},
                                         {349, 348}, {351, 350}, {10073, 10072}, {95, 96}};
    // An exact-size copy, so that a read behind the body is a reported overflow.
    std::vector<char> body(reinterpret_cast<const char*>(data),
                           reinterpret_cast<const char*>(data) + size);
    const char* cursor = body.data();
    const char* end = body.data() + body.size();
    TagValueTable fields;
    std::vector<STagField> decoded;
    for (;;) {
        std::string tag, value, error;
        const char* before = cursor;
        int rc = DecodeTagField(&value, &fields, cursor, end, &tag, &pairs, &error, '\x01');
        if (cursor < before || cursor > end) std::abort();
        if (rc != 0) break;
        if (cursor == before) std::abort();  // every field read moves on
        size_t skip = tag.find_first_not_of('\x01');
        fields[std::atoi(skip == std::string::npos ? "" : tag.c_str() + skip)].push_back(value);
        STagField f;
        f.tag = static_cast<int32_t>(decoded.size());
        f.value = value;
        f.lengthMode = (decoded.size() % 2) ? TAG_LENGTH_ALWAYS : TAG_LENGTH_IF_SEPARATOR;
        decoded.push_back(f);
    }

    std::vector<char> out;
    int length = 0;
    if (EncodeTagFields(out, length, &decoded) != 0) std::abort();
    if (length < 0 || static_cast<size_t>(length) > out.size()) std::abort();
    std::vector<char> again(out.begin(), out.begin() + length);
    const char* c = again.data();
    const char* e = again.data() + again.size();
    for (const STagField& f : decoded) {
        std::string tag, value;
        if (DecodeTagField(&value, nullptr, c, e, &tag, nullptr, nullptr, '\x01') != 0) std::abort();
        if (value != f.value || tag != std::to_string(f.tag)) std::abort();
    }
    std::string tag, value;
    if (DecodeTagField(&value, nullptr, c, e, &tag, nullptr, nullptr, '\x01') != 1) std::abort();
    return 0;
}
