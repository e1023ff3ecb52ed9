// The opener trade.dll installs for the market-maker panel: its lists' operations open the
// market-maker tickets. The open-order page is docked hidden at the panel's right edge and is
// shown with the chosen symbol for a new order; a quick order gets the modeless order window,
// a change, delete or close the modal one (the close ticket when TRADEMODE is 1). Every
// ticket signs with the link's signer.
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
    // The docked page shown with the symbol (empty: the defaults'); false when there is none.
    bool ShowDocked(const std::string& code);

    IRequestSigner* signer_;
    HWND docked_ = nullptr;  // the last panel's docked page, while it is a window
    HWND quick_ = nullptr;   // the quick order's window
};

}  // namespace trade
