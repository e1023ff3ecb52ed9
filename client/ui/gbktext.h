// Character counting in GBK texts: an ASCII byte is one character, a lead byte (0x81-0xFE)
// with its trail byte is one. A lead byte at the very end counts as one character alone.
#pragma once
#include "afxstr.h"

int GbkCharCount(const char* text);
// The first count characters of the text (all of it when shorter).
CString GbkLeft(const char* text, int count);
// The controls' rule for a text longer than a limit: its first limit - 3 characters and "...".
CString GbkEllipsis(const char* text, int limit);
