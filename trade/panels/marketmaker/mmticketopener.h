// The opener trade.dll installs for the market-maker panel: its lists' operations open the
// market-maker tickets. The open-order page is docked hidden at the panel's right edge and is
// shown with the chosen symbol for a new order or a quick order; closes go to the modal close
// ticket. Every ticket signs with the link's signer.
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

private:
    // The docked page shown with the symbol (empty: the defaults'); false when there is none.
    bool ShowDocked(const std::string& code);

    IRequestSigner* signer_;
    HWND docked_ = nullptr;  // the last panel's docked page, while it is a window
};

}  // namespace trade
