// The one process-wide store of the trade library: the login identity, everything the server
// has told the client since, the registry of panel windows and the host's receiver windows.
// The connection thread writes it; the UI thread reads it through copies taken under locks.
//
// Lock order (outermost first): mmSymbolsLock, mmOrders' lock, any other one list lock,
// textLock, linkLock, windowsLock. windowsLock is innermost and is never held across a
// SendMessage. Nothing takes two list locks at once except the market-maker order parser,
// which may hold mmSymbolsLock while it takes the orders lock, in that order only.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "codemap.h"
#include "fixcodec.h"
#include "sessionlocks.h"
#include "tradenotify.h"
#include "traderecords.h"
#include "warehouserecords.h"
#include "yav_msg.h"

namespace trade {

struct SServerAddr {
    std::string host;
    int port = 0;
};

// The trade link as the session sees it; the connection thread implements it.
class ITradeLink {
public:
    virtual ~ITradeLink() = default;
    // Connection thread running and its link up.
    virtual bool IsUsable() const = 0;
    // Frames the message and queues it on the link; 0 queued. Called with the session's
    // linkLock held: it must not block and must not call back into the session.
    virtual int SendPkg(std::string&& message) = 0;
    // Asks the connection thread to end; it does not wait. Same locking rule as SendPkg.
    virtual void RequestQuit() {}
};

// Texts the connection thread writes and the exports and panels read, all under textLock.
struct SSessionTexts {
    std::string userId;
    std::string customerName;   // 9103
    std::string accountName;    // 1280 of a funds update
    std::string loginHash;
    std::string pendingHash;
    std::string sessionId;      // 336 of the login reply
    std::string mustChangePassword;  // 9095
    std::string accountId;      // 1
    std::string accessText;     // 9318
    std::string loginStatusText;
    std::string lastError;
    std::string accountInfoText;  // 8133
    std::string bulletinText;     // 8114
    std::string signStatus;       // 8135
    std::string signBankText;     // 8136
    std::string updateLink;       // 8137
    std::string fundSignCode;     // 8139
    std::string fundSignStatus;   // 8140
    std::string fundSignBank;     // 9305
    std::string accountType;      // 9096
    int loginStatus = 0;          // 0 none, -1 outstanding, 1 accepted, -3 refused
    int accountNameChanged = 0;
};

class CTradeSession {
public:
    static CTradeSession* Instance();
    // Run when the library unloads.
    static void DestroyInstance();

    CTradeSession();
    ~CTradeSession();
    CTradeSession(const CTradeSession&) = delete;
    CTradeSession& operator=(const CTradeSession&) = delete;

    // --- texts ---
    SSessionTexts Texts() const;
    template <class F>
    void UpdateTexts(F f) {
        CSessionGuard g(textLock);
        f(texts_);
    }
    std::string SessionId() const;
    std::string AccountId() const;
    std::string LastError() const;
    void SetLastError(const std::string& text);

    // The login refusal text handed to the host as lParam: at most 127 bytes and a zero.
    void SetRefusalText(const std::string& text);
    const char* RefusalText() const { return refusalText; }

    // --- access rights ---
    void SetAccessMask(const std::string& accessText);
    int GetAccessMask() const { return accessMask.load(); }
    // The funds panel's creator hands its mask in too; unlike a login's text it tells no panel.
    void StoreAccessMask(int mask) { accessMask.store(mask); }
    // The panel that gets the fund, bulletin and money-list notices: the market-maker panel
    // when the account trades market maker only, else the funds panel.
    int MmOrFundsPanel() const { return GetAccessMask() == 0x1000 ? PANEL_MM : PANEL_FUNDS; }

    // --- windows and notifications ---
    // hwndSlot is where the panel keeps its window handle; it is read each time a notification
    // goes out, so a panel may register before its window exists.
    void RegisterWindow(const yavos::WindowHandle* hwndSlot);
    size_t RegisteredWindowCount() const;
    // Posts WM_TRADE_RESPONSE to the panel at that registry position; when it cannot, the text
    // (if any) is freed here.
    bool PostTradeNotify(int panel, unsigned code, char* heapText = nullptr);
    void SetNotifyTarget(yavos::WindowHandle wnd, unsigned msg);  // WM_TRADE_EVENT receiver
    bool PostTradeEvent(uintptr_t wParam, intptr_t lParam);
    void SetRecvTarget(yavos::WindowHandle wnd, unsigned msg);
    // Sent to the host's receiver: the text and the record stay ours and are freed after the send.
    bool SendHostText(const std::string& text);
    bool SendAccountRecord(const SAccountRiskRecord& record);
    // The host's receiver window (RegRecvWnd), for what Trade's windows post to it themselves.
    yavos::WindowHandle RecvWnd() const {
        CSessionGuard g(windowsLock);
        return recvWnd;
    }
    yavos::WindowHandle OrderTicketWnd() const { return orderTicketWnd.load(); }
    void SetOrderTicketWnd(yavos::WindowHandle w) { orderTicketWnd.store(w); }

    // --- requests ---
    void SetLink(ITradeLink* link);
    // The link-usable test of the exports: a link is set, its thread runs and it is up.
    bool IsLinkUsable() const;
    // Asks the link's connection thread, when there is one, to end (without waiting for it).
    void RequestLinkQuit();
    // Queues a built message when the link is usable; 0 sent. Otherwise it is dropped.
    int SendRequest(std::string&& message);
    // Builds the message with the current session id and sends it.
    int BuildAndSend(int msgType, const std::vector<STagField>* fields);
    void SendLogout();
    // Request 2508: the spot position history of a period (reply 2509).
    int QueryPositionHistory(const std::string& accountId, const std::string& start, const std::string& end);

