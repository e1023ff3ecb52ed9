/*
 * Prints the load failure notice as a line on standard error.
 */
#include <cstdio>

#include "languagetable.h"

void LanguageTableDefaultNotify(LPCTSTR text) { std::fprintf(stderr, "%s\n", text); }
