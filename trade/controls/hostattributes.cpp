#include "hostattributes.h"

#include <mutex>

#include "lentskin.h"
#include "skinattribute.h"

namespace trade {

namespace {
std::mutex g_mutex;
CHostAttributes* g_instance = nullptr;
}  // namespace

CHostAttributes& CHostAttributes::Instance() {
    std::lock_guard<std::mutex> g(g_mutex);
    if (!g_instance) g_instance = new CHostAttributes();
    return *g_instance;
}

void CHostAttributes::DestroyInstance() {
    std::lock_guard<std::mutex> g(g_mutex);
    delete g_instance;
    g_instance = nullptr;
}

void CHostAttributes::SetSkin(const ISkinColours* skin) {
    skin_ = skin;
    uint32_t c;
    if (skin && skin->GetColourFrom1(SKIN_ATTR_LIST, 1, c)) background_ = c;
}

void CHostAttributes::SetSkinMap(const CSkinAttributeMap* map) {
    if (!lent_) lent_.reset(new CLentSkinColours(map));
    static_cast<CLentSkinColours*>(lent_.get())->SetMap(map);
    SetSkin(lent_.get());
    // The toolkit's controls built into this library (list, image button, scroll bar) paint
    // from the same registry.
    ::LendSkinRegistry(map);
}

}  // namespace trade
