/*
 * Drives the certificate component for the session: CreateSigner makes it, InitSigner selects the
 * certificate, and SignText and Sign then use it for requests. Calls into the component run under
 * callLock_, so the UI and connection threads take turns.
 */
#include "signing.h"

#include "tradesession.h"

namespace trade {

CTradeSigner::CTradeSigner(CTradeSession& session, const ITradeTexts& texts, CertComponentFactory factory,
                           ShowBoxFn uiBox)
    : session_(session), texts_(texts), factory_(std::move(factory)), uiBox_(std::move(uiBox)) {}

int CTradeSigner::CreateSigner() {
    std::lock_guard<std::mutex> g(callLock_);
    int result = CERT_NO_CLASS;
    std::unique_ptr<ICertComponent> c = factory_ ? factory_(&result) : nullptr;
    if (!c) {
        uiBox_(texts_.GetText(result == CERT_NO_INTERFACE ? TXT_SIGNER_NO_INTERFACE : TXT_SIGNER_NO_CLASS));
        return 0;
    }
    component_ = std::move(c);
    return 1;
}

int CTradeSigner::InitSigner() {
    std::string subject = session_.localSetup.Get().certSubject;
    std::string error;
    {
        // The error text is fetched under the lock, before another call can replace it; the box
        // opens after the lock is left, so signing does not wait for the user.
        std::lock_guard<std::mutex> g(callLock_);
        if (!component_) return 0;
        if (component_->Initialize(subject)) return 1;
        error = component_->LastErrorText();
    }
    uiBox_(texts_.GetText(TXT_SIGNER_NO_CERT) + "[" + error + "]");
    return 0;
}

int CTradeSigner::SignText(const std::string& text, std::string& signature, std::string& error) {
    std::lock_guard<std::mutex> g(callLock_);
    signature.clear();
    error.clear();
    if (!component_) return 0;
    if (component_->SignData(text, signature)) return 1;
    // Drops anything the component wrote before failing, so a failed call leaves no partial
    // signature.
    signature.clear();
    error = component_->LastErrorText();
    return 0;
}

bool CTradeSigner::Sign(const std::string& text, std::string& signature) {
    std::string error;
    if (SignText(text, signature, error)) return true;
    session_.SendHostText(error);
    return false;
}

}  // namespace trade
