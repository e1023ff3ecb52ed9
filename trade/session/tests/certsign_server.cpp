// A stand-in for the certificate signing component, for the Windows tests: an in-process COM
// server with the component's class id and interface that selects a certificate by subject
// from the PEM files of a folder (YAV_CERTSIGN_STORE; each file a certificate and its
// unencrypted key) and signs texts with SHA-1, the signature as base64 text.
#include <windows.h>
#include <objbase.h>
#include <olectl.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "certsigncom.h"

namespace {

// DllMain stores the module handle here so that DllRegisterServer can ask for this DLL's own path;
// with a null handle the call would return the path of the host program.
HMODULE g_module = nullptr;
// Counts live CCertSign objects through their constructor and destructor. The static factory is
// not counted, so it does not keep the DLL loaded by itself.
std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};

// A null BSTR is COM's empty string, hence the early return. The length comes from the BSTR's own
// prefix, so zeros inside the text survive. The first conversion only measures, the second fills,
// both in the ANSI code page.
std::string Narrow(BSTR b) {
    if (!b) return std::string();
    int len = static_cast<int>(SysStringLen(b));
    int n = WideCharToMultiByte(CP_ACP, 0, b, len, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    if (n > 0) WideCharToMultiByte(CP_ACP, 0, b, len, &out[0], n, nullptr, nullptr);
    return out;
}

// Measures, allocates and then fills, like Narrow in reverse. The caller owns the result and frees
// it with SysFreeString; a failed allocation gives null.
BSTR Wide(const std::string& s) {
    int n = MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    BSTR b = SysAllocStringLen(nullptr, static_cast<UINT>(n));
    if (b && n > 0) MultiByteToWideChar(CP_ACP, 0, s.data(), static_cast<int>(s.size()), b, n);
    return b;
}

// With a null buffer OpenSSL allocates the line itself, in the slash form such as "/C=DE/CN=user",
// and it has to go back through OPENSSL_free.
std::string SubjectLine(X509* cert) {
    char* t = X509_NAME_oneline(X509_get_subject_name(cert), nullptr, 0);
    std::string s = t ? t : "";
    OPENSSL_free(t);
    return s;
}

// A subject without a common name leaves the zeroed buffer alone and yields "". Names longer than
// 255 bytes are cut to fit the terminator.
std::string CommonName(X509* cert) {
    char cn[256] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, cn, sizeof cn);
    return cn;
}

// One selected key and one error text per object, both guarded by mu_. Initialize has to succeed
// before SignData can sign; after a failing call GetLastErrorText gives the reason.
class CCertSign : public ICertSignCom {
public:
    CCertSign() { g_objects.fetch_add(1); }
    ~CCertSign() {
        EVP_PKEY_free(key_);
        g_objects.fetch_sub(1);
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, kCertSignIid)) {
            *out = static_cast<ICertSignCom*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(refs_.fetch_add(1) + 1); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is taken from fetch_sub's result and not read again: once another thread drops
        // the last reference, the object may be gone.
        long r = refs_.fetch_sub(1) - 1;
        if (r == 0) delete this;
        return static_cast<ULONG>(r);
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // Walks the *.pem files in the order the file system returns them and stops at the first that
    // Select accepts. On success *out is 1, otherwise 0 with E_FAIL, and a key chosen by an
    // earlier call stays selected.
    HRESULT STDMETHODCALLTYPE Initialize(BSTR subject, LONG, LONG, LONG* out) override {
        std::lock_guard<std::mutex> g(mu_);
        std::string want = Narrow(subject);
        if (out) *out = 0;
        char store[MAX_PATH] = {};
        GetEnvironmentVariableA("YAV_CERTSIGN_STORE", store, sizeof store);
        std::string pattern = std::string(store) + "\\*.pem";
        WIN32_FIND_DATAA fd;
        // An empty subject skips the search. Otherwise it would equal the empty CommonName of a
        // certificate that has none, and that certificate would be selected.
        HANDLE h = want.empty() ? INVALID_HANDLE_VALUE : FindFirstFileA(pattern.c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                if (Select(std::string(store) + "\\" + fd.cFileName, want)) {
                    FindClose(h);
                    if (out) *out = 1;
                    return S_OK;
                }
            } while (FindNextFileA(h, &fd));
            FindClose(h);
        }
        error_ = "certificate not found: " + want;
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Unused8() override { return E_NOTIMPL; }
    // *signature is set to null before any other check, so a failing call leaves the caller
    // nothing to free. On success the caller owns the new BSTR.
    HRESULT STDMETHODCALLTYPE SignData(BSTR text, BSTR hashName, BSTR* signature) override {
        std::lock_guard<std::mutex> g(mu_);
        if (!signature) return E_POINTER;
        *signature = nullptr;
        if (!key_) {
            error_ = "no certificate selected";
            return E_FAIL;
        }
        // The comparison is exact: "SHA-1" or "sha1" is refused.
        if (Narrow(hashName) != "sha-1") {
            error_ = "unsupported hash";
            return E_INVALIDARG;
        }
        std::string data = Narrow(text);
        // EVP_PKEY_get_size gives an upper bound, which EVP_DigestSign replaces in len with the
        // real length. RSA fills it, while an EC signature can be shorter.
        std::vector<unsigned char> sig(static_cast<size_t>(EVP_PKEY_get_size(key_)));
        size_t len = sig.size();
        EVP_MD_CTX* md = EVP_MD_CTX_new();
        bool ok = md && EVP_DigestSignInit(md, nullptr, EVP_sha1(), nullptr, key_) == 1 &&
                  EVP_DigestSign(md, sig.data(), &len, reinterpret_cast<const unsigned char*>(data.data()),
                                 data.size()) == 1;
        EVP_MD_CTX_free(md);
        if (!ok) {
            error_ = "signing failed";
            return E_FAIL;
        }
        // Three bytes become four characters, rounded up, plus one byte for the terminator
        // EVP_EncodeBlock writes. A 256-byte signature needs 4 * 86 + 1 = 345 bytes; the call
        // returns 344, and resize drops the terminator.
        std::string b64(4 * ((len + 2) / 3) + 1, '\0');
        int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&b64[0]), sig.data(), static_cast<int>(len));
        b64.resize(static_cast<size_t>(n));
        *signature = Wide(b64);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Unused10() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused11() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Unused12() override { return E_NOTIMPL; }
    // Hands out a fresh copy the caller frees. Success does not clear error_, so the text is
    // meaningful only right after a failure.
    HRESULT STDMETHODCALLTYPE GetLastErrorText(BSTR* text) override {
        std::lock_guard<std::mutex> g(mu_);
        if (!text) return E_POINTER;
        *text = Wide(error_);
        return S_OK;
    }

