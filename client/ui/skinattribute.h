// The skin registry: a process-wide map from attribute id to a record of 32-bit ARGB colours.
// Owner-drawn windows (ours and the trade library's, which is lent the map itself) read the
// records when they paint, so rewriting a record in place re-skins every window at its next
// repaint.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>

enum SKIN_ATTR_ID : unsigned {
    SKIN_ATTR_LIST = 1,
    SKIN_ATTR_GAP = 2,
    SKIN_ATTR_FRAMELINE = 3,
    SKIN_ATTR_FUND = 4,
    SKIN_ATTR_SCROLLBAR = 5,
    SKIN_ATTR_CAPTION = 6,
    SKIN_ATTR_INFOBOX = 7,
    SKIN_ATTR_BUTTON = 8,
    SKIN_ATTR_QUOTECARD = 9,
};

class CSkinAttribute {
public:
    // Virtual so that the registry may delete records through the base type safely.
    virtual ~CSkinAttribute() {}
    virtual void Noop() {}
    // Byte size as the trade library knows the record: a 4-byte table pointer and 4 bytes a colour.
    virtual int GetSize() const { return 4; }
    // A new record of the same class, colours unset.
    virtual CSkinAttribute* Create() const { return new CSkinAttribute; }
    // Copies the colours of a record of the same class; other classes are left alone.
    virtual void Assign(const CSkinAttribute& other) {}
    // Colour number n counted from 1; 0 outside the record.
    virtual uint32_t Color(int n) const { return 0; }
    virtual int ColorCount() const { return 0; }
};

template <int N, class Derived>
class CSkinAttributeColors : public CSkinAttribute {
public:
    static const int kColors = N;
    uint32_t colors[N] = {};

    int GetSize() const override { return 4 + 4 * N; }
    CSkinAttribute* Create() const override { return new Derived; }
    void Assign(const CSkinAttribute& other) override {
        if (const Derived* d = dynamic_cast<const Derived*>(&other))
            for (int i = 0; i < N; ++i) colors[i] = d->colors[i];
    }
    uint32_t Color(int n) const override { return n >= 1 && n <= N ? colors[n - 1] : 0; }
    void SetColor(int n, uint32_t argb) {
        if (n >= 1 && n <= N) colors[n - 1] = argb;
    }
    int ColorCount() const override { return N; }
};

class CSkinAttribute_List : public CSkinAttributeColors<23, CSkinAttribute_List> {};
class CSkinAttribute_Gap : public CSkinAttributeColors<5, CSkinAttribute_Gap> {};
class CSkinAttribute_FrameLine : public CSkinAttributeColors<3, CSkinAttribute_FrameLine> {};
class CSkinAttribute_Fund : public CSkinAttributeColors<6, CSkinAttribute_Fund> {};
class CSkinAttribute_ScrollBar : public CSkinAttributeColors<14, CSkinAttribute_ScrollBar> {};
class CSkinAttribute_General : public CSkinAttributeColors<15, CSkinAttribute_General> {};
class CSkinAttribute_QuoteCard : public CSkinAttributeColors<16, CSkinAttribute_QuoteCard> {};

class CSkinAttributeMap {
public:
    // Creates the empty registry on first use.
    static CSkinAttributeMap* Instance();
    // Frees the registry and its records; the next touch creates a new, empty one.
    static void Destroy();
    // True while a registry exists (never creates one).
    static bool Exists();

    void Clear();
    CSkinAttribute* Find(unsigned id) const;
    void Register(unsigned id, const CSkinAttribute& record);
    size_t Count() const { return m_records.size(); }

    ~CSkinAttributeMap() { Clear(); }

private:
    std::map<unsigned, CSkinAttribute*> m_records;
};

void RegisterSkinAttribute(unsigned id, const CSkinAttribute& record);
CSkinAttribute* FindSkinAttribute(const CSkinAttributeMap* map, unsigned id);
// The record under id in the registry this module's windows paint with (see LendSkinRegistry).
CSkinAttribute* GetSkinAttribute(unsigned id);

// Makes this module paint with a registry lent by the program that loaded it: the trade
// library's controls are the toolkit's own code, linked into the library with statics of their
// own, and must show the main program's skin. From the first call on, GetSkinAttribute,
// the colour readers and SkinBackgroundColor read only the lent registry (null: none lent yet, so the
// fallbacks) and never create an empty one of this module's own. The registry stays the
// lender's: it is never changed or freed here.
void LendSkinRegistry(const CSkinAttributeMap* map);

// The two ways colours are numbered: the colour sets and the toolkit's own controls count a
// record's colours from 1, the main window's panels and the chart window from 0 (colour 0 is
// the record's first). Each reader names its counting, so a call reads like the sentence that
// asks for the colour. Both give fallback when the id is not registered or n is outside the
// record.
uint32_t SkinColourFrom1(unsigned id, int n, uint32_t fallback = 0xFF000000);
uint32_t SkinColourFrom0(unsigned id, int n, uint32_t fallback = 0xFF000000);

// What a colour set changes outside the registry: the display object's background colour.
// The display object implements this; the toolkit's own default keeps the last value set.
class ISkinDisplay {
public:
    virtual ~ISkinDisplay() {}
    virtual void SetBackgroundColor(uint32_t argb) = 0;
};

enum SKIN_TYPE { SKIN_DARK = 0, SKIN_SILVER = 1, SKIN_SNOW = 2 };

void BuildDarkTheme(ISkinDisplay* display);
void BuildSilverTheme(ISkinDisplay* display);
void BuildSnowTheme(ISkinDisplay* display);

// The background colour of the last colour set built (the dark one before any); controls that
// fill with the display object's background read it here. In a module lent a registry: list
// colour 1 of the lent registry (the trade library's host background), else the dark one.
uint32_t SkinBackgroundColor();

// The trade library's SetSkinAttribute export, bound at run time; null until it is bound.
typedef void (*PFN_SetSkinAttribute)(CSkinAttributeMap* map);

// Builds the set of the skin type (1 silver, 2 snow, anything else dark) and lends the
// registry to the trade library when its export is bound.
void ApplySkinTheme(int skinType, ISkinDisplay* display, PFN_SetSkinAttribute setSkinAttribute);

// What choosing a skin from the pop-up menu sets off, supplied by the main window.
class ISkinSwitchHost {
public:
    virtual ~ISkinSwitchHost() {}
    virtual int CurrentSkinType() = 0;
    virtual void SaveSkinType(int type) = 0;
    virtual void ApplySkin(int type) = 0;           // ApplySkinTheme with the host's display
    virtual void NotifyMainWindow() = 0;            // command 30981 to the main window
    virtual void NotifyMainClientPage() = 0;        // WM_SKIN_CHANGED to the main client page
    virtual bool TradeLoggedIn() = 0;
    virtual void NotifyTradePanel(int panel) = 0;   // NotifyTrade(panel, 4534)
};

const unsigned WM_SKIN_CHANGED = 4534;
const unsigned SKIN_MAIN_WINDOW_COMMAND = 30981;

// True when the skin changed; choosing the current skin again does nothing at all.
bool SwitchSkin(ISkinSwitchHost& host, int chosenType);
