/*
 * Builds the colour and font tables of a scheme from built-in defaults and lays the entries of the
 * scheme's .CLR file over them. LoadCurrentScheme reads the scheme list and the saved index, finds
 * the entry with that index and passes its file stem to LoadScheme, which fills both tables, gives
 * two font descriptions to the sink and saves a changed index. Lookups go by item id and find
 * nothing until a scheme is loaded. The font handles belong to m_fonts, so each reload ends the
 * life of those handed out before.
 */
#include "colorscheme.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "inifile.h"
#include "programfolder.h"

namespace {

// The id is the item's key in the file's [COLOR] section, not its position: the ids have gaps, and
// 49 to 51 stand after 53.
struct DefaultColor {
    int id;
    const char* name;
    // COLORREF order is 0x00BBGGRR: 0x0041E6 is red 230, green 65, blue 0.
    COLORREF colour;
};

// In list order.
const DefaultColor kDefaultColors[] = {
    {1, "背景色", 0x000000},        {2, "阳线及上涨色", 0x0041E6},   {3, "平线及平字色", 0xC0C0C0},
    {4, "下跌色", 0xFFFF5A},        {5, "坐标刻度色", 0xA8A8A8},     {6, "坐标轴色", 0x6C5800},
    {7, "指标1颜色", 0xFFFFFF},     {8, "指标2颜色", 0x50F8FF},      {9, "指标3颜色", 0xFF54FF},
    {10, "指标4颜色", 0xFF5454},    {11, "指标5颜色", 0xA8A8A8},     {12, "指标6颜色", 0x00A8A8},
    {13, "指标7颜色", 0xFF8080},    {19, "成交量色", 0x00C0C0},      {20, "大标题色", 0xF4E202},
    {21, "资讯文本色", 0xC0C0C0},   {22, "图框线色", 0x6C5800},      {23, "高亮背景色", 0x800000},
    {24, "阴线色", 0xFFFF5A},       {25, "固定行/列文本色", 0xC0C0C0}, {26, "产品代码颜色", 0xE8E8E8},
    {27, "其它颜色", 0x00C080},     {28, "固定列排序箭头色", 0x0000FF}, {29, "选中行/列色", 0x6A240A},
    {30, "报价板价格底色", 0xFFFFFF}, {31, "报价板选择色", 0x0000FF},  {32, "报价板背景色", 0x7E8892},
    {33, "报价板文字色", 0x000000}, {36, "系统时间色", 0xFFFFFF},    {37, "状态栏文本色", 0x54FFFF},
    {38, "技术分析标题标题色", 0x54FFFF}, {39, "现手色", 0x00FFFF},   {40, "备选色", 0xC0C0C0},
    {41, "买量色", 0x0000FF},       {42, "卖量色", 0x00FF00},        {43, "资讯背景色", 0x0A0A0A},
    {44, "行情变化色", 0xFF0000},   {45, "可交易商品底色", 0xFFFF00}, {46, "不可交易商品底色", 0xEEEEAF},
    {47, "画线颜色", 0x00FFFF},     {48, "趋势跟踪线颜色", 0x00FFFF}, {52, "未来价格虚线色", 0x808000},
    {53, "未来价格实线色", 0x0000FF}, {49, "趋势进场色", 0x0000FF},   {50, "趋势观察色", 0x00FFFF},
    {51, "趋势离场色", 0xFF0000},   {54, "趋势提示信息表格", 0xC0C0C0},
};
static_assert(sizeof kDefaultColors / sizeof kDefaultColors[0] == 47, "47 colour items");

struct DefaultFont {
    int id;
    const char* name;
    int size;
    int style;
    const char* face;
};

const DefaultFont kDefaultFonts[] = {
    {1, "列表字体", 14, 1, "System"},   {2, "图形字体", 14, 1, "Tohoma"},
    {3, "资讯字体", 15, 0, "System"},   {4, "标题字体", 22, 1, "System"},
    {6, "涨跌比例字体", 10, 1, "System"}, {5, "状态栏字体", 14, 1, "System"},
    {8, "报价板大字体", 16, 1, "System"}, {9, "报价板字体", 6, 1, "System"},
    {10, "分析抬头字体", 14, 0, "System"}, {11, "对话框字体", 16, 0, "System"},
};
static_assert(sizeof kDefaultFonts / sizeof kDefaultFonts[0] == 10, "10 font items");

CColorScheme* g_instance = nullptr;
CColorScheme::InterfaceFontSink g_sink = nullptr;

// Copies at most maxBytes bytes of src into dst and terminates it, never splitting a GBK
// double-byte character (dst holds at least maxBytes + 1 bytes).
void CopyCut(char* dst, LPCTSTR src, size_t maxBytes) {
    size_t n = 0;
    // Unsigned, because with a signed char the lead-byte test from 0x81 up would never match.
    const unsigned char* s = reinterpret_cast<const unsigned char*>(src ? src : "");
    while (s[n] && n < maxBytes) {
        // A lead byte directly before the terminator counts as one byte, so the scan cannot step
        // over the end.
        size_t len = (s[n] >= 0x81 && s[n] <= 0xFE && s[n + 1]) ? 2 : 1;
        // With maxBytes 19 and ten double-byte characters the copy stops at 18 bytes.
        if (n + len > maxBytes) break;
        n += len;
    }
    std::memcpy(dst, s, n);
    dst[n] = 0;
}

long long ToNumber(LPCTSTR text) { return std::strtoll(text, nullptr, 10); }

// Clamps to the int range; text without leading digits gives 0.
int ToInt(LPCTSTR text) {
    long long v = ToNumber(text);
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

CString Key(int id) {
    CString k;
    k.Format("%d", id);
    return k;
}

}  // namespace

// An empty or null face replaces size and style too, whatever the caller passed.
LOGFONTA BuildSchemeLogFont(int size, LPCTSTR face, int style) {
    if (!face || !*face) {
        face = "System";
        size = 16;
        style = 0;
    }
    LOGFONTA lf;
    std::memset(&lf, 0, sizeof lf);
    // A negative height asks GDI for character height rather than cell height: size 14 becomes
    // -14.
    lf.lfHeight = -size;
    // The style bits combine: 5 is bold and underlined, not italic.
    lf.lfWeight = (style & 1) ? 700 : 400;
    lf.lfItalic = (style & 2) ? 1 : 0;
    lf.lfUnderline = (style & 4) ? 1 : 0;
    lf.lfCharSet = 1;  // DEFAULT_CHARSET
    lf.lfOutPrecision = 2;
    CopyCut(lf.lfFaceName, face, sizeof lf.lfFaceName - 1);
    return lf;
}

// Creates the object but loads nothing; LoadCurrentScheme must run before colours or fonts can be
// found.
CColorScheme* CColorScheme::Instance() {
    if (!g_instance) g_instance = new CColorScheme(GetCoreProgramFolder());
    return g_instance;
}

void CColorScheme::DestroyInstance() {
    delete g_instance;
    g_instance = nullptr;
}

// The sink is kept outside the instance, so it outlasts DestroyInstance.
void CColorScheme::SetInterfaceFontSink(InterfaceFontSink sink) { g_sink = sink; }

CColorScheme::CColorScheme(LPCTSTR programFolder)
    : CurrentIndex(0), m_interfaceFolder(CString(programFolder) + "INTERFACE\\") {}

CColorScheme::~CColorScheme() { FreeFonts(); }

// Both tables are emptied first, so a saved index that matches no entry leaves none of the old
// scheme behind.
int CColorScheme::LoadCurrentScheme() {
    m_colors.clear();
    FreeFonts();
    LoadSchemeList();
    for (const SSchemeEntry& e : m_schemes) {
        if (e.index == CurrentIndex) {
            CString stem(e.file);
            // The index equals CurrentIndex here, so LoadScheme saves nothing and its result is
            // always 0.
            LoadScheme(CurrentIndex, stem);
            return 1;
        }
    }
    return 0;
}

// An entry's index is its key number, not its place in the vector, since missing keys and values
// without a comma are skipped. "2=Night,dark" gives index 2, name "Night" and file "dark".
void CColorScheme::LoadSchemeList() {
    CIniFile ini;
    if (!ini.Open(m_interfaceFolder + "colorscheme.ini")) return;
    int count = ini.CountSectionLines("SCHEME");
    for (int i = 0; i < count; ++i) {
        CString value;
        if (!ini.GetString("SCHEME", Key(i), value)) continue;
        int comma = value.Find(',');
        if (comma < 0) continue;
        SSchemeEntry e;
        std::memset(&e, 0, sizeof e);
        e.index = i;
        CopyCut(e.name, value.Left(comma), 19);
        CopyCut(e.file, value.Mid(comma + 1), 19);
        m_schemes.push_back(e);
    }
    // Must be read before LoadCurrentScheme searches the list, which compares each entry with this
    // value.
    ini.GetInt("CURRENT", "CURRENT", CurrentIndex);
}

// CurrentIndex changes even when the ini file cannot be opened or written; the result then is 0.
int CColorScheme::LoadScheme(int index, LPCTSTR fileStem) {
    CString stem(fileStem);
    LoadColors(stem);
    LoadFonts(stem);
    int previous = CurrentIndex;
    CurrentIndex = index;

    CIniFile ini;
    if (!ini.Open(m_interfaceFolder + "colorscheme.ini")) return 0;
    LOGFONTA block[2];
    std::memset(block, 0, sizeof block);
    // Needs the fonts loaded above: the lookup reads the m_fonts that LoadFonts has just rebuilt.
    if (const SFontItem* f = FindFontItem(2)) block[0] = DescribeSchemeFont(*f);
    if (const SFontItem* f = FindFontItem(11)) block[1] = DescribeSchemeFont(*f);
    // Each LOGFONTA is 60 bytes: five 4-byte fields, eight single bytes and a 32-byte face.
    static_assert(sizeof block == 120, "two LOGFONTA descriptions");
    // The block lives on the stack, so the sink must copy whatever it wants to keep.
    if (g_sink) g_sink(block);

    if (index == previous) return 0;
    return ini.SetInt("CURRENT", "CURRENT", index) ? 1 : 0;
}

// Walks the default items rather than the file, so ids unknown to the table are ignored and a
// missing file or key leaves the default.
void CColorScheme::LoadColors(LPCTSTR fileStem) {
    std::vector<SColorItem> items;
    for (const DefaultColor& d : kDefaultColors) {
        SColorItem item;
        std::memset(&item, 0, sizeof item);
        CopyCut(item.name, d.name, sizeof item.name - 1);
        item.id = d.id;
        item.colour = d.colour;
        items.push_back(item);
    }
    CIniFile ini;
    if (ini.Open(m_interfaceFolder + fileStem + ".CLR")) {
        for (SColorItem& item : items) {
            CString value;
            if (!ini.GetString("COLOR", Key(item.id), value)) continue;
            int comma = value.Find(',');
            // The number is decimal: "16777215,Line" gives 0xFFFFFF and the name "Line". ToInt
            // would not do here, as it clamps values above INT_MAX.
            item.colour = static_cast<COLORREF>(static_cast<unsigned long long>(ToNumber(comma < 0 ? value : value.Left(comma))));
            if (comma >= 0) CopyCut(item.name, value.Mid(comma + 1), 24);
        }
        CString picture;
        if (ini.GetString("PIC", "PRICEBOARDPIC", picture)) m_priceBoardPicture = picture;
    }
    m_colors = items;
}

void CColorScheme::LoadFonts(LPCTSTR fileStem) {
    std::vector<SFontItem> items;
    for (const DefaultFont& d : kDefaultFonts) {
        SFontItem item;
        std::memset(&item, 0, sizeof item);
        CopyCut(item.name, d.name, sizeof item.name - 1);
        item.id = d.id;
        item.size = d.size;
        item.style = d.style;
        CopyCut(item.face, d.face, sizeof item.face - 1);
        items.push_back(item);
    }
    CIniFile ini;
    if (ini.Open(m_interfaceFolder + fileStem + ".CLR")) {
        for (SFontItem& item : items) {
            CString value;
            if (!ini.GetString("FONT", Key(item.id), value)) continue;
            // size,style,face,name: split at the first three commas; a missing part is
            // 0 (style), empty (face) or the default (name).
            CString part[4];
            int parts = 0;
            int start = 0;
            // Stops after three commas, so a name may itself contain commas. "14,1,System,Title"
            // gives four parts; "14" alone gives one.
            while (parts < 3) {
                int comma = value.Find(',', start);
                if (comma < 0) break;
                part[parts++] = value.Mid(start, comma - start);
                start = comma + 1;
            }
            part[parts++] = value.Mid(start);
            item.size = ToInt(part[0]);
            item.style = parts > 1 ? ToInt(part[1]) : 0;
            // A missing face empties the default one, and BuildSchemeLogFont then yields regular
            // System at 16 whatever size was read.
            CopyCut(item.face, part[2], 31);
            if (parts > 3) CopyCut(item.name, part[3], 23);
        }
    }
    SetFontItems(items);
}

// Frees the old handles before creating new ones, so callers must fetch theirs again with GetFont
// after a load. The item copies share the handles, but only m_fonts releases them.
void CColorScheme::SetFontItems(std::vector<SFontItem>& items) {
    FreeFonts();
    for (SFontItem& item : items) item.font = CreateSchemeFontChecked(item.size, item.face, item.style);
    m_fonts = items;
}

// Clearing the list makes a repeated call harmless, as when the destructor follows a load that
// found no scheme.
void CColorScheme::FreeFonts() {
    for (SFontItem& item : m_fonts) {
        DeleteSchemeFont(item.font);
        item.font = nullptr;
    }
    m_fonts.clear();
}

COLORREF CColorScheme::GetColor(int id) const {
    for (const SColorItem& item : m_colors) {
        if (item.id == id) return item.colour;
    }
    return static_cast<COLORREF>(-1);
}

// The pointer leads into m_fonts and is invalid once fonts are reloaded or freed.
const SFontItem* CColorScheme::FindFontItem(int id) const {
    for (const SFontItem& item : m_fonts) {
        if (item.id == id) return &item;
    }
    return nullptr;
}

HFONT CColorScheme::GetFont(int id) const {
    const SFontItem* item = FindFontItem(id);
    return item ? item->font : nullptr;
}
