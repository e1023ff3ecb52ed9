// The venue's simulated trade server: speaks the trade protocol (12-byte frame, tag=value
// messages) over plain TCP or TLS, answers login, password change and logout, sends and
// counts heartbeats, and can be switched to misbehave: refuse logins, drop links, stall its
// replies, send malformed messages and push the server messages that end a session.
// Its messages are built and read by its own small codec, not the client's.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "hmbasesockif.h"
#include "venuefaults.h"
#include "venuespot.h"
#include "venuesymbols.h"
#include "venuehistory.h"
#include "venuewarehouse.h"
#include "venuedelivery.h"
#include "venuemm.h"

namespace venue {

// One message the server received.
struct STradeRequest {
    std::string linkId;
    std::string type;              // tag 1035
    std::string session;           // tag 336
    std::map<int, std::string> fields;  // first value of every tag
    std::string body;
};

// One bulletin: its title row (tags 8110, 8111, 8113, 8112, 8109) and its text (8114).
struct SVenueBulletin {
    std::string id;
    std::string title;
    long seconds = 0;  // publication time, seconds since 1970
    std::string source = "venue";
    std::string read = "0";
    std::string text;
};

struct STradeAccount {
    std::string userId = "10001";
    std::string passwordDigest;    // what tag 91 must carry
    std::string sessionId = "SID-7F3A";
    std::string accountId = "A10001";
    std::string customerName = "客户甲";
    std::string mustChangePassword = "0";
    std::string accessText = "12";
    std::string signStatus;        // sent as 8135..8140 when not empty
    std::string updateLink = "127.0.0.1:8090/update/list.xml";  // 8137, host:port/path
    std::string fundSignStatus;
    // Funds and signing (sent when not empty; 8136 and 8139 only beside 8135, as the client reads them).
    std::string signBankText;      // 8136: the bank's web address, or "FORBIDED"
    std::string fundSignCode;      // 8139
    std::string fundSignBank;      // 9305
    std::string accountType;       // 9096
    std::string fundPasswordDigest;  // what 91 of a fund password change (1003 kind 3) must carry
};

// One fund application the server keeps: answers 2019 with these rows (2020).
struct SVenueMoneyApply {
    std::string id, operation, amount, time, bankTime, state, note;
};

class CVenueTradeServer : public CHMBaseSockIf {
public:
    // timeUnitMs scales the engine's limits as in the client (1000 = real time).
    explicit CVenueTradeServer(int timeUnitMs = 1000);
    ~CVenueTradeServer() override;

    // Listens on 127.0.0.1 (port 0: any free port), over TLS when a server context is given
    // (the context stays the caller's). The port, or 0 on failure.
    uint16_t StartServer(SSL_CTX* tls = nullptr, uint16_t port = 0);
    void StopServer();
    uint16_t Port() const { return port_; }

    // --- behaviour (any thread) ---
    // The account logged in now (or next). Further accounts may log in too: each keeps its
    // own books, and a login of one of them makes it the account the replies speak for (one
    // account is logged in at a time).
    void SetAccount(const STradeAccount& a);
    void AddAccount(const STradeAccount& a);
    // The update link (8137) every account's login reply names.
    void SetUpdateLink(const std::string& link);
    STradeAccount Account();
    std::atomic<int> refuseLoginCode{0};   // non-zero: every login is refused with this code
    std::atomic<bool> stallReplies{false}; // receive but never answer
    // With stallReplies: each request is still carried out (an order enters the book), only
    // its answer is lost, as when a venue's replies stop on the way back.
    std::atomic<bool> stallTakesRequests{false};
    std::atomic<bool> sendHeartbeats{true};
    std::atomic<bool> refuseConnections{false};  // accepted links are closed at once
    std::atomic<bool> answerQueries{false};      // empty list replies to the follow-up queries

    // The market-maker symbols that answer 2015 with 2016 (none until set).
    void SetSymbols(const std::vector<SVenueSymbol>& symbols);
    // The fields of a 2016 answer: result, row count, then each symbol's row.
    static TradeFields MmSymbolFields(const std::vector<SVenueSymbol>& symbols);
    // When the last 2016 went out (a default time point: none yet).
    std::chrono::steady_clock::time_point SymbolsSentAt();

    // The bulletins that answer 2051 with 2052 and 2053 with 2054 (none until set: the title
    // list is then empty, and a text asked for is refused).
    void SetBulletins(const std::vector<SVenueBulletin>& bulletins);
    // Adds a bulletin to the store (newest first) and pushes its title (3028) to every link.
    void PushBulletin(const SVenueBulletin& bulletin);
    // The fields of a 2052 answer: result, row count, then each title's row.
    static TradeFields BulletinTitleFields(const std::vector<SVenueBulletin>& bulletins);

