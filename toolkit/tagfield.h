// The tag=value fields of a trade message body: tag, '=', value, separator (0x01). A value that
// may hold any byte, the separator included, travels with its byte count as "tag(count)=".
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// How a field writes its prefix.
enum ETagLengthMode : int32_t {
    TAG_LENGTH_NONE = 0,          // always "%d="
    TAG_LENGTH_ALWAYS = 1,        // always "%d(%d)="
    TAG_LENGTH_IF_SEPARATOR = 2,  // "%d(%d)=" only when the value holds a 0x01 byte
};

// One field of a message under construction; a body is a vector of them in sending order.
struct STagField {
    int32_t tag = 0;
    std::string value;        // any bytes
    std::string name;         // a label kept with the field, never written
    int32_t lengthMode = TAG_LENGTH_NONE;
};

// Values decoded so far, by tag number, in arrival order (a tag may occur several times).
typedef std::map<int, std::vector<std::string>> TagValueTable;
// Pairs of a length tag and the data tag whose byte count it carries, searched both ways.
typedef std::map<int, int> TagLengthPairs;

const char kTagSeparator = '\x01';

// Writes the fields in order into out (first resized, zero-filled, to a size that always holds
// them) and sets length to the bytes written: 0. A null list: -1 with length 0.
int EncodeTagFields(std::vector<char>& out, int& length, const std::vector<STagField>* fields);

// Reads the field that starts at cursor and moves cursor behind its separator.
// 0 a field was read (tag text without any count, value); 1 no '=' before end, cursor = end:
// the body is exhausted; -1 a broken field (error gets the reason when there is one).
// A value's byte count comes from "tag(n)=", else from the last value of its partner in pairs
// that fields already holds; a count that is not a number, negative or past end is an error.
int DecodeTagField(std::string* value, const TagValueTable* fields, const char*& cursor,
                   const char* end, std::string* tag, const TagLengthPairs* pairs,
                   std::string* error, char separator = kTagSeparator);
int DecodeTagField(std::string* value, const TagValueTable* fields, char*& cursor,
                   const char* end, std::string* tag, const TagLengthPairs* pairs,
                   std::string* error, char separator = kTagSeparator);
