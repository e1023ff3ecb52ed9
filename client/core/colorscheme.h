// CColorScheme: the chart colours and fonts of the current scheme. 47 colour items and 10 font
// items, each with a built-in default that the scheme file (INTERFACE\<stem>.CLR) may
// override; the scheme list and the current index live in INTERFACE\colorscheme.ini.
#pragma once
#include <vector>

#include "afx.h"

struct SSchemeEntry {
    int index;
    char name[20];
    char file[20];  // file stem of the scheme
};

struct SColorItem {
    char name[30];
    int id;
    COLORREF colour;
};

struct SFontItem {
    char name[24];
    int id;
    int size;   // character height in pixels
    int style;  // bit 0 bold, bit 1 italic, bit 2 underline
    char face[36];
    HFONT font;  // owned; never created outside Windows
};

// The font description of a scheme font: an empty face is "System" at 16 pixels, regular.
LOGFONTA BuildSchemeLogFont(int size, LPCTSTR face, int style);

class CColorScheme {
public:
    static CColorScheme* Instance();
    // Frees the process-wide instance (the main window's tear-down and the program's exit).
    static void DestroyInstance();

    // programFolder ends with a backslash; the scheme files lie in its "INTERFACE" folder.
    explicit CColorScheme(LPCTSTR programFolder);
    ~CColorScheme();

    // 1 loaded, 0 no current scheme (no colours or fonts at all then).
    int LoadCurrentScheme();
    // Loads the scheme, hands its fonts to the trade library and makes it current; 1 when
    // the current index changed and was saved, else 0.
    int LoadScheme(int index, LPCTSTR fileStem);

    // (COLORREF)-1 when no item has the id.
    COLORREF GetColor(int id) const;
    // Null when no item has the id (always null outside Windows).
    HFONT GetFont(int id) const;

    int CurrentIndex;

    const std::vector<SSchemeEntry>& GetSchemes() const { return m_schemes; }
    const std::vector<SColorItem>& GetColorItems() const { return m_colors; }
    const std::vector<SFontItem>& GetFontItems() const { return m_fonts; }
    const SFontItem* FindFontItem(int id) const;
    CString GetInterfaceFolder() const { return m_interfaceFolder; }
    CString GetPriceBoardPicture() const { return m_priceBoardPicture; }

    // Receives the 120-byte block (LOGFONTA of font items 2 and 11) for the trade library's
    // SetInterfaceColor; set by the library binding.
    typedef void (*InterfaceFontSink)(const void* block120);
    static void SetInterfaceFontSink(InterfaceFontSink sink);

private:
    CColorScheme(const CColorScheme&) = delete;
    CColorScheme& operator=(const CColorScheme&) = delete;

    void LoadSchemeList();
    void LoadColors(LPCTSTR fileStem);
    void LoadFonts(LPCTSTR fileStem);
    void SetFontItems(std::vector<SFontItem>& items);
    void FreeFonts();

    std::vector<SSchemeEntry> m_schemes;
    std::vector<SColorItem> m_colors;
    std::vector<SFontItem> m_fonts;
    CString m_interfaceFolder;
    CString m_priceBoardPicture;
};

// Per platform: creating and releasing scheme fonts, and describing a created font.
HFONT CreateSchemeFontChecked(int size, LPCTSTR face, int style);
void DeleteSchemeFont(HFONT font);
LOGFONTA DescribeSchemeFont(const SFontItem& item);
