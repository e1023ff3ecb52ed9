/*
 * Keeps this module's skin registry and background colour, fills them from built-in colour tables,
 * and answers colour reads during painting. A build goes from ApplySkinTheme through a theme
 * function to BuildSet, which copies table rows into temporary records and registers them. Reads
 * go from a colour reader through GetSkinAttribute to either the module's own map or a lent one,
 * chosen by file-level state. A build writes to the module's own map even while reads are served
 * from a lent one. SwitchSkin sits above this and drives the host through saving, applying and
 * notifying.
 */
#include "skinattribute.h"

namespace {

// Owned here: created by Instance and freed by Destroy. Pointers to the map or its records,
// including a map lent to another module, are valid only until Destroy.
CSkinAttributeMap* g_skinMap = nullptr;
uint32_t g_background = 0xFF1F2229;
// Kept apart from g_lent because a null lent map still means lending: reads then give their
// fallbacks instead of turning to this module's own registry.
bool g_lending = false;
const CSkinAttributeMap* g_lent = nullptr;

}  // namespace

CSkinAttributeMap* CSkinAttributeMap::Instance() {
    if (!g_skinMap) g_skinMap = new CSkinAttributeMap;
    return g_skinMap;
}

void CSkinAttributeMap::Destroy() {
    if (!g_skinMap) return;
    g_skinMap->Clear();
    delete g_skinMap;
    g_skinMap = nullptr;
}

bool CSkinAttributeMap::Exists() { return g_skinMap != nullptr; }

// The map holds raw owning pointers, so the records are deleted before the entries go. Emptying
// the map also lets Destroy call this and then run the destructor, which calls it again, without
// deleting a record twice.
void CSkinAttributeMap::Clear() {
    for (auto& e : m_records) delete e.second;
    m_records.clear();
}

// The record returned stays the map's property; an unknown id gives null and adds no entry.
CSkinAttribute* CSkinAttributeMap::Find(unsigned id) const {
    auto it = m_records.find(id);
    return it == m_records.end() ? nullptr : it->second;
}

// The registry keeps its own copy, so the caller's record may be a local. An id already registered
// keeps its object and therefore its class: Assign ignores a colour record of another class, and
// the old colours then stay.
void CSkinAttributeMap::Register(unsigned id, const CSkinAttribute& record) {
    auto it = m_records.find(id);
    if (it != m_records.end() && it->second) {
        // Rewritten in place: pointers handed out earlier see the new colours.
        it->second->Assign(record);
        return;
    }
    // The virtual call makes an object of the record's real class with its colours still zero, so
    // Assign has to follow before the clone is stored.
    CSkinAttribute* clone = record.Create();
    clone->Assign(record);
    m_records[id] = clone;
}

void RegisterSkinAttribute(unsigned id, const CSkinAttribute& record) { CSkinAttributeMap::Instance()->Register(id, record); }

CSkinAttribute* FindSkinAttribute(const CSkinAttributeMap* map, unsigned id) { return map ? map->Find(id) : nullptr; }

// Without lending, a read creates an empty registry if there is none, so callers must expect null
// until a theme has been built.
CSkinAttribute* GetSkinAttribute(unsigned id) {
    if (g_lending) return FindSkinAttribute(g_lent, id);
    return CSkinAttributeMap::Instance()->Find(id);
}

void LendSkinRegistry(const CSkinAttributeMap* map) {
    g_lending = true;
    g_lent = map;
}

// The range is checked here because Color gives 0 outside the record, which would hide the
// fallback. For the 23-colour list, n = 23 reads the last entry and 24 gives fallback. A stored 0,
// such as scroll bar colour 5, is returned as 0 and not replaced.
uint32_t SkinColourFrom1(unsigned id, int n, uint32_t fallback) {
    CSkinAttribute* a = GetSkinAttribute(id);
    if (!a || n < 1 || n > a->ColorCount()) return fallback;
    return a->Color(n);
}

