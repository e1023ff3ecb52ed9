/*
 * Plays the venue's side of the trade protocol for tests. A package arrives in OnRecvPkg, is split
 * into tags, recorded in requests_ and passed to Handle, which picks an answer by message type;
 * replies built here pass through Reply and SendReply, where the switched-on faults apply. The
 * account, books, requests and link list are shared under mu_, and cv_ wakes tests waiting on
 * them. Since mu_ is not recursive, code holding it must not call Account, Links or another method
 * that locks it.
 */
#include "trade_server.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "pkgframe.h"

namespace venue {

namespace {

const char SOH = '\x01';

std::string Field(int tag, const std::string& value) { return std::to_string(tag) + "=" + value + SOH; }

// Adds the bytes as unsigned values, so those of UTF-8 text count as 128 to 255 rather than
// negative. A sum of 263 gives 7.
unsigned ByteSum(const std::string& s) {
    unsigned sum = 0;
    for (unsigned char c : s) sum += c;
    return sum % 256;
}

}  // namespace

// The length in 1009 covers only the body, from 1035 up to the trailer. Type 1005 with session S
// and no fields gives 10 + 7 + 6 = 23 bytes, each separator included.
std::string CVenueTradeServer::BuildMessage(const std::string& type, const std::string& session,
                                            const TradeFields& fields) {
    std::string body = Field(1035, type) + Field(1053, "0") + Field(336, session);
    for (const auto& f : fields) body += Field(f.first, f.second);
    std::string msg = "1008=FIX.4.2" + std::string(1, SOH) + "1009=" + std::to_string(body.size()) + SOH + body;
    char trailer[16];
    // The sum is taken over all that precedes the trailer, prefix and separators included, so it
    // has to come after the length is in place. It is padded to three digits: 7 is written 007.
    snprintf(trailer, sizeof trailer, "1010=%03u%c", ByteSum(msg), SOH);
    return msg + trailer;
}

// Reads tag by tag and stops at the first bad one; what was read before it stays in the map. The
// last field needs its closing separator too, and an empty body counts as well formed.
bool CVenueTradeServer::SplitMessage(const std::string& body, std::map<int, std::string>& fields) {
    size_t pos = 0;
    while (pos < body.size()) {
        size_t eq = body.find('=', pos);
        size_t end = body.find(SOH, pos);
        // An equals sign beyond the separator belongs to the next field, so this one has none.
        // Further equals signs inside a value are kept, as only the first one splits.
        if (eq == std::string::npos || end == std::string::npos || eq > end) return false;
        int tag = atoi(body.substr(pos, eq - pos).c_str());
        if (tag <= 0) return false;
        // A repeated tag keeps its first value: 1=A followed by 1=B leaves A.
        if (!fields.count(tag)) fields[tag] = body.substr(eq + 1, end - eq - 1);
        pos = end + 1;
    }
    return true;
}

CVenueTradeServer::CVenueTradeServer(int timeUnitMs) {
    SetThreadName("VenueTrade");
    SetTimeUnitMs(timeUnitMs);
    // One set of books per account serves both markets; the books of the account logged in
    // are always mm_ (accounts swap their contents in and out).
    spot_.books = &mm_;
    mm_.OpenFrom(history_, LocalDate(std::time(nullptr)));
}

CVenueTradeServer::~CVenueTradeServer() { StopServer(); }

uint16_t CVenueTradeServer::StartServer(SSL_CTX* tls, uint16_t wanted) {
    if (Start() != 0) return 0;
    // Set before listening, so that StopServer still ends the thread when Listen fails and 0 is
    // returned.
    started_ = true;
    // Waits at most about a second (200 times 5 ms) for the engine to run before asking it to
    // listen.
    for (int i = 0; i < 200 && !IsRunning(); ++i) yavos::SleepMs(5);
    uint16_t port = 0;
    const std::string listener = Listen(tls, "127.0.0.1", wanted, &port);
    if (listener.empty()) return 0;
    {
        std::lock_guard<std::mutex> g(listenMu_);
        listenerId_ = listener;
        tls_ = tls;
    }
    port_ = port;
    return port;
}

// Does nothing unless started, so the destructor may follow an explicit stop. The fault sender is
// stopped first because it sends and closes links through this server.
void CVenueTradeServer::StopServer() {
    if (!started_) return;
    faults_.Stop();
    PostQuit();
    Join();
    started_ = false;
}

// Replaces the account logged in now, keeping its books but giving them the new account id. Handle
// also uses it to store a changed password.
void CVenueTradeServer::SetAccount(const STradeAccount& a) {
    std::lock_guard<std::mutex> g(mu_);
    account_ = a;
    mm_.accountId = a.accountId;
}

void CVenueTradeServer::AddAccount(const STradeAccount& a) {
    std::lock_guard<std::mutex> g(mu_);
    // The books stay unopened until this user's first login, in SwitchAccountLocked.
    SAccountBooks b;
    b.account = a;
    others_.push_back(b);
}

void CVenueTradeServer::SetUpdateLink(const std::string& link) {
    std::lock_guard<std::mutex> g(mu_);
    account_.updateLink = link;
    // The waiting accounts get it as well, or the link would change back when one of them logs in.
    for (SAccountBooks& o : others_) o.account.updateLink = link;
}

// The caller holds mu_. An unknown user changes nothing.
bool CVenueTradeServer::SwitchAccountLocked(const std::string& userId) {
    if (account_.userId == userId) return true;
    for (SAccountBooks& o : others_) {
        if (o.account.userId != userId) continue;
        if (!o.opened) {
            // Fresh books on the same market as the account's before it.
            o.mm = CVenueMmBook();
            o.mm.SetSymbols(symbols_);
            o.mm.livePriceUnits = mm_.livePriceUnits;
            o.mm.accountId = o.account.accountId;
            o.mm.OpenFrom(history_, LocalDate(std::time(nullptr)));
            o.opened = true;
        }
        // The slot now holds the account that was logged in, with its books, and can be found
        // again by its user id. Its opened flag stays right, since those books were opened too.
        // With A logged in and B waiting, a login of B leaves A in B's slot.
        std::swap(account_, o.account);
        std::swap(mm_, o.mm);
        return true;
    }
    return false;
}

STradeAccount CVenueTradeServer::Account() {
    std::lock_guard<std::mutex> g(mu_);
    return account_;
}

std::vector<std::string> CVenueTradeServer::Links() {
    std::lock_guard<std::mutex> g(mu_);
    // Returns a copy, so callers send to or close links without holding mu_, which OnLinkDown
    // needs.
    return links_;
}

int CVenueTradeServer::LiveLinks() {
    int n = 0;
    for (const std::string& l : Links()) n += IsLinkUp(l);
    return n;
}

void CVenueTradeServer::DropLinks() {
    for (const std::string& l : Links()) CloseLink(l);
}

// With frame off the bytes go out as they are, which broken packages and bytes already framed by
// Framed need. The buffer is handed to Send together with the function that frees it.
void CVenueTradeServer::SendPackage(const std::string& linkId, const std::string& bytes, bool frame) {
    CMyBuffer* pkg = new CMyBuffer;
    if (frame)
        MakePkg(pkg, bytes.data(), static_cast<int32_t>(bytes.size()));
    else
        pkg->Append(bytes.data(), static_cast<int32_t>(bytes.size()));
    Send(linkId, pkg, CMyBuffer::Delete, 1, 1, 1);
}

// Carries the session of the account logged in now. It goes straight to SendPackage, so
// stallReplies and the reply faults do not touch it.
void CVenueTradeServer::Push(const std::string& type, const TradeFields& fields) {
    std::string msg = BuildMessage(type, Account().sessionId, fields);
    for (const std::string& l : Links()) SendPackage(l, msg, true);
}

void CVenueTradeServer::SendBody(const std::string& body) {
    for (const std::string& l : Links()) SendPackage(l, body, true);
}

void CVenueTradeServer::SendRawBytes(const std::string& bytes) {
    for (const std::string& l : Links()) SendPackage(l, bytes, false);
}

std::vector<STradeRequest> CVenueTradeServer::Requests() {
    std::lock_guard<std::mutex> g(mu_);
    return requests_;
}

STradeRequest CVenueTradeServer::LastOfType(const std::string& type) {
    std::lock_guard<std::mutex> g(mu_);
    for (auto it = requests_.rbegin(); it != requests_.rend(); ++it)
        if (it->type == type) return *it;
    return STradeRequest();
}

int CVenueTradeServer::CountType(const std::string& type) {
    std::lock_guard<std::mutex> g(mu_);
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                          [&](const STradeRequest& r) { return r.type == type; }));
}

