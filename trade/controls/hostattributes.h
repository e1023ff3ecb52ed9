// What the main program lends Trade for its windows: its skin colours and the spot chart's
// quote channel, with the background colour derived from the skin and the lock that the
// account risk computation runs under.
#pragma once
#include <cstdint>
#include <memory>

#include "sessionlocks.h"

class CSkinAttributeMap;

namespace trade {

// The main program's skin registry as Trade reads it: colour n, counted from 1, of attribute id.
class ISkinColours {
public:
    virtual ~ISkinColours() = default;
    virtual bool GetColourFrom1(int attributeId, int n, uint32_t& argb) const = 0;
};

enum SKIN_ATTR_ID { SKIN_ATTR_LIST = 1, SKIN_ATTR_FRAMELINE = 3, SKIN_ATTR_FUND = 4, SKIN_ATTR_SCROLLBAR = 5,
                    SKIN_ATTR_INFOBOX = 7 };

class CHostAttributes {
public:
    static CHostAttributes& Instance();
    // Run by the library's exit.
    static void DestroyInstance();

    // Keeps the registry (never freed here); the background becomes list colour 1 when the
    // registry has it, else it stays as it was.
    void SetSkin(const ISkinColours* skin);
    // The main program's own registry, lent by SetSkinAttribute: read through an adapter that
    // looks the records up at paint time. The toolkit's controls in this module read it too.
    void SetSkinMap(const CSkinAttributeMap* map);
    const ISkinColours* Skin() const { return skin_; }
    uint32_t Background() const { return background_; }
    void SetQuoteChannel(void* channel) { quoteChannel_ = channel; }
    void* QuoteChannel() const { return quoteChannel_; }
    CSessionLock& Lock() { return lock_; }

private:
    uint32_t background_ = 0xFFFFFFFFu;  // opaque white until a skin is set
    const ISkinColours* skin_ = nullptr;
    std::unique_ptr<ISkinColours> lent_;
    void* quoteChannel_ = nullptr;
    CSessionLock lock_;
};

}  // namespace trade
