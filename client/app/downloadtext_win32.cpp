#include "downloadtext.h"

#include <windows.h>
#include <wininet.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "updatecheck.h"

namespace {
struct InternetHandle {
    HINTERNET h;
    explicit InternetHandle(HINTERNET handle) : h(handle) {}
    ~InternetHandle() {
        if (h) InternetCloseHandle(h);
    }
};

// One download, shared by the caller and the thread that runs it, so a caller that stops
// waiting leaves nothing behind that the thread still uses.
struct SDownload {
    std::string host, path, body;
    int port = 0, timeoutMs = 0, result = 504;
    std::mutex mu;
    HINTERNET session = nullptr;  // closed by whoever ends first: that cancels a blocked call
    HANDLE done = ::CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ~SDownload() {
        if (done) ::CloseHandle(done);
    }
    void CloseSession() {
        std::lock_guard<std::mutex> g(mu);
        if (session) InternetCloseHandle(session);
        session = nullptr;
    }
};

int Fetch(SDownload& d, std::string* body);
}  // namespace

// The time-outs given to the internet access are not always kept (a server that accepts and
// never answers can hold a receive for ever), so the whole download is bounded here as well.
int DownloadText(const char* host, int port, const char* path, int timeoutMs, std::string* body) {
    body->clear();
    if (!host || !*host || !path) return 504;
    auto d = std::make_shared<SDownload>();
    if (!d->done) return 504;
    d->host = host;
    d->path = path;
    d->port = port;
    d->timeoutMs = timeoutMs;
    std::thread([d] {
        d->result = Fetch(*d, &d->body);
        d->CloseSession();
        ::SetEvent(d->done);
    }).detach();
    const DWORD bound = timeoutMs > 0 ? 2u * static_cast<DWORD>(timeoutMs) : INFINITE;
    if (::WaitForSingleObject(d->done, bound) != WAIT_OBJECT_0) {
        d->CloseSession();
        return 504;
    }
    if (d->result == 0) body->swap(d->body);
    return d->result;
}

namespace {
int Fetch(SDownload& d, std::string* body) {
    const char* host = d.host.c_str();
    const char* path = d.path.c_str();
    const int port = d.port, timeoutMs = d.timeoutMs;
    {
        std::lock_guard<std::mutex> g(d.mu);
        d.session = InternetOpenA("YAVClient", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    }
    HINTERNET session = d.session;  // the caller may close it to end a blocked call
    if (!session) return 504;
    DWORD timeout = static_cast<DWORD>(timeoutMs > 0 ? timeoutMs : 0);
    DWORD retries = 1;
    InternetSetOptionA(session, INTERNET_OPTION_CONNECT_TIMEOUT, &timeout, sizeof timeout);
    InternetSetOptionA(session, INTERNET_OPTION_CONNECT_RETRIES, &retries, sizeof retries);
    // A server that accepts and then says nothing must not hold start-up for ever.
    InternetSetOptionA(session, INTERNET_OPTION_RECEIVE_TIMEOUT, &timeout, sizeof timeout);
    InternetSetOptionA(session, INTERNET_OPTION_SEND_TIMEOUT, &timeout, sizeof timeout);
    InternetHandle connection(
        InternetConnectA(session, host, static_cast<INTERNET_PORT>(port), nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection.h) return 504;
    InternetHandle request(HttpOpenRequestA(connection.h, "GET", path, nullptr, nullptr, nullptr,
                                            INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_PRAGMA_NOCACHE, 0));
    if (!request.h || !HttpSendRequestA(request.h, nullptr, 0, nullptr, 0)) return 504;

    DWORD status = 0, size = sizeof status;
    if (HttpQueryInfoA(request.h, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &status, &size, nullptr) && status != 200)
        return static_cast<int>(status);
    char lengthText[32] = {};
    size = sizeof lengthText - 1;
    bool known = HttpQueryInfoA(request.h, HTTP_QUERY_CONTENT_LENGTH, lengthText, &size, nullptr) != FALSE;
    unsigned long long length = known ? std::strtoull(lengthText, nullptr, 10) : kUpdateBodyLimit + 1;
    if (known && length > kUpdateBodyLimit) return 413;

    std::vector<char> buffer;
    char block[1024];
    for (;;) {
        DWORD want = sizeof block;
        if (buffer.size() + want > length) want = static_cast<DWORD>(length - buffer.size());
        if (want == 0) break;
        DWORD got = 0;
        if (!InternetReadFile(request.h, block, want, &got)) return 504;
        if (got == 0) break;
        buffer.insert(buffer.end(), block, block + got);
        if (!known && buffer.size() > kUpdateBodyLimit) return 413;
    }
    buffer.push_back('\0');
    body->assign(buffer.data());  // up to the first zero byte, as text
    return 0;
}
}  // namespace
