/*
 * Puts an address check in front of the browser and gives the fund dialogs their boxes, whose
 * captions come from the shared text table.
 */
#include "bankbrowser.h"

#include "fundmenu.h"
#include "safebrowser.h"
#include "tradetexttable.h"

namespace trade {

const char kBankPageRefusedText[] = "银行页面的地址无效，无法打开。请联系交易所。";

bool OpenBankPage(HWND owner, const std::string& url) {
    // BankPageUrl answers a bad base with an empty string; the second test covers the whole joined
    // address.
    if (url.empty() || !IsWebAddress(url)) {
        ::MessageBoxA(owner, kBankPageRefusedText, CTradeTextTable::Instance().GetText(2038).c_str(),
                      MB_OK | MB_ICONINFORMATION);
        return false;
    }
    OpenInBrowser(url);
    return true;
}

void ShowTextBox(HWND owner, int textId, int captionId, UINT type) {
    const CTradeTextTable& t = CTradeTextTable::Instance();
    ::MessageBoxA(owner, t.GetText(textId).c_str(), t.GetText(captionId).c_str(), type);
}

void ShowNotSentBox(HWND owner) {
    ::MessageBoxA(owner, kFundRequestNotSentText, CTradeTextTable::Instance().GetText(TXT_FUND_BOX_CAPTION).c_str(),
                  MB_OK | MB_ICONWARNING);
}

std::string DialogItemText(HWND dialog, int id) {
    HWND item = ::GetDlgItem(dialog, id);
    // The length may count characters rather than bytes: room for two bytes each.
    const int room = item ? ::GetWindowTextLengthA(item) * 2 + 2 : 0;
    // A missing control gives 0 and an empty one 2; a text of 5 gives 12.
    if (room <= 2) return std::string();
    std::string text(static_cast<size_t>(room), '\0');
    const int got = ::GetWindowTextA(item, &text[0], room);
    // The count leaves out the terminator, so the spare room is cut off.
    text.resize(got > 0 ? static_cast<size_t>(got) : 0);
    return text;
}

}  // namespace trade
