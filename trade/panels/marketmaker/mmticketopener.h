// The opener trade.dll installs for the market-maker panel: its lists' operations open the
// market-maker tickets. A new order, a change, delete or close get the modal order window (the
// close ticket when TRADEMODE is 1), a quick order the modeless one. The open-order page is
// built docked and hidden at the panel's right edge and nothing shows it. Every ticket signs
// with the link's signer.
#pragma once
#include <string>

#include "mmticketseam.h"

namespace trade {

class IRequestSigner;

class CMmTicketOpener : public IMmTicketOpener {
public:
    explicit CMmTicketOpener(IRequestSigner* signer = nullptr) : signer_(signer) {}

    void OpenOrderWindow(CWnd* parent, const SMmTicketArgs& args) override;
    void OpenCloseTicket(CWnd* parent, const SMmTicketArgs& args) override;
    void OpenQuickTicket(const std::string& settingsPath, const CQuickOrderData& order) override;
    void CloseQuickTicket() override;
    CWnd* CreateDockedTicket(CWnd* panel, const std::string& settingsPath) override;
    // The quick order's window while it is open.
    HWND QuickTicket() const;

private:
    IRequestSigner* signer_;
    HWND quick_ = nullptr;   // the quick order's window
};

}  // namespace trade
