// The main program's skin registry, lent to Trade by SetSkinAttribute, as the host attributes
// read it: colour n of a record, when the record has that many.
#pragma once
#include "hostattributes.h"
#include "skinattribute.h"

class CHostSkinColours : public trade::ISkinColours {
public:
    void SetMap(const CSkinAttributeMap* map) { m_map = map; }
    const CSkinAttributeMap* Map() const { return m_map; }
    bool GetColour(int attributeId, int n, uint32_t& argb) const override {
        const CSkinAttribute* a = m_map ? m_map->Find(static_cast<unsigned>(attributeId)) : nullptr;
        if (!a || n < 1 || n > a->ColorCount()) return false;
        argb = a->Color(n);
        return true;
    }

private:
    const CSkinAttributeMap* m_map = nullptr;
};
