// Voltrane's interface: an INI document of the extended dialect (value lists, nested brace
// lists, domain blocks) with a cursor, its value nodes and its value lists.
#pragma once
#include <cstddef>
#include <vector>

#include "voltrane_api.h"

class KeyVals;
class CIniParserImpl;

// An ordered list of value nodes.
class VOLTRANE_API ValItor {
public:
    ValItor();
    ~ValItor();
    ValItor(const ValItor& other);
    ValItor& operator=(const ValItor& other);
    ValItor(ValItor&& other) noexcept;
    ValItor& operator=(ValItor&& other) noexcept;

    // Node i; an index outside the list gives a shared end marker (isvalid() == 0) that
    // refuses writes.
    KeyVals& operator[](int i);
    int size() const;

    // Copies the first node's text into out (size bytes with the terminator). 0 for an empty
    // list, a node without text or a text that does not fit (out is then empty).
    int ReadText(char* out, size_t size) const;
    template <size_t N>
    int operator>>(char (&out)[N]) const { return ReadText(out, N); }
    int operator>>(int& out) const;

    std::vector<KeyVals>& Nodes() { return nodes_; }
    const std::vector<KeyVals>& Nodes() const { return nodes_; }

private:
    std::vector<KeyVals> nodes_;
};

// One value: a text, a nested list (kind 1) or an empty slot.
class VOLTRANE_API KeyVals {
public:
    enum Kind : unsigned char {
        kFileText = 0,   // text read from the file (scanner's heap)
        kList = 1,       // the items are the children
        kEmpty = 3,      // no value yet
        kDocText = 4,    // text stored through the document (its string pool)
        kOwnText = 5,    // text stored through the node, owned by the node
        kEndMarker = '}' // where no value exists
    };

    short depth;          // brace depth the value was read at
    unsigned char kind;
    char* text;
    ValItor children;

    KeyVals();
    ~KeyVals();
    // Copies share every text but an owned one (kind 5), which is duplicated.
    KeyVals(const KeyVals& other);
    KeyVals& operator=(const KeyVals& other);
    KeyVals(KeyVals&& other) noexcept;
    KeyVals& operator=(KeyVals&& other) noexcept;

    // The node itself when it has no children, else child i (an index outside the list
    // gives the last child).
    KeyVals& operator[](int i);

    int ReadText(char* out, size_t size) const;
    template <size_t N>
    int operator>>(char (&out)[N]) const { return ReadText(out, N); }
    int operator>>(int& out) const;

    // Stores a copy of value owned by the node (kind 5). 0 for a list or an end marker.
    int operator<<(const char* value);
    int operator<<(int value);

    int isvalid() const;
    int size() const;

    // Internal: replace the text, freeing an owned one.
    void ReleaseOwnText();
};

// A parsed INI document with a cursor (region, key, value list, value). Not copyable: one
// object owns one document.
class VOLTRANE_API CIniParser {
public:
    CIniParser();
    virtual ~CIniParser();
    CIniParser(const CIniParser&) = delete;
    CIniParser& operator=(const CIniParser&) = delete;

    // 1 when the file was read and parsed whole, else 0 (with a message box).
    int SetIniFile(const char* path);
    // Rewrites the file of the last load. 0 when it cannot be written, or when the last
    // load failed part way (the document is incomplete and would truncate the file).
    int DumpIniFile();

    void FreeRegion();
    int LocateRegion(const char* section, const char* domain);
    // Selects key in the cursor region: 1 found, 0 made (an entry that is written only once
    // a value is stored into it).
    int operator<<=(const char* key);
    const char* ValOf(const char* key);
    ValItor& operator[](const char* key);
    KeyVals& operator[](int i);

    int ReadText(char* out, size_t size);
    template <size_t N>
    int operator>>(char (&out)[N]) { return ReadText(out, N); }
    int operator>>(int& out);
    int operator<<(const char* value);
    int operator<<(int value);

private:
    CIniParserImpl* impl_;
};
