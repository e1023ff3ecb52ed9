// The signing component through COM: created in process by class id, texts crossing as BSTR
// in the ANSI code page, every BSTR freed after use.
#include <objbase.h>

#include "certsigncom.h"
#include "signing.h"

namespace trade {

namespace {

// The first conversion call only measures and the second fills. Lengths are passed explicitly, so
// embedded zeros survive, and SysAllocStringLen adds the terminator itself. An empty string gives
// an empty BSTR, not null. The caller frees the result.
BSTR ToBstr(const std::string& s) {
    int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    BSTR b = SysAllocStringLen(nullptr, static_cast<UINT>(n));
    if (b && n > 0) MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), b, n);
    return b;
}

// Leaves the BSTR with the caller, who still has to free it. Null gives an empty string.
std::string FromBstr(BSTR b) {
    if (!b) return std::string();
    int len = static_cast<int>(SysStringLen(b));
    int n = WideCharToMultiByte(CP_ACP, 0, b, len, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, b, len, &out[0], n, nullptr, nullptr);
    return out;
}

// Owns the one reference it is given and releases it in the destructor, so the creator must not
// release the pointer as well.
class CComCertComponent : public ICertComponent {
public:
    explicit CComCertComponent(ICertSignCom* p) : p_(p) {}
    ~CComCertComponent() override { p_->Release(); }

    bool Initialize(const std::string& subject) override {
        BSTR s = ToBstr(subject);
        LONG out = 0;
        HRESULT hr = p_->Initialize(s, 0, 0, &out);
        SysFreeString(s);
        // Compared with S_OK exactly, so other success codes such as S_FALSE count as failure.
        return hr == S_OK;
    }
    bool SignData(const std::string& text, std::string& signature) override {
        BSTR t = ToBstr(text);
        BSTR hash = SysAllocString(L"sha-1");
        BSTR out = nullptr;
        HRESULT hr = p_->SignData(t, hash, &out);
        SysFreeString(t);
        SysFreeString(hash);
        // The caller's signature is changed only on success. The BSTR is freed either way, which
        // is fine for null.
        if (hr == S_OK) signature = FromBstr(out);
        SysFreeString(out);
        return hr == S_OK;
    }
    // Gives an empty string when the component cannot supply a text.
    std::string LastErrorText() override {
        BSTR out = nullptr;
        std::string text;
        if (p_->GetLastErrorText(&out) == S_OK) text = FromBstr(out);
        SysFreeString(out);
        return text;
    }

private:
    ICertSignCom* p_;
};

}  // namespace

// Returns null on failure, with the reason in result when the caller passed one: the class could
// not be created, or it lacks the signing interface.
std::unique_ptr<ICertComponent> CreateComCertComponent(int* result) {
    // Harmless when the thread has COM already; the component is free-threaded, so the
    // connection thread may use the pointer created here.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IUnknown* unk = nullptr;
    if (FAILED(CoCreateInstance(kCertSignClsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                reinterpret_cast<void**>(&unk))) || !unk) {
        if (result) *result = CERT_NO_CLASS;
        return nullptr;
    }
    ICertSignCom* p = nullptr;
    HRESULT hr = unk->QueryInterface(kCertSignIid, reinterpret_cast<void**>(&p));
    // The queried pointer holds its own reference, so the first one can go whether or not the
    // query succeeded.
    unk->Release();
    if (FAILED(hr) || !p) {
        if (result) *result = CERT_NO_INTERFACE;
        return nullptr;
    }
    if (result) *result = CERT_CREATED;
    return std::unique_ptr<ICertComponent>(new CComCertComponent(p));
}

// Has no owner window and blocks the calling thread until the user closes it.
void ShowUiMessageBox(const std::string& text) { MessageBoxA(nullptr, text.c_str(), "", MB_OK | MB_ICONWARNING); }

}  // namespace trade