    // --- lists (copies are taken under each list's lock) ---
    void CopyBidOrders(std::vector<COrderLst>& out) const { bidOrders.CopyTo(out); }
    void CopyPositions(std::vector<COrderLst>& out) const { spotPositions.CopyTo(out); }
    void CopyDeals(std::vector<COrderLst>& out) const { spotDeals.CopyTo(out); }
    void CopyDeliveryMatches(std::vector<COrderLst>& out) const { deliveryMatches.CopyTo(out); }
    void CopyPositionHistory(std::vector<COrderLst>& out) const { positionHistory.CopyTo(out); }
    void CopyMmOrders(int kind, std::vector<CFindOrderRes>& out) const;
    void ReplaceMmOrders(int kind, std::vector<CFindOrderRes> rows);
    void CopyFundLog(std::vector<CFundsLogRes>& out) const { fundLog.CopyTo(out); }
    void CopyMoneyInOutList(std::vector<CMoneyInOutList>& out) const { moneyInOutList.CopyTo(out); }
    // Copies the titles as stored, then marks every stored title read.
    void CopyBulletinsMarkRead(std::vector<CDeclareTitle>& out);
    CFundsRes CopyFunds() const { return funds.Get(); }

    // --- symbol maps ---
    std::string GetSymbolName(const std::string& code) const;
    bool CopyMmSymbol(const std::string& code, CSymbolParam& out) const;
    // Every market-maker symbol in map order.
    void CopyMmSymbols(std::vector<CSymbolParam>& out) const;
    // Refills the market-maker map; each symbol keeps its live block from the old map.
    void ReplaceMmSymbols(std::vector<CSymbolParam> rows);
    bool CopySpotSymbol(const std::string& code, CBidSymbolInfoRes& out) const;
    void CopySpotSymbols(std::vector<CBidSymbolInfoRes>& out) const;
    // Refills the spot map; each symbol keeps its live prices and decimals from the old map.
    void ReplaceSpotSymbols(std::vector<CBidSymbolInfoRes> rows);
    // Applies a block of 32-byte quote records of the main program to the spot symbols; codes
    // gets every record's code in block order.
    std::vector<std::string>& ApplyQuoteBlock(std::vector<std::string>& codes, const void* data, size_t bytes);

    // Logout: tells every registered panel to clear (1169) and empties the account's lists.
    void LogoutCleanup();

    // --- members (the connection thread writes, the UI thread copies) ---
    std::vector<SServerAddr> serverList;  // set by the UI before the connection starts
    CLockedValue<CLocalSetup> localSetup;

    CLockedList<COrder> pushedOrders{"pushedOrders"};
    CLockedList<COrderTurnOver> turnOvers{"turnOvers"};
    CLockedList<CProductInfo> productInfos{"productInfos"};
    CLockedList<CSwingOrder> swingOrders{"swingOrders"};
    CLockedList<CTransferFormOders> transferForms{"transferForms"};
    CLockedList<SPush1022Row> push1022Rows{"push1022Rows"};
    CLockedValue<SPush1024Record> push1024Record;
    CLockedValue<CPreTradeData> preTradeData;
    CLockedValue<COrderRes> orderResult;
    CLockedValue<CFundsRes> funds;
    CLockedValue<COutMoneyInOutApplyRes> moneyApplyResult;

    CLockedList<COrderLst> bidOrders{"bidOrders"};
    CLockedList<COrderLst> spotPositions{"spotPositions"};
    CLockedList<COrderLst> spotDeals{"spotDeals"};
    CLockedList<COrderLst> deliveryMatches{"deliveryMatches"};
    CLockedList<COrderLst> positionHistory{"positionHistory"};
    CLockedList<CFundsLogRes> fundLog{"fundLog"};
    CLockedList<CDeclareTitle> bulletins{"bulletins", true};
    CLockedList<CMoneyInOutList> moneyInOutList{"moneyInOutList"};

    // The four market-maker lists share one lock.
    mutable CSessionLock mmOrdersLock;
    std::vector<CFindOrderRes> mmOrders[4];
    bool mmOrdersBounded[4] = {};  // each list's bound logged

    // A record found in a symbol map is valid only while that map's lock is held.
    mutable CSessionLock spotSymbolsLock;
    CodeMap<CBidSymbolInfoRes> spotSymbols;
    mutable CSessionLock mmSymbolsLock;  // stands where the toolkit's exclusive CHMRwLock would
    CodeMap<CSymbolParam> mmSymbols;

    CWarehouseLists warehouse;  // the warehouse and delivery documents

    mutable CSessionLock entryApplyLock;
    std::string entryApplyOperation;  // operation type of the last request 2606

    std::atomic<int> reloginCount{0};
    std::atomic<int64_t> lastReloginTime{0};

private:
    mutable CSessionLock textLock;
    SSessionTexts texts_;
    char refusalText[128] = {};

    std::atomic<int> accessMask{0};
    std::atomic<yavos::WindowHandle> orderTicketWnd{nullptr};

    mutable CSessionLock linkLock;
    ITradeLink* link_ = nullptr;

    mutable CSessionLock windowsLock;
    std::vector<const yavos::WindowHandle*> windows;
    yavos::WindowHandle notifyWnd = nullptr;
    unsigned notifyMsg = 0;
    yavos::WindowHandle recvWnd = nullptr;
    unsigned recvMsg = 0;
};

// The account history page's period query, on the process-wide session.
int QueryHistoryByRange(const std::string& accountId, const std::string& start, const std::string& end);

}  // namespace trade