// Shifts to the record's own numbering from 1: for the list, 0 reads Color(1), 22 reads Color(23),
// and 23 gives fallback.
uint32_t SkinColourFrom0(unsigned id, int n, uint32_t fallback) {
    CSkinAttribute* a = GetSkinAttribute(id);
    if (!a || n < 0 || n >= a->ColorCount()) return fallback;
    return a->Color(n + 1);
}

// While lending, g_background is only the fallback; it holds the dark value unless a theme was
// built in this module too.
uint32_t SkinBackgroundColor() {
    if (g_lending) return SkinColourFrom1(SKIN_ATTR_LIST, 1, g_background);
    return g_background;
}

namespace {

// Row numbers of the colour tables below, whose rows must keep this order.
enum { DARK, SILVER, SNOW };

// Each row is one set, and column i holds colour i + 1 of the record: kList[SILVER][1],
// 0xFF43577B, is what SkinColourFrom1 gives for n = 2.
const uint32_t kList[3][23] = {
    {0xFF1F2229, 0xFF262626, 0xFF424242, 0xFF585858, 0xFF808080, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
     0xFF808080, 0xFFFF0000, 0xFFFFFFFF, 0xFF2A2B2D, 0xFF2A2B2D, 0xFF3E3F41, 0xFF7D7D7D, 0xFFFFFFFF,
     0xFFFFFFFF, 0xFFFFFFFF, 0xFF969696, 0xFF212121, 0xFF090909, 0xFF373737, 0xFFFFFFFF},
    {0xFFEBEBEB, 0xFF43577B, 0xFFEBEBEB, 0xFFFFFFFF, 0xFF808080, 0xFFFFFFFF, 0xFF506476, 0xFF506476,
     0xFF506476, 0xFFFF0000, 0xFF506476, 0xFFEBEBEB, 0xFFC8C8C8, 0xFFC8C8C8, 0xFF7D7D7D, 0xFF506476,
     0xFF506476, 0xFF506476, 0xFF969696, 0xFFC8C8C8, 0xFF161616, 0xFF000000, 0xFF506476},
    {0xFFFFFFFF, 0xFF083552, 0xFF083552, 0xFF083552, 0xFF083552, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
     0xFF083552, 0xFFFF0000, 0xFF083552, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFE6E6E6, 0xFF7D7D7D, 0xFF083552,
     0xFF083552, 0xFF083552, 0xFF969696, 0xFFC8C8C8, 0xFF083552, 0xFF083552, 0xFF083552},
};
// The top byte is alpha, so entries starting with 0x78 or 0xD2 are translucent: 0x78 is 120 of
// 255, a little under half.
const uint32_t kGap[3][5] = {
    {0xFF1F2229, 0xFF1F2229, 0xFF1F2229, 0xFF0000FF, 0xFF585858},
    {0xFFFFFFFF, 0x78122439, 0x78304261, 0xD20000FF, 0xFF585858},
    {0xFF00213E, 0x78FFFFFF, 0x78FFFFFF, 0xD2083552, 0xFF083552},
};
const uint32_t kFrameLine[3][3] = {
    {0xFF1F2229, 0xFF373737, 0xFF090909},
    {0xFFFFFFFF, 0xFF424242, 0xFFFFFFFF},
    {0xFF083552, 0xFF083552, 0xFF083552},
};
const uint32_t kFund[3][6] = {
    {0xFF151515, 0xFF151515, 0xFFFF1414, 0xFF14FF14, 0xFFFFFFFF, 0xFFFFFFFF},
    {0xFFEBEBEB, 0xFFEBEBEB, 0xFFFF1414, 0xFF14FF14, 0xFF506476, 0xFF506476},
    {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFF1414, 0xFF14FF14, 0xFF083552, 0xFFFFFFFF},
};
// Colours 5-7 and 10-12 are reserved: no set gives them a value.
const uint32_t kScrollBar[3][14] = {
    {0xFF1F2229, 0xFF373737, 0xFF090909, 0xFF2A2B34, 0, 0, 0, 0xC7BCBCBC, 0xFF2A2B2D, 0, 0, 0, 0xFF090909, 0xFF373737},
    {0xFFEBEBEB, 0xFFFFFFFF, 0xFFBCBCBC, 0xFFC8C8C8, 0, 0, 0, 0xC7000000, 0xFFC8C8C8, 0, 0, 0, 0xFFBCBCBC, 0xFF979797},
    {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0, 0, 0, 0xC7000000, 0xFFFFFFFF, 0, 0, 0, 0xFFFFFFFF, 0xFF083552},
};
// A single row, since BuildSet registers the same caption colours for all three sets.
const uint32_t kCaption[15] = {0xFF480001, 0xFF646464, 0xFF000000, 0xFF480001, 0xFFF65757, 0xFF9B0505, 0xFF7D7D7D, 0xFFFFFFFF,
                               0xFFFFFFFF, 0xFFFFFFFF, 0xFF969696, 0xFFFFFFFF, 0xFF1F2229, 0xFF646464, 0xFF000000};
const uint32_t kInfoBox[3][15] = {
    {0xFF1F2229, 0xFF646464, 0xFF000000, 0xFF1F2229, 0xFF2A2B2D, 0xFF3E3F41, 0xFF7D7D7D, 0xFFFFFFFF, 0xFFFFFFFF,
     0xFFFFFFFF, 0xFF969696, 0xFFFFFFFF, 0xFF1F2229, 0xFF646464, 0xFF000000},
    {0xFFEBEBEB, 0xFF646464, 0xFF000000, 0xFFEBEBEB, 0xFFC8C8C8, 0xFFBCBCBC, 0xFF7D7D7D, 0xFF506476, 0xFF5064FF,
     0xFF506476, 0xFF969696, 0xFFFFFFFF, 0xFF1F2229, 0xFF646464, 0xFF000000},
    {0xFFFFFFFF, 0xFF646464, 0xFF000000, 0xFFFFFFFF, 0xFF969696, 0xFF083552, 0xFF7D7D7D, 0xFF083552, 0xFFC8C8C8,
     0xFFFFFFFF, 0xFF969696, 0xFFFFFFFF, 0xFF1F2229, 0xFF646464, 0xFF000000},
};
const uint32_t kButton[3][15] = {
    {0xFF151515, 0xFF424242, 0xFF000000, 0xFF151515, 0xFF2A2B2D, 0xFF3E3F41, 0xFF7D7D7D, 0xFFFFFFFF, 0xFFFFFFFF,
     0xFF151927, 0xFF969696, 0xFFFFFFFF, 0xFF1F2229, 0xFF646464, 0xFF000000},
    {0xFFEBEBEB, 0xFF6F6F6F, 0xFF000000, 0xFFEBEBEB, 0xFF2A2B2D, 0xFF3E3F41, 0xFF7D7D7D, 0xFF000000, 0xFFFFFFFF,
     0xFF151927, 0xFF969696, 0xFFFFFFFF, 0xFF1F2229, 0xFF161616, 0xFFFFFFFF},
    {0xFFFFFFFF, 0xFF6F6F6F, 0xFF000000, 0xFFFFFFFF, 0xFF083552, 0xFF083552, 0xFF7D7D7D, 0xFF000000, 0xFFFFFFFF,
     0xFFFFFFFF, 0xFF969696, 0xFFFFFFFF, 0xFF1F2229, 0xFF161616, 0xFFFFFFFF},
};
const uint32_t kQuoteCardDark[16] = {0xFF42454A, 0xFF6F6F6F, 0xFF090909, 0xFFFFFF40, 0xFFFFFFFF, 0xFFA1C1FF,
                                     0xFFFFFFFF, 0xFFFF8181, 0xFF949494, 0xFFDEDEDE, 0xFF42454A, 0xFF595B5E,
                                     0xFFFFFFFF, 0xFFFF605E, 0xFFFFFFFF, 0xFFFF605E};
const uint32_t kQuoteCardSnow[16] = {0xFF083552, 0xFF2D607D, 0xFF090909, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF4FBFCD,
                                     0xFFFFFFFF, 0xFFE61F18, 0xFF949494, 0xFFDEDEDE, 0xFF083552, 0xFF595B5E,
                                     0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
const uint32_t kBackground[3] = {0xFF1F2229, 0xFFEBEBEB, 0xFFFFFFFF};

// N is deduced from the row's type, so a table of the wrong width is caught at compile time. A row
// with too few initialisers still passes, its tail being 0. The local record only carries the
// values to Register, which copies them.
template <class R, int N>
void Put(unsigned id, const uint32_t (&values)[N]) {
    static_assert(N == R::kColors, "a colour set row must fill the whole record");
    R r;
    for (int i = 0; i < N; ++i) r.colors[i] = values[i];
    RegisterSkinAttribute(id, r);
}

// Each set writes the same nine ids, so nothing of the previous set remains in those records. The
// background goes both to g_background and to the display, if one is given, from the same entry so
// that the two agree.
void BuildSet(int set, ISkinDisplay* display) {
    Put<CSkinAttribute_List>(SKIN_ATTR_LIST, kList[set]);
    Put<CSkinAttribute_Gap>(SKIN_ATTR_GAP, kGap[set]);
    Put<CSkinAttribute_FrameLine>(SKIN_ATTR_FRAMELINE, kFrameLine[set]);
    Put<CSkinAttribute_Fund>(SKIN_ATTR_FUND, kFund[set]);
    Put<CSkinAttribute_ScrollBar>(SKIN_ATTR_SCROLLBAR, kScrollBar[set]);
    Put<CSkinAttribute_General>(SKIN_ATTR_CAPTION, kCaption);
    Put<CSkinAttribute_General>(SKIN_ATTR_INFOBOX, kInfoBox[set]);
    Put<CSkinAttribute_General>(SKIN_ATTR_BUTTON, kButton[set]);
    // Silver has no quote card table of its own and takes the dark one.
    Put<CSkinAttribute_QuoteCard>(SKIN_ATTR_QUOTECARD, set == SNOW ? kQuoteCardSnow : kQuoteCardDark);
    g_background = kBackground[set];
    if (display) display->SetBackgroundColor(kBackground[set]);
}

}  // namespace

void BuildDarkTheme(ISkinDisplay* display) { BuildSet(DARK, display); }
void BuildSilverTheme(ISkinDisplay* display) { BuildSet(SILVER, display); }
void BuildSnowTheme(ISkinDisplay* display) { BuildSet(SNOW, display); }

// The registry is handed over after the build, so the library receives it filled. Later builds
// rewrite the same map, so its address stays the same until Destroy.
void ApplySkinTheme(int skinType, ISkinDisplay* display, PFN_SetSkinAttribute setSkinAttribute) {
    if (skinType == SKIN_SILVER)
        BuildSilverTheme(display);
    else if (skinType == SKIN_SNOW)
        BuildSnowTheme(display);
    else
        BuildDarkTheme(display);
    if (setSkinAttribute) setSkinAttribute(CSkinAttributeMap::Instance());
}

// The new type is saved and applied before anyone is notified, so windows that repaint on the
// notice find the new colours. Trade panels 0 to 3 come last, and only while logged in.
bool SwitchSkin(ISkinSwitchHost& host, int chosenType) {
    if (chosenType == host.CurrentSkinType()) return false;
    host.SaveSkinType(chosenType);
    host.ApplySkin(chosenType);
    host.NotifyMainWindow();
    host.NotifyMainClientPage();
    if (host.TradeLoggedIn())
        for (int panel = 0; panel < 4; ++panel) host.NotifyTradePanel(panel);
    return true;
}