// n is a total since the server was created, not a number of new messages, so it may be met at
// once. The condition counts for itself because CountType would lock mu_ again.
bool CVenueTradeServer::WaitForCount(const std::string& type, int n, int timeoutMs) {
    std::unique_lock<std::mutex> g(mu_);
    return cv_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] {
        return std::count_if(requests_.begin(), requests_.end(),
                             [&](const STradeRequest& r) { return r.type == type; }) >= n;
    });
}

bool CVenueTradeServer::WaitForAccepted(int n, int timeoutMs) {
    std::unique_lock<std::mutex> g(mu_);
    return cv_.wait_for(g, std::chrono::milliseconds(timeoutMs), [&] { return accepted_.load() >= n; });
}

int CVenueTradeServer::VGetOnePkgLen(const char* data, int available, SHMLinkInfo*) {
    return GetFramePkgLen(data, available);
}

// A null package means no heartbeat: the fault sender holds them for this link, or sendHeartbeats
// is off. Stalled replies do not stop heartbeats.
CMyBuffer* CVenueTradeServer::VMakeHeartbeatPkg(SHMLinkInfo* link, HMFreeFn* freeFn) {
    if (link && faults_.HoldsHeartbeats(link->linkId)) return nullptr;
    return sendHeartbeats.load() ? MakeHeartbeatPkg(freeFn) : nullptr;
}

