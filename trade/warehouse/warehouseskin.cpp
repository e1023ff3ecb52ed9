/*
 * Looks up the warehouse windows' colours in the host's skin, with a fallback for each when the
 * skin cannot supply one.
 */
#include "warehouseskin.h"

#include "hostattributes.h"

namespace trade {

namespace {
uint32_t ColourFrom0(int attribute, int n, uint32_t fallback) {
    const ISkinColours* skin = CHostAttributes::Instance().Skin();
    uint32_t argb = 0;
    // A missing skin, a negative n or a failed lookup all end at the fallback.
    if (skin && n >= 0 && skin->GetColourFrom1(attribute, n + 1, argb)) return argb;
    return fallback;
}
}  // namespace

uint32_t WarehouseListAccent() { return ColourFrom0(SKIN_ATTR_LIST, 10, 0); }

void WarehouseFrameColours(uint32_t& outer, uint32_t& inner) {
    const uint32_t bg = CHostAttributes::Instance().Background();
    outer = ColourFrom0(SKIN_ATTR_FRAMELINE, 1, bg);
    inner = ColourFrom0(SKIN_ATTR_FRAMELINE, 2, bg);
}

uint32_t WarehouseStaticText() { return ColourFrom0(SKIN_ATTR_INFOBOX, 7, 0xFF000000); }

}  // namespace trade
