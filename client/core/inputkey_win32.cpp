/*
 * Keeps usage counts as DWORD values under one registry key and finds the initials table among the
 * program's resources. Callers borrow both pointers and never free them: the store is a function
 * static, the table is resource memory.
 */
#include <windows.h>

#include "inputkey.h"

namespace {

const char kParentKey[] = "Software\\Harrowmere";
const char kKeyName[] = "KeyInput";

// HKEY_LOCAL_MACHINE, volatile, so the counts vanish at the next system start. Without
// administrator rights nothing is opened and nothing is saved.
class CRegistryUsageStore : public IKeyUsageStore {
public:
    // Values are appended to the caller's vector. One that is not a DWORD is still listed, with
    // isDword false.
    bool Read(std::vector<SValue>& values) override {
        HKEY key;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Harrowmere\\KeyInput", 0, KEY_READ, &key) != ERROR_SUCCESS)
            return false;
        for (DWORD i = 0;; ++i) {
            char name[256];
            // RegEnumValueA overwrites both lengths with what it found, so they must be set afresh
            // for each value.
            DWORD nameLen = sizeof name, type = 0, data = 0, dataLen = sizeof data;
            LONG r = RegEnumValueA(key, i, name, &nameLen, nullptr, &type, reinterpret_cast<BYTE*>(&data), &dataLen);
            if (r == ERROR_NO_MORE_ITEMS) break;
            if (r != ERROR_SUCCESS && r != ERROR_MORE_DATA) break;
            values.push_back({std::string(name, nameLen), r == ERROR_SUCCESS && type == REG_DWORD, data});
        }
        RegCloseKey(key);
        return true;
    }

    bool Replace(const std::vector<std::pair<std::string, uint32_t>>& values) override {
        HKEY parent;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, kParentKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &parent,
                            nullptr) != ERROR_SUCCESS)
            return false;
        // RegCreateKeyExA would open an existing key with its old values and ignore the volatile
        // option, so the key is deleted first. A missing key makes this call fail harmlessly.
        RegDeleteKeyA(parent, kKeyName);
        HKEY key;
        LONG r = RegCreateKeyExA(parent, kKeyName, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                                 nullptr);
        RegCloseKey(parent);
        if (r != ERROR_SUCCESS) return false;
        for (const auto& v : values) {
            DWORD data = v.second;
            RegSetValueExA(key, v.first.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data);
        }
        RegCloseKey(key);
        return true;
    }
};

}  // namespace

IKeyUsageStore* DefaultKeyUsageStore() {
    static CRegistryUsageStore store;
    return &store;
}

const uint8_t* DefaultInitialsTable() {
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(1011), "PY_DATA");
    // The table must have exactly 72 * 94 * 4 = 27,072 bytes; a shorter one would be read past its
    // end.
    if (!found || SizeofResource(nullptr, found) != CInputKey::kInitialsTableBytes) return nullptr;
    HGLOBAL loaded = LoadResource(nullptr, found);
    return loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
}