    // The account's history that answers the order history (2005 today, 2013 by period) and
    // fund log (2007 today, 2011 by period) queries; a few rows of today and of earlier
    // months until set.
    void SetHistory(const SVenueHistory& history);
    // The fields of a history answer to a query of that type with that period (8033/8034,
    // "YYYY-MM-DD"); today is the venue's local date. A malformed date matches no row.
    static TradeFields HistoryFields(const SVenueHistory& history, const std::string& type,
                                     const std::string& start, const std::string& end,
                                     const std::string& today);

    // --- funds (2057, 2017, 2019): each accepted 2017 is kept as an application in state "1";
    // a deposit (operation 1) or withdrawal (2) moves the market maker's balance at once, and
    // the funds (2004) follow the answer; a withdrawal beyond what is free is refused. With
    // refuseMoneyApply every application is answered with this code ---
    std::atomic<int> refuseMoneyApply{0};
    void SetMoneyApplies(const std::vector<SVenueMoneyApply>& rows);
    std::vector<SVenueMoneyApply> MoneyApplies();

    // --- spot trading: the market of the symbols given with SetSymbols ---
    // The next bid order is refused (1502 with 9001/9002), or received and never answered.
    void RefuseNextOrder(const std::string& code = "9", const std::string& text = "可用资金不足");
    void StallNextOrder();
    // Moves the spot prices one step along their path; the quote records of every symbol.
    void StepSpotPrices();
    std::string SpotQuoteBlock();
    double SpotPrice(const std::string& code);
    size_t OpenSpotOrders();
    void AddSpotHistory(const std::string& date, const std::string& code, const std::string& side,
                        const std::string& qty, const std::string& openPrice, const std::string& closePrice);

    // --- warehouse documents: the account's store (any thread) ---
    CVenueWarehouse& Warehouse() { return warehouse_; }
    // --- deliveries (venuedelivery.h): 2640, 1503, and the market maker's kind 3 orders ---
    void RefuseNextDeclaration(const std::string& code, const std::string& text);
    // Whether the market maker's delivery rows carry 8141 to 8145 (they do until told).
    void SetMmDeliveryTags(bool on);
    std::vector<std::map<int, std::string>> Declarations();
    // --- market maker: the lists' direct requests (1011 closing by symbol or all, delivery) ---
    // Each is answered with 1012: accepted, or the next one refused with code and text
    // (9001/9002).
    void RefuseNextMmDirect(const std::string& code = "9", const std::string& text = "闭市期间不能平仓");

    // --- the market maker: quotes, funds, positions and pending orders (venuemm.h) ---
    void RefuseNextMmOrder(const std::string& code = "9", const std::string& text = "可用资金不足");
    void StallNextMmOrder();
    void AnswerNextMmOrderWithZero();
    // One step of the market maker's path; a pending order it fills is pushed (2006, 2004).
    void StepMmPrices();
    // The market maker quotes and fills at these live prices (price units; -1: none).
    void FollowLivePrices(std::function<int(const std::string& code)> priceUnits);
    std::string MmQuoteBlock();
    int MmPriceUnits(const std::string& code);
    double MmPriceA(const std::string& code);
    double MmPriceB(const std::string& code);
    size_t MmPositions();
    size_t MmPending();
    // The market maker's answer to 2003 now, for the account logged in.
    TradeFields MmFunds();

    // --- actions ---
    // Closes every live link from this side.
    void DropLinks();
    // A well-formed server message to every live link.
    void Push(const std::string& type, const TradeFields& fields);
    // These bytes as one framed package (good checksum) to every live link.
    void SendBody(const std::string& body);
    // These bytes as they stand (a broken frame, a partial package, ...).
    void SendRawBytes(const std::string& bytes);

    // --- faults on the wire (any thread); stallReplies with sendHeartbeats on is a stall
    // of replies while heartbeats flow ---
    std::atomic<int> replyDelayMs{0};        // non-zero: every reply goes out this much later
    std::atomic<bool> replyTwice{false};     // every reply is sent twice
    std::atomic<int> trickleReplyMs{0};      // non-zero: replies go out a byte every this many ms
    // Bytes that are no package at all, to every live link.
    void SendGarbage();
    // A header announcing a package larger than links take, to every live link.
    void SendOversize();
    // Half of a good package, then the link is closed.
    void SendTruncatedThenClose();
    // A well-framed package whose body is not a message.
    void SendMalformedBody();
    // A message spoilt by the fault (corrupt: a wrong checksum; oversize; malformed; garbage)
    // to every live link now.
    void SendFaultNow(VENUE_FAULT fault);
    // Closes the listening socket, so that connections are refused (not accepted and closed);
    // reopening listens on the same port again (0 when it cannot).
    void CloseListener();
    uint16_t ReopenListener();
    // Shuts the sending side of every live link (no reply or heartbeat goes out any more);
    // what the client sends is still read.
    void HalfCloseLinks();

