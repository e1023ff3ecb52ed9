/*
 * Answers colour requests from the lent skin registry, with a built-in dark table behind it.
 * HostColourFrom1 asks the host's skin first, then searches the table, and ends with opaque black,
 * so a caller gets a paintable colour in each case.
 */
#include "lentskin.h"

#include "skinattribute.h"

namespace trade {

// False leaves argb untouched. Colours count from 1 to ColorCount inclusive, so n = 0 fails.
bool CLentSkinColours::GetColourFrom1(int attributeId, int n, uint32_t& argb) const {
    CSkinAttribute* record = FindSkinAttribute(map_, static_cast<unsigned>(attributeId));
    if (!record || n < 1 || n > record->ColorCount()) return false;
    argb = record->Color(n);
    return true;
}

namespace {

// The dark set, as far as Trade's windows read it, for windows painted before a skin is lent.
struct SDarkColour {
    int attribute;
    int n;
    uint32_t argb;
};
// Searched in order for a pair of attribute and number; a pair not listed here comes out as opaque
// black.
const SDarkColour kDark[] = {
    {SKIN_ATTR_LIST, 1, 0xFF1F2229},      {SKIN_ATTR_LIST, 2, 0xFF262626},      {SKIN_ATTR_LIST, 4, 0xFF585858},
    {SKIN_ATTR_LIST, 6, 0xFFFFFFFF},      {SKIN_ATTR_LIST, 8, 0xFFFFFFFF},      {SKIN_ATTR_LIST, 10, 0xFFFF0000},
    {SKIN_ATTR_LIST, 12, 0xFF2A2B2D},     {SKIN_ATTR_LIST, 14, 0xFF3E3F41},     {SKIN_ATTR_LIST, 16, 0xFFFFFFFF},
    {SKIN_ATTR_LIST, 18, 0xFFFFFFFF},     {SKIN_ATTR_LIST, 20, 0xFF212121},     {SKIN_ATTR_FRAMELINE, 2, 0xFF373737},
    {SKIN_ATTR_FRAMELINE, 3, 0xFF090909}, {SKIN_ATTR_FUND, 3, 0xFFFF1414},      {SKIN_ATTR_FUND, 4, 0xFF14FF14},
    {SKIN_ATTR_FUND, 5, 0xFFFFFFFF},      {SKIN_ATTR_SCROLLBAR, 1, 0xFF1F2229}, {SKIN_ATTR_SCROLLBAR, 2, 0xFF373737},
    {SKIN_ATTR_SCROLLBAR, 3, 0xFF090909}, {SKIN_ATTR_SCROLLBAR, 4, 0xFF2A2B34}, {SKIN_ATTR_SCROLLBAR, 8, 0xC7BCBCBC},
    {SKIN_ATTR_SCROLLBAR, 9, 0xFF2A2B2D}, {SKIN_ATTR_SCROLLBAR, 13, 0xFF090909}, {SKIN_ATTR_SCROLLBAR, 14, 0xFF373737},
    {SKIN_ATTR_INFOBOX, 1, 0xFF1F2229},   {SKIN_ATTR_INFOBOX, 4, 0xFF1F2229},   {SKIN_ATTR_INFOBOX, 5, 0xFF2A2B2D},
    {SKIN_ATTR_INFOBOX, 6, 0xFF3E3F41},   {SKIN_ATTR_INFOBOX, 8, 0xFFFFFFFF},   {SKIN_ATTR_INFOBOX, 9, 0xFFFFFFFF},
    {SKIN_ATTR_INFOBOX, 10, 0xFFFFFFFF},
};

}  // namespace

uint32_t HostColourFrom1(const CHostAttributes& host, int attributeId, int n) {
    uint32_t c;
    if (host.Skin() && host.Skin()->GetColourFrom1(attributeId, n, c)) return c;
    // With no skin lent, list colour 1 comes from the table as 0xFF1F2229, while list colour 3 is
    // not in it and gives 0xFF000000.
    for (const SDarkColour& d : kDark)
        if (d.attribute == attributeId && d.n == n) return d.argb;
    return 0xFF000000u;
}

}  // namespace trade
