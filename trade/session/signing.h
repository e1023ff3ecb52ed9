// Certificate signing of requests: the session creates the signing component (an in-process
// COM server on Windows, found by its class id), selects the user's certificate by subject,
// and signs the texts of the login, password, order and fund requests with it. The portable
// code sees the component through ICertComponent; tests hand in a fake.
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "traderequest.h"
#include "tradetexts.h"

namespace trade {

class CTradeSession;

// The three operations of the component that the session uses.
class ICertComponent {
public:
    virtual ~ICertComponent() = default;
    // Selects the certificate; false when it is not found or not usable.
    virtual bool Initialize(const std::string& subject) = 0;
    // Signs the text with SHA-1; the signature as text.
    virtual bool SignData(const std::string& text, std::string& signature) = 0;
    // The component's description of its last failure.
    virtual std::string LastErrorText() = 0;
};

enum CERT_CREATE_RESULT { CERT_CREATED = 0, CERT_NO_CLASS = 1, CERT_NO_INTERFACE = 2 };
using CertComponentFactory = std::function<std::unique_ptr<ICertComponent>(int* result)>;

// The COM component {0F909DF0-6B9B-477B-ACD8-4833C93CBB97}, interface
// {F2CDC519-6622-4389-9AEE-BE1C12AA3B3D}. Only Windows has it; elsewhere CERT_NO_CLASS.
std::unique_ptr<ICertComponent> CreateComCertComponent(int* result);
// A message box on the calling (UI) thread; the native build prints the text instead.
void ShowUiMessageBox(const std::string& text);

enum { TXT_SIGNER_NO_CLASS = 2056, TXT_SIGNER_NO_INTERFACE = 2057, TXT_SIGNER_NO_CERT = 2058 };

class CTradeSigner : public IRequestSigner {
public:
    using ShowBoxFn = std::function<void(const std::string& text)>;

    CTradeSigner(CTradeSession& session, const ITradeTexts& texts, CertComponentFactory factory = CreateComCertComponent,
                 ShowBoxFn uiBox = ShowUiMessageBox);

    // UI thread, from the start of a link with signing on. 1 done; 0 with the failure shown
    // (text 2056 or 2057).
    int CreateSigner();
    // UI thread: selects the certificate of the session's certSubject. 1 done; 0 with text
    // 2058 and the component's own text in square brackets shown.
    int InitSigner();
    // Any thread, one call at a time. 1 signed; 0 with the component's error text.
    int SignText(const std::string& text, std::string& signature, std::string& error);
    // IRequestSigner: a failure's text goes to the host's message box through the host
    // window, so a signing failure on the connection thread never opens a box on that thread.
    bool Sign(const std::string& text, std::string& signature) override;

    bool HasComponent() const { return component_ != nullptr; }

private:
    CTradeSession& session_;
    const ITradeTexts& texts_;
    CertComponentFactory factory_;
    ShowBoxFn uiBox_;
    std::mutex callLock_;
    std::unique_ptr<ICertComponent> component_;
};

}  // namespace trade