void CVenueTradeServer::OnAccepted(SHMLinkInfo* link, SHMLinkInfo*) {
    if (refuseConnections.load()) {
        CloseLink(link->linkId);
        // A refused link still counts as accepted, so WaitForAccepted sees it, but it never enters
        // links_ and gets no pushes.
        accepted_.fetch_add(1);
        cv_.notify_all();
        return;
    }
    faults_.NoteLink(link->linkId, link->socket);
    {
        std::lock_guard<std::mutex> g(mu_);
        links_.push_back(link->linkId);
        accepted_.fetch_add(1);
    }
    cv_.notify_all();
}

void CVenueTradeServer::OnLinkDown(SHMLinkInfo* link, int) {
    faults_.ForgetLink(link->linkId);
    std::lock_guard<std::mutex> g(mu_);
    // A link refused in OnAccepted is not in the list, and then nothing is removed.
    links_.erase(std::remove(links_.begin(), links_.end(), link->linkId), links_.end());
}

void CVenueTradeServer::OnRecvPkg(SHMLinkInfo* link, CMyBuffer* package, int*) {
    SPkgHeader h;
    char* body = nullptr;
    int len = 0;
    if (refuseConnections.load()) return;  // such a link is being closed: say nothing on it
    if (UnpackPkg(*package, &h, &body, &len) != 0) return;
    // Copied by length, since the unpacked body is a separate allocation that is released right
    // after.
    std::string b(body, static_cast<size_t>(len));
    delete[] body;
    if (IsHeartbeatBody(b.data(), len)) {
        heartbeats_.fetch_add(1);
        return;
    }
    STradeRequest r;
    r.linkId = link->linkId;
    r.body = b;
    // The result is ignored on purpose of recording: a malformed message is kept too, with the
    // fields read so far and an empty type if 1035 was not among them.
    SplitMessage(b, r.fields);
    r.type = r.fields.count(1035) ? r.fields[1035] : std::string();
    r.session = r.fields.count(336) ? r.fields[336] : std::string();
    {
        std::lock_guard<std::mutex> g(mu_);
        requests_.push_back(r);
    }
    // Waiters wake before the request is handled, so a test returning from WaitForCount cannot
    // assume that the reply is out or the books have changed.
    cv_.notify_all();
    // With both stall switches on the request is carried out and SendReply drops the answer; with
    // stallReplies alone it is only recorded.
    if (!stallReplies.load() || stallTakesRequests.load()) Handle(r);
}

