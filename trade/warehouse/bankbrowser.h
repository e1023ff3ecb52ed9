// What the fund dialogs share on Windows: opening the bank's web pages (through the one safe
// opener, safebrowser.h, where tests put a recorder), their message boxes and reading their
// controls.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace trade {

// Shown instead of opening a bank page whose address the server gave is not a web address.
extern const char kBankPageRefusedText[];
// Opens a page built by bankurl.h; an empty (refused) address opens nothing and says so in a
// box owned by owner (caption text 2038). True when the page was handed to the browser.
bool OpenBankPage(HWND owner, const std::string& url);

// A box with language text textId under caption text captionId.
void ShowTextBox(HWND owner, int textId, int captionId, UINT type = MB_OK);
// The box saying a fund or signing request did not go out (caption text 1176).
void ShowNotSentBox(HWND owner);
// A control's text (GBK) of the dialog.
std::string DialogItemText(HWND dialog, int id);

}  // namespace trade
