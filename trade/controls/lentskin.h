// The main program's skin registry as Trade reads it. The registry stays the main program's:
// records are looked up each time a colour is asked for, so a skin switch, which rewrites the
// records or the map, shows at the next repaint.
#pragma once
#include <cstdint>

#include "hostattributes.h"

class CSkinAttributeMap;

namespace trade {

class CLentSkinColours : public ISkinColours {
public:
    explicit CLentSkinColours(const CSkinAttributeMap* map = nullptr) : map_(map) {}
    void SetMap(const CSkinAttributeMap* map) { map_ = map; }
    const CSkinAttributeMap* Map() const { return map_; }
    bool GetColourFrom1(int attributeId, int n, uint32_t& argb) const override;

private:
    const CSkinAttributeMap* map_;
};

// Colour n of a skin attribute as Trade's windows paint it: from the lent skin, or the dark
// set's colour when no skin is lent or it lacks the record or the colour. Trade's controls and
// panels count a record's colours from 1; the warehouse, delivery and funds dialogs from 0
// (their colour 0 is the record's first): each call names its counting.
uint32_t HostColourFrom1(const CHostAttributes& host, int attributeId, int n);
inline uint32_t HostColourFrom0(const CHostAttributes& host, int attributeId, int n) {
    return n < 0 ? 0xFF000000u : HostColourFrom1(host, attributeId, n + 1);
}
inline uint32_t ListColourFrom1(const CHostAttributes& host, int n) { return HostColourFrom1(host, SKIN_ATTR_LIST, n); }
inline uint32_t ListColourFrom0(const CHostAttributes& host, int n) { return HostColourFrom0(host, SKIN_ATTR_LIST, n); }

}  // namespace trade
