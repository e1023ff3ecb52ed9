// Trade's INI reader and writer: the whole file is read once at construction into numbered
// sections and keys that keep the file's order (duplicates included), and written back whole
// in a normalised form. One thread at a time uses an object.
#pragma once
#include <cstddef>
#include <map>
#include <string>

struct SMyIniKey {
    int index = 0;  // 0 for the first accepted key line of its section
    std::string key;
    std::string value;
};

struct SMyIniSection {
    int index = 0;     // 0 for the first section header of the file, duplicates counted
    std::string name;  // the text between the brackets, exactly as written
    std::map<int, SMyIniKey> keys;
};

class CMyIniFile {
public:
    // Loads the file; IsLoaded() is 0 when it could not be opened for reading.
    explicit CMyIniFile(const std::string& path);
    // Loads bytes already in memory as if they were the file's content; Save writes to path.
    CMyIniFile(const std::string& path, const char* data, size_t size);

    // 0 and out = the first value of key in the first section named section that holds it;
    // -1 (out unchanged) when not loaded or not found. Names compare exactly.
    int GetString(const std::string& key, std::string& out, const std::string& section) const;
    // As GetString, with the value read as atoi reads it (0 for no digits).
    int GetInt(const std::string& key, int& out, const std::string& section) const;

    // Replaces existing values of key in the first section "DEFAULT" (appending an empty one
    // when there is none): n = -1 every occurrence, n >= 0 only the n-th. Keys are never
    // added. 0 when at least one value was replaced, else -1.
    int SetDefaultValue(const std::string& value, const std::string& key, int n);
    // The same on the section with that index.
    int SetValueAt(int sectionIndex, const std::string& key, const std::string& value, int n);
    // 0 when it appended an empty "DEFAULT" section, -1 when one exists or not loaded.
    int EnsureDefaultSection();

    // Rewrites the whole file in the normalised form, through a temporary file in the same
    // folder that then replaces it. 0 written; -1 not loaded or not writable, the file being
    // left as it was.
    int Save();
    // The exact bytes Save writes, with timeText standing in the header line.
    std::string BuildSaveText(const std::string& timeText) const;

    int IsLoaded() const { return m_loaded; }
    const std::string& GetPath() const { return m_path; }
    // Readers such as the text table walk the loaded sections directly, in index order.
    const std::map<int, SMyIniSection>& GetSections() const { return m_sections; }

private:
    std::string m_path;
    int m_loaded = 0;
    std::map<int, SMyIniSection> m_sections;
};
