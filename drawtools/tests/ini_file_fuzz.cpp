// Any bytes as a settings file: looking the keys up stays inside the lines and finds only
// lines that hold the key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CIniFile ini;
  ini.SetText(std::string(reinterpret_cast<const char*>(data), size));
  const char* keys[] = {"LINECOLOR", "LINECHOOSED", "LINETYPE", "LINEWIDTH"};
  for (const char* k : keys) {
    const int n = ini.FindKey("ORVESSA", k);
    if (n == 0 || n < -2 || n > static_cast<int>(ini.Lines().size())) std::abort();
    if (n >= 1 && ini.Lines()[static_cast<size_t>(n - 1)].find(std::string(k) + "=") == std::string::npos) std::abort();
  }
  return 0;
}