private:
    // Accepts a file when the wanted text equals either the whole subject line or the common name
    // alone. The old key is freed only once a new one has been read, so a file without a usable
    // key changes nothing.
    bool Select(const std::string& path, const std::string& want) {
        BIO* bio = BIO_new_file(path.c_str(), "r");
        if (!bio) return false;
        X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
        bool match = cert && (SubjectLine(cert) == want || CommonName(cert) == want);
        EVP_PKEY* key = nullptr;
        // The rewind lets the key stand before the certificate in the file, since the PEM readers
        // skip blocks of other kinds while searching forward.
        if (match) {
            (void)BIO_reset(bio);
            key = PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr);
        }
        X509_free(cert);
        BIO_free(bio);
        if (!key) return false;
        EVP_PKEY_free(key_);
        key_ = key;
        return true;
    }

    // Starts at one, the reference that CreateInstance holds and gives up.
    std::atomic<long> refs_{1};
    std::mutex mu_;
    EVP_PKEY* key_ = nullptr;
    std::string error_;
};

// A single static object that is never deleted, so AddRef and Release return constants and
// QueryInterface need not count.
class CFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
        if (outer) return CLASS_E_NOAGGREGATION;
        CCertSign* o = new CCertSign();
        // A successful query raises the count to 2 and Release brings it back to 1, the caller's.
        // After a refused interface Release reaches 0 and deletes the object.
        HRESULT hr = o->QueryInterface(riid, out);
        o->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        g_locks.fetch_add(lock ? 1 : -1);
        return S_OK;
    }
};

CFactory g_factory;

const char kClsidKey[] = "CLSID\\{0F909DF0-6B9B-477B-ACD8-4833C93CBB97}";

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE inst, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) g_module = inst;
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, LPVOID* out) {
    if (!IsEqualCLSID(clsid, kCertSignClsid)) return CLASS_E_CLASSNOTAVAILABLE;
    return g_factory.QueryInterface(riid, out);
}

// Both counters must be zero: unloading earlier would leave callers with pointers into unmapped
// code.
STDAPI DllCanUnloadNow() { return g_objects.load() == 0 && g_locks.load() == 0 ? S_OK : S_FALSE; }

STDAPI DllRegisterServer() {
    char path[MAX_PATH];
    GetModuleFileNameA(g_module, path, sizeof path);
    std::string key = std::string(kClsidKey) + "\\InprocServer32";
    HKEY h;
    if (RegCreateKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &h, nullptr) != ERROR_SUCCESS)
        return SELFREG_E_CLASS;
    // The key's default value is the server path. REG_SZ sizes include the terminating zero, hence
    // the + 1; sizeof model below counts it as well.
    RegSetValueExA(h, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(path), static_cast<DWORD>(strlen(path) + 1));
    // "Both" lets COM create the object directly in the caller's apartment, so calls may come from
    // several threads without a proxy; mu_ serialises them.
    const char model[] = "Both";
    RegSetValueExA(h, "ThreadingModel", 0, REG_SZ, reinterpret_cast<const BYTE*>(model), sizeof model);
    RegCloseKey(h);
    return S_OK;
}

STDAPI DllUnregisterServer() {
    std::string key = std::string(kClsidKey) + "\\InprocServer32";
    // The subkey goes first because RegDeleteKey refuses a key that still has subkeys. Results are
    // ignored, so unregistering twice also returns S_OK.
    RegDeleteKeyA(HKEY_CLASSES_ROOT, key.c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, kClsidKey);
    return S_OK;
}