void CVenueTradeServer::Reply(const std::string& linkId, const std::string& type, const TradeFields& fields) {
    SendReply(linkId, BuildMessage(type, Account().sessionId, fields));
}

// The first branch that takes the request ends the chain, so the order of the helpers matters:
// each returns false for what is not its own and lets the next one try.
void CVenueTradeServer::Handle(const STradeRequest& r) {
    STradeAccount a = Account();
    auto get = [&](int tag) { return r.fields.count(tag) ? r.fields.at(tag) : std::string(); };
    if (r.type == "1001") {
        std::string before;
        {
            std::lock_guard<std::mutex> g(mu_);
            before = account_.userId;
            // The switch comes before the password check, so that the digest compared is that of
            // the user asking. For an unknown user the account stays as it was, and the user id
            // comparison below then refuses with 3.
            SwitchAccountLocked(get(1));
        }
        a = Account();
        // A code set by the test wins over the check of user and password.
        int refuse = refuseLoginCode.load();
        if (refuse == 0 && (get(1) != a.userId || get(91) != a.passwordDigest)) refuse = 3;
        if (refuse != 0) {
            // A refused login leaves the books of the account logged in before.
            {
                std::lock_guard<std::mutex> g(mu_);
                SwitchAccountLocked(before);
            }
            // Sent after switching back, so the header names the session of the account that was
            // logged in before.
            Reply(r.linkId, "1002", {{9001, std::to_string(refuse)}, {9002, "refused by the venue"}});
            return;
        }
        TradeFields f = {{9001, "0"}, {336, a.sessionId}, {1, a.accountId}, {9103, a.customerName},
                         {9095, a.mustChangePassword}, {9318, a.accessText}};
        if (!a.signStatus.empty() || !a.updateLink.empty()) {  // the client takes 8137 with 8135 only
            f.push_back({8135, a.signStatus});
            f.push_back({8137, a.updateLink});
            f.push_back({8140, a.fundSignStatus});
            if (!a.signBankText.empty()) f.push_back({8136, a.signBankText});
            if (!a.fundSignCode.empty()) f.push_back({8139, a.fundSignCode});
        }
        if (!a.fundSignBank.empty()) f.push_back({9305, a.fundSignBank});
        if (!a.accountType.empty()) f.push_back({9096, a.accountType});
        Reply(r.linkId, "1002", f);
    } else if (r.type == "1003") {
        const bool fund = get(8131) == "3";
        // Kind 3 is checked against the fund password, other kinds against the login password. An
        // empty new password gets the same refusal as a wrong old one.
        if (get(91) != (fund ? a.fundPasswordDigest : a.passwordDigest) || get(9107).empty()) {
            Reply(r.linkId, "1004", {{9001, "4"}, {9002, "旧密码错误"}});
            return;
        }
        if (get(8131) == "0") {
            // a is a copy, so the change only lasts through SetAccount.
            a.passwordDigest = get(9107);
            SetAccount(a);
        } else if (fund) {
            a.fundPasswordDigest = get(9107);
            SetAccount(a);
        }
        Reply(r.linkId, "1004", {{9001, "0"}});
    } else if (r.type == "1005") {
        // logout: nothing is answered
    } else if (r.type == "2015") {
        ReplyMmSymbols(r.linkId);
    } else if (r.type == "2051" || r.type == "2053") {
        // Answered also when the venue holds none: a request left unanswered ends the
        // client's link after a few seconds.
        ReplyBulletins(r);
    } else if (ReplyMmDirect(r)) {
        // a market-maker list's close or delivery, before the market maker takes every 1011
    } else if (ReplyMm(r)) {
        // the market maker's
    } else if (ReplyFunds(r)) {
        // answered by the funds
    } else if (IsHistoryQuery(r.type)) {
        ReplyHistory(r);
    } else if (ReplyDelivery(r)) {
        // answered by the deliveries
    } else if (ReplySpot(r)) {
        // answered (or stalled) by the spot market
    } else if (ReplyWarehouse(r)) {
        // answered by the warehouse store
    } else if (answerQueries.load() && r.type.size() == 4) {
        // The answer's type is the request's plus one, with result 0 and no rows: a 2031 that gets
        // this far is answered with 2032.
        int t = atoi(r.type.c_str());
        Reply(r.linkId, std::to_string(t + 1), {{9001, "0"}, {9003, "0"}});
    }
}

