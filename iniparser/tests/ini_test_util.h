// Helpers shared by the tests of the INI parser's internals.
#pragma once
#include <string>
#include <vector>

#include "ini_document.h"
#include "ini_parser_impl.h"
#include "ini_report.h"

// Takes every message box and debug line while it lives.
class ReportCapture {
public:
    ReportCapture();
    ~ReportCapture();
    std::vector<std::string> boxes;   // "caption|text"
    std::vector<std::string> lines;
};

// The tokens of text scanned from a line start, as "W:a = EOL C:;x\r\n" (W word, S string,
// C comment, D domain, EOL, << >> and the single characters).
std::string Tokens(const std::string& text);

// A compact picture of the tree: entries as k=(a,{b,c}) or #"text", sections as [S](...),
// domain blocks as D<<name>>(...); made keys as k?=(...).
std::string Tree(const CIniDocument& doc);

// Loads text; returns the parse result.
int Load(CIniParserImpl& p, const std::string& text);
std::string Render(const CIniParserImpl& p);

std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
