/*
 * Puts framed replies on a link in deliberately broken ways and remembers which links are
 * half-closed or in the middle of a trickle. Send either writes at once through Io or queues timed
 * work with After, which a single thread carries out in Run. The server reports its links through
 * NoteLink and ForgetLink. mu_ guards the link maps, the queue and the stop flag, and is not held
 * while Io is called.
 */
#include "venuefaults.h"

#include <chrono>

namespace {

// Serves both directions, text to fault and fault to text. A fault without an entry here cannot be
// parsed, and its name comes out as "?".
const struct {
    const char* name;
    VENUE_FAULT fault;
} kFaultNames[] = {
    {"none", VENUE_FAULT_NONE},         {"drop", VENUE_FAULT_DROP},         {"stall", VENUE_FAULT_STALL},
    {"corrupt", VENUE_FAULT_CORRUPT},   {"oversize", VENUE_FAULT_OVERSIZE}, {"truncate", VENUE_FAULT_TRUNCATE},
    {"garbage", VENUE_FAULT_GARBAGE},   {"mute", VENUE_FAULT_MUTE},         {"delay", VENUE_FAULT_DELAY},
    {"twice", VENUE_FAULT_TWICE},       {"halfclose", VENUE_FAULT_HALF_CLOSE}, {"trickle", VENUE_FAULT_TRICKLE},
    {"malformed", VENUE_FAULT_MALFORMED},
};

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

bool ParseVenueFault(const std::string& text, VENUE_FAULT* out) {
    for (const auto& n : kFaultNames) {
        if (text == n.name) {
            *out = n.fault;
            return true;
        }
    }
    return false;
}

const char* VenueFaultName(VENUE_FAULT fault) {
    for (const auto& n : kFaultNames)
        if (n.fault == fault) return n.name;
    return "?";
}

CVenueFaultSender::CVenueFaultSender(Io& io) : io_(io) {}

CVenueFaultSender::~CVenueFaultSender() { Stop(); }

void CVenueFaultSender::Stop() {
    {
        // Setting the flag under the lock keeps Run from missing it between its test and its wait.
        std::lock_guard<std::mutex> g(mu_);
        stopping_ = true;
        due_.clear();
    }
    cv_.notify_all();
    // Joined without the lock, because Run needs mu_ to leave its wait, and an action under way
    // may need it too.
    if (thread_.joinable()) thread_.join();
    std::lock_guard<std::mutex> g(mu_);
    stopping_ = false;  // a server opened again starts a new thread with its first fault
}

void CVenueFaultSender::NoteLink(const std::string& linkId, yavsock::Handle socket) {
    std::lock_guard<std::mutex> g(mu_);
    sockets_[linkId] = socket;
}

void CVenueFaultSender::ForgetLink(const std::string& linkId) {
    std::lock_guard<std::mutex> g(mu_);
    // Forgets the handle without closing it. Clearing all three maps lets a later link with the
    // same id start with no fault state.
    sockets_.erase(linkId);
    halfClosed_.erase(linkId);
    trickling_.erase(linkId);
}

bool CVenueFaultSender::IsHalfClosed(const std::string& linkId) {
    std::lock_guard<std::mutex> g(mu_);
    auto it = halfClosed_.find(linkId);
    return it != halfClosed_.end() && it->second;
}

bool CVenueFaultSender::HoldsHeartbeats(const std::string& linkId) {
    std::lock_guard<std::mutex> g(mu_);
    auto h = halfClosed_.find(linkId);
    auto t = trickling_.find(linkId);
    return (h != halfClosed_.end() && h->second) || (t != trickling_.end() && t->second > 0);
}

void CVenueFaultSender::HalfClose(const std::string& linkId) {
    std::lock_guard<std::mutex> g(mu_);
    auto it = sockets_.find(linkId);
    if (it == sockets_.end()) return;
    // Flag and shutdown happen under one lock, so whoever asks IsHalfClosed after the shutdown is
    // told true.
    halfClosed_[linkId] = true;
    yavsock::ShutdownSend(it->second);
}

std::string CVenueFaultSender::MalformedBody() { return std::string("1035=\x01=\x01\x01garbage", 16); }

std::string CVenueFaultSender::GarbageBytes() {
    std::string g(64, '\0');
    // Runs down from 255 in steps of 3 to 66 at the last index, so the bytes are the same each
    // time and none is zero.
    for (size_t i = 0; i < g.size(); ++i) g[i] = static_cast<char>(0xFF - i * 3);
    return g;
}

void CVenueFaultSender::After(int ms, std::function<void()> f) {
    {
        std::lock_guard<std::mutex> g(mu_);
        if (stopping_) return;
        due_.emplace(NowMs() + ms, std::move(f));
        // The thread starts with the first timed action; a sender that never delays anything has
        // none.
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    // Wakes Run even if it is already waiting, as the new action may be due before the one it
    // waits for.
    cv_.notify_all();
}

void CVenueFaultSender::Run() {
    std::unique_lock<std::mutex> g(mu_);
    while (!stopping_) {
        if (due_.empty()) {
            cv_.wait(g);
            continue;
        }
        int64_t wait = due_.begin()->first - NowMs();
        if (wait > 0) {
            // Any wake-up goes back to the top and reads the queue afresh, since an earlier action
            // may have come in or Stop may have emptied it.
            cv_.wait_for(g, std::chrono::milliseconds(wait));
            continue;
        }
        std::function<void()> f = std::move(due_.begin()->second);
        due_.erase(due_.begin());
        // The actions lock mu_ themselves, through IsHalfClosed or the trickle count, and would
        // deadlock if it were still held. The entry is taken out first because the queue may
        // change meanwhile.
        g.unlock();
        f();
        g.lock();
    }
}

void CVenueFaultSender::Send(const std::string& linkId, const std::string& framed, VENUE_FAULT fault) {
    if (IsHalfClosed(linkId)) return;
    switch (fault) {
        case VENUE_FAULT_DROP:
        case VENUE_FAULT_STALL:
        case VENUE_FAULT_MUTE:
            return;
        case VENUE_FAULT_CORRUPT: {
            std::string bytes = framed;
            // The XOR changes the byte whatever its value. A package of 8 bytes or fewer goes out
            // unchanged.
            if (bytes.size() > 8) bytes[8] = static_cast<char>(bytes[8] ^ 0x5A);
            io_.SendBytes(linkId, bytes);
            return;
        }
        // The package's own first 12 bytes give way to the false header and the rest follows. The
        // size check keeps substr from throwing on a shorter package.
        case VENUE_FAULT_OVERSIZE:
            // A header that announces a body of the links' limit: 0x500000 bytes.
            io_.SendBytes(linkId, std::string("\x01\x00\x00\x00\x00\x50\x00\x00\x00\x00\x00\x00", 12) +
                                      framed.substr(framed.size() > 12 ? 12 : framed.size()));
            return;
        case VENUE_FAULT_TRUNCATE:
            io_.SendBytes(linkId, framed.substr(0, framed.size() / 2));
            // Closing resets the connection; the half package leaves first.
            After(100, [this, linkId] { io_.CloseLinkNow(linkId); });
            return;
        case VENUE_FAULT_GARBAGE:
            io_.SendBytes(linkId, GarbageBytes());
            return;
        case VENUE_FAULT_DELAY:
            // The reply is captured by value because it is sent after Send has returned. The link
            // is asked about again then, as it may have been half-closed during the delay.
            After(delayMs.load(), [this, linkId, framed] {
                if (!IsHalfClosed(linkId)) io_.SendBytes(linkId, framed);
            });
            return;
        case VENUE_FAULT_TWICE:
            io_.SendBytes(linkId, framed + framed);
            return;
        case VENUE_FAULT_HALF_CLOSE:
            HalfClose(linkId);
            return;
        case VENUE_FAULT_TRICKLE: {
            // At least 1: a piece of 0 would divide by zero below and never move the loop on.
            const size_t piece = static_cast<size_t>(trickleBytes.load() > 0 ? trickleBytes.load() : 1);
            const int every = trickleEveryMs.load();
            {
                std::lock_guard<std::mutex> g(mu_);
                // Rounded up: 10 bytes in pieces of 4 count as 3. The count is added before any
                // piece is queued, so heartbeats are held from the start, and added rather than
                // set because another package may still be trickling.
                trickling_[linkId] += static_cast<int>((framed.size() + piece - 1) / piece);
            }
            // Piece k is due k intervals from now, so at 200 ms the pieces leave at about 0, 200
            // and 400 ms.
            for (size_t off = 0, k = 0; off < framed.size(); off += piece, ++k)
                After(static_cast<int>(k) * every, [this, linkId, bit = framed.substr(off, piece)] {
                    io_.SendBytes(linkId, bit);
                    std::lock_guard<std::mutex> g(mu_);
                    auto t = trickling_.find(linkId);
                    if (t != trickling_.end() && t->second > 0) --t->second;
                });
            return;
        }
        // Sends the package as it is; a malformed reply comes this way too, its body already
        // replaced by the caller.
        default:
            io_.SendBytes(linkId, framed);
    }
}

yavsock::Handle OpenSilentClient(uint16_t port) {
    yavsock::Handle s = yavsock::OpenTcp();
    if (s == yavsock::kNoSocket) return s;
    int r = yavsock::Connect(s, 0x7F000001u, port);
    // A result of 1 means the connection is still being made, and it gets up to 3 seconds. On
    // failure the socket is closed here, so the caller owns a handle only when one is returned.
    if (r < 0 || (r == 1 && yavsock::WaitWritable(s, 3000) != 1)) {
        yavsock::Close(s);
        return yavsock::kNoSocket;
    }
    return s;
}
