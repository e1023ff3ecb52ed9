// Outside Windows no font objects exist; the descriptions stand for them.
#include "colorscheme.h"

HFONT CreateSchemeFontChecked(int size, LPCTSTR face, int style) { return nullptr; }
void DeleteSchemeFont(HFONT font) {}
LOGFONTA DescribeSchemeFont(const SFontItem& item) { return BuildSchemeLogFont(item.size, item.face, item.style); }
