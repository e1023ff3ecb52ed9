// What the market-maker tickets share as windows: their session and signer, the chosen
// symbol's terms and quote, the hold on the session's ticket window, the wait for one order
// with its countdown on a button, and small control helpers.
#pragma once
#include <memory>
#include <string>

#include "afxwin.h"
#include "mmcountdown.h"
#include "mmorderfill.h"
#include "orderticketwnd.h"

namespace trade {

class CDlgOrderCheck;
class CTradeSession;
class IRequestSigner;

class CMmTicketDlg : public CDialog {
public:
    CMmTicketDlg(UINT idd, CWnd* parent);
    ~CMmTicketDlg() override;

    CTradeSession* session;
    IRequestSigner* signer = nullptr;  // the link's signer, for accounts that sign orders

    bool Waiting() const { return countdown_.Waiting(); }
    // A send under way: its checks, boxes or confirmation are up, or its answer is awaited.
    // A click that arrives meanwhile (the second half of a double click, queued before the
    // confirmation took the input) sends nothing.
    bool Busy() const { return sending_ || Waiting(); }
    const SMmQuote& Quote() const { return quote_; }
    const SMmTerms& Terms() const { return terms_; }

protected:
    afx_msg void OnDestroy();
    // The panel routes a failure reply to this ticket only while it awaits one.
    afx_msg LRESULT OnAwaiting(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

    // The confirmation, modal, owned by this ticket (which it disables) so that it opens in
    // front of it and goes with it; IDOK sends. Anything else, also the ticket's own end while
    // the confirmation is up, drops the order: the caller returns at once on that.
    virtual INT_PTR Confirm(const SOrderCheckRows& rows);

    // Marks a send under way for its scope; false (and nothing marked) when one already is.
    class CSendScope {
    public:
        explicit CSendScope(CMmTicketDlg& t);
        ~CSendScope();
        CSendScope(const CSendScope&) = delete;
        CSendScope& operator=(const CSendScope&) = delete;
        bool Entered() const { return entered_; }

    private:
        std::shared_ptr<bool> alive_;
        CMmTicketDlg& ticket_;
        bool entered_;
    };

    bool Checked(int id) const;
    std::string Item(int id) const;
    void SetItem(int id, const std::string& text);
    void Show(int id, bool on);
    void Enable(int id, bool on);
    void Box(const std::string& text, int captionId, UINT type = MB_OK);
    // A copy of the symbol's record, taken under the map's lock; false when it is not there.
    bool LookupSymbol(const std::string& code, CSymbolParam& out) const;
    // One tick of the countdown shown on the button; the caller stops or closes on `ended`.
    CTicketCountdown::STick CountdownTick(int button);
    // A failure reply: when awaited, the session's error text once (when shown), cleared,
    // and the button back. False when nothing was awaited.
    bool OrderFailed(int button, bool show);
    // The notice of a success reply; "" when there is none to show.
    std::string OrderSucceeded();

    SMmTerms terms_;
    SMmQuote quote_;
    bool haveSymbol_ = false;
    bool settingText_ = false;  // a text the window sets is no edit of the user's
    bool sending_ = false;
    CDlgOrderCheck* confirmation_ = nullptr;  // while one is up
    // False once the object is gone: a modal loop running inside one of its handlers may see
    // the window (and a self-deleting object) end.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    CTicketCountdown countdown_;
    COrderTicketHold hold_;
};

}  // namespace trade
