// The native build has no COM: the component is never there.
#include <cstdio>

#include "signing.h"

namespace trade {

std::unique_ptr<ICertComponent> CreateComCertComponent(int* result) {
    if (result) *result = CERT_NO_CLASS;
    return nullptr;
}

void ShowUiMessageBox(const std::string& text) { printf("%s\n", text.c_str()); }

}  // namespace trade
