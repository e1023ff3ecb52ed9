#include "bankbrowser.h"

#include <shellapi.h>

#include "tradetexttable.h"

namespace trade {

const char kBankPageRefusedText[] = "银行页面的地址无效，无法打开。请联系交易所。";

namespace {
BrowserOpener& Opener() {
    static BrowserOpener opener;
    return opener;
}
}  // namespace

intptr_t OpenInBrowser(const std::string& url) {
    if (Opener()) return Opener()(url);
    return reinterpret_cast<intptr_t>(::ShellExecuteA(nullptr, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
}

void SetBrowserOpener(BrowserOpener opener) { Opener() = std::move(opener); }

bool OpenBankPage(HWND owner, const std::string& url) {
    if (url.empty()) {
        ::MessageBoxA(owner, kBankPageRefusedText, CTradeTextTable::Instance().GetText(2038).c_str(),
                      MB_OK | MB_ICONINFORMATION);
        return false;
    }
    OpenInBrowser(url);
    return true;
}

}  // namespace trade
