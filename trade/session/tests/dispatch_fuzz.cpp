// The dispatcher's entry over arbitrary bytes of one package body. With the first byte odd the
// rest gets a correct trailer, so the fuzzer reaches the parsers behind the checksum.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "dispatcher.h"
#include "sessionhelpers.h"
#include "tradesession.h"
#include "yav_msg_sink.h"

namespace {

class SinkLink : public trade::ITradeLink {
public:
    bool IsUsable() const override { return true; }
    int SendPkg(std::string&& m) override {
        std::string().swap(m);
        return 0;
    }
};

struct World {
    trade::CTradeSession session;
    trade::CTradeTextMap texts;
    SinkLink link;
    yavos::RecordingWindow notify, host, panel;
    yavos::WindowHandle slot;
    trade::CLoginFlow login{session, texts, nullptr};
    trade::CReplyDispatcher dispatcher{session, texts, login};
    World() {
        texts.Set(1134, "E");
        texts.Set(1059, "M");
        session.SetLink(&link);
        session.SetNotifyTarget(notify.Handle(), 1030);
        session.SetRecvTarget(host.Handle(), trade::WM_ACCOUNT_SUMMARY);
        slot = panel.Handle();
        session.RegisterWindow(&slot);
        trade::SetReplyLogSink([](const char*) {});
    }
    void Drain() {
        for (const auto& m : panel.Messages())
            if (m.msg == trade::WM_TRADE_RESPONSE) trade::FreeHeapText(reinterpret_cast<char*>(m.lParam));
        panel.Clear();
        notify.Clear();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // A fresh session per input: one living across all inputs grows without end and makes
    // a fault depend on every input before it.
    std::unique_ptr<World> w(new World());
    std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        unsigned sum = 0;
        for (unsigned char c : body) sum += c;
        char trailer[16];
        snprintf(trailer, sizeof trailer, "1010=%03u\x01", sum % 256);
        body += trailer;
    }
    w->dispatcher.DispatchReply(body.data(), body.size());
    w->Drain();
    return 0;
}
