// Turns a document back into the dialect, in file order but top-level entries and domain
// blocks first and each section's domain blocks after its keys.
#pragma once
#include <string>

class CIniDocument;

// False when something made through the cursor (a region or key name) could not be read
// back as written; out is then incomplete and must not be saved.
bool WriteIniDocument(const CIniDocument& doc, std::string& out);