// --- faults ---

std::string CVenueTradeServer::Framed(const std::string& body) {
    CMyBuffer pkg;
    MakePkg(&pkg, body.data(), static_cast<int32_t>(body.size()));
    return std::string(pkg.read, static_cast<size_t>(pkg.Used()));
}

void CVenueTradeServer::SendReply(const std::string& linkId, const std::string& message) {
    // Dropped without a trace for the sender; the request itself has already been carried out.
    if (faults_.IsHalfClosed(linkId) || stallReplies.load()) return;
    VENUE_FAULT fault = VENUE_FAULT_NONE;
    // One fault applies per reply, in the order delay, trickle, twice: with replyDelayMs at 50 and
    // replyTwice on, the reply goes out late but once.
    if (replyDelayMs.load() > 0) {
        fault = VENUE_FAULT_DELAY;
        faults_.delayMs.store(replyDelayMs.load());
    } else if (trickleReplyMs.load() > 0) {
        fault = VENUE_FAULT_TRICKLE;
        faults_.trickleEveryMs.store(trickleReplyMs.load());
    } else if (replyTwice.load()) {
        fault = VENUE_FAULT_TWICE;
    }
    if (fault == VENUE_FAULT_NONE)
        SendPackage(linkId, message, true);
    else
        faults_.Send(linkId, Framed(message), fault);
}

void CVenueTradeServer::FaultToEveryLink(const std::string& framed, VENUE_FAULT fault) {
    for (const std::string& l : Links()) faults_.Send(l, framed, fault);
}

void CVenueTradeServer::SendGarbage() { FaultToEveryLink(std::string(), VENUE_FAULT_GARBAGE); }

void CVenueTradeServer::SendOversize() {
    // Starts from a good package, which the fault sender then spoils.
    FaultToEveryLink(Framed(BuildMessage("9999", Account().sessionId, {})), VENUE_FAULT_OVERSIZE);
}

void CVenueTradeServer::SendTruncatedThenClose() {
    FaultToEveryLink(Framed(BuildMessage("9999", Account().sessionId, {})), VENUE_FAULT_TRUNCATE);
}

void CVenueTradeServer::SendMalformedBody() { SendBody(CVenueFaultSender::MalformedBody()); }

void CVenueTradeServer::HalfCloseLinks() {
    // From then on SendReply drops replies to these links, while OnRecvPkg still records what
    // arrives on them.
    for (const std::string& l : Links()) faults_.HalfClose(l);
}

}  // namespace venue