    // --- what happened ---
    std::vector<STradeRequest> Requests();
    // The last received message of the type (an empty one when none came): other requests the
    // client sends on its own may have come after it.
    STradeRequest LastOfType(const std::string& type);
    int CountType(const std::string& type);
    // Waits until the count of received messages of the type reaches n.
    bool WaitForCount(const std::string& type, int n, int timeoutMs);
    int Accepted() const { return accepted_.load(); }
    int LiveLinks();
    int HeartbeatsReceived() const { return heartbeats_.load(); }
    bool WaitForAccepted(int n, int timeoutMs);

    // The message text the server sends: prefix, header (1035, 1053, 336), fields, trailer.
    static std::string BuildMessage(const std::string& type, const std::string& session, const TradeFields& fields);
    // Splits a message into its fields (first value of each tag); false when malformed.
    static bool SplitMessage(const std::string& body, std::map<int, std::string>& fields);

    int VGetOnePkgLen(const char* data, int available, SHMLinkInfo* link) override;
    CMyBuffer* VMakeHeartbeatPkg(SHMLinkInfo* link, HMFreeFn* freeFn) override;
    void OnRecvPkg(SHMLinkInfo* link, CMyBuffer* package, int* keep) override;
    void OnAccepted(SHMLinkInfo* link, SHMLinkInfo* listener) override;
    void OnLinkDown(SHMLinkInfo* link, int reason) override;

private:
    void Handle(const STradeRequest& r);
    void Reply(const std::string& linkId, const std::string& type, const TradeFields& fields);
    void SendPackage(const std::string& linkId, const std::string& bytes, bool frame);
    std::vector<std::string> Links();
    void ReplyMmSymbols(const std::string& linkId);
    std::chrono::steady_clock::time_point symbolsSentAt_;  // under mu_
    bool HasBulletins();
    void ReplyBulletins(const STradeRequest& r);
    // The funds' answer; false when the request is none of theirs.
    bool ReplyFunds(const STradeRequest& r);
    // The spot market's answer; false when the request is not the spot market's.
    bool ReplySpot(const STradeRequest& r);
    // The answer to a market-maker direct request; false for any other request.
    bool ReplyMmDirect(const STradeRequest& r);
    static bool IsHistoryQuery(const std::string& type);
    // The warehouse store's answer; false when the request is not the store's.
    bool ReplyWarehouse(const STradeRequest& r);
    void ReplyHistory(const STradeRequest& r);
    // The market maker's answer; false when the request is not the market maker's.
    bool ReplyMm(const STradeRequest& r);
    // The deliveries' answer; false when the request is none of theirs.
    bool ReplyDelivery(const STradeRequest& r);
    TradeFields MmDeliveryRows(int& count);

    // Every reply leaves here, meeting the faults switched on.
    void SendReply(const std::string& linkId, const std::string& message);
    void FaultToEveryLink(const std::string& framed, VENUE_FAULT fault);
    static std::string Framed(const std::string& body);
    struct FaultIo : CVenueFaultSender::Io {
        explicit FaultIo(CVenueTradeServer& s) : server(s) {}
        void SendBytes(const std::string& linkId, const std::string& bytes) override {
            server.SendPackage(linkId, bytes, false);
        }
        void CloseLinkNow(const std::string& linkId) override { server.CloseLink(linkId); }
        CVenueTradeServer& server;
    };
    FaultIo faultIo_{*this};
    CVenueFaultSender faults_{faultIo_};

    std::mutex mu_;
    std::condition_variable cv_;
    STradeAccount account_;
    std::vector<SVenueSymbol> symbols_;
    CVenueSpotBook spot_;
    CVenueMmBook mm_;
    // The accounts not logged in now, each with its books.
    struct SAccountBooks {
        STradeAccount account;
        CVenueMmBook mm;
        bool opened = false;  // books set up (on its first login)
    };
    std::vector<SAccountBooks> others_;
    // Makes the account of this user the one logged in; false for an unknown user. Under mu_.
    bool SwitchAccountLocked(const std::string& userId);
    SVenueHistory history_ = DefaultVenueHistory();
    std::vector<SVenueBulletin> bulletins_;
    std::string mmRefuseCode_, mmRefuseText_;
    std::vector<SVenueMoneyApply> moneyApplies_;
    CVenueWarehouse warehouse_;
    CVenueDeliveries deliveries_;
    std::vector<STradeRequest> requests_;
    std::vector<std::string> links_;
    std::atomic<int> accepted_{0};
    std::atomic<int> heartbeats_{0};
    uint16_t port_ = 0;
    bool started_ = false;
    std::mutex listenMu_;
    std::string listenerId_;  // empty while closed
    SSL_CTX* tls_ = nullptr;
};

}  // namespace venue
