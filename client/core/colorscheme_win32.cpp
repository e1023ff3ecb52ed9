/*
 * Creates, releases and describes scheme fonts as GDI objects, replacing the System face where
 * text is tall.
 */
#include <cstring>

#include "colorscheme.h"

namespace {
HFONT CreateSchemeFont(int size, LPCTSTR face, int style) {
    LOGFONTA lf = BuildSchemeLogFont(size, face, style);
    return CreateFontIndirectA(&lf);
}
}  // namespace

// The "System" face is too tall on large-font displays: there a small GB font stands in.
HFONT CreateSchemeFontChecked(int size, LPCTSTR face, int style) {
    HFONT font = CreateSchemeFont(size, face, style);
    // Built again to see the resolved face: an empty one has become "System" by now.
    LOGFONTA lf = BuildSchemeLogFont(size, face, style);
    if (std::strcmp(lf.lfFaceName, "System") != 0) return font;
    HWND focus = GetFocus();
    HDC dc = GetDC(focus);
    if (!dc) return font;
    TEXTMETRICA tm;
    if (GetTextMetricsA(dc, &tm) && tm.tmHeight > 16) {
        // Released before the handle is overwritten, or it would leak.
        if (font) DeleteObject(font);
        font = CreateSchemeFont(15, "GB321", 0);
    }
    ReleaseDC(focus, dc);
    return font;
}

void DeleteSchemeFont(HFONT font) {
    if (font) DeleteObject(font);
}

LOGFONTA DescribeSchemeFont(const SFontItem& item) {
    LOGFONTA lf;
    // Asks GDI first, because a replaced font differs from the item's own face and size.
    if (item.font && GetObjectA(item.font, sizeof lf, &lf) == sizeof lf) return lf;
    return BuildSchemeLogFont(item.size, item.face, item.style);
}
