// What a CIniParser owns: the scanner, the document, the path and text of the last load.
#pragma once
#include <string>
#include <vector>

#include "ini_document.h"
#include "ini_lexer.h"

class CIniParserImpl {
public:
    // Parses text (len bytes; a zero byte ends it) into the document. 1 accepted.
    int LoadText(const char* text, size_t len);
    int LoadFile(const char* path);
    // The document as the dialect; false when it cannot be written faithfully.
    bool Render(std::string& out) const;
    int SaveFile();

    // Whether the document holds the whole of what was last loaded, so writing it back
    // loses nothing. A missing file counts as whole (saving creates it).
    bool IsWhole() const { return whole_; }

    CIniLexer lexer;
    CIniDocument doc;

private:
    std::string path_;
    std::vector<char> text_;
    size_t length_ = 0;
    bool whole_ = false;
};
