// A stand-in for the trade and drawing-tool libraries: a loader that "loads" them, exports
// that record their calls, and switches for a missing library or export.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "libraryloader.h"

struct FakeLibraries {
    static FakeLibraries& Get();
    void Reset();

    bool tradeMissing = false;
    bool graphoroMissing = false;
    std::set<std::string> missingExports;
    int loads = 0;
    int frees = 0;
    std::vector<std::string> freed;  // library names in freeing order

    // What the trade exports answer and what they were asked.
    std::vector<std::string> calls;
    int link2ServerResult = 1;
    std::vector<std::string> link2ServerArgs;  // user, digest, host:port x5, certificate
    std::vector<std::string> symbolCodes;      // GetQuoteSymbolAttrib's codes
    std::string updateLink;
    std::vector<int> quoteLengths;             // UpdateQuote byte counts
    std::vector<std::string> quoteBytes;
    int accessCtrl = 0x1000;
};

const SLibraryLoader& FakeLoader();

// Message boxes of the context would wait for a user under Wine: tests keep them quiet.
void SilenceCoreBoxes();
