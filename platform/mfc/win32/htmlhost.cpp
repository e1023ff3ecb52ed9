// The system's web browser control in a CHtmlView: a minimal in-place container (client
// site, in-place site and frame) and the event sink that hands DWebBrowserEvents2 to the
// view. Used only where a browser engine is present; otherwise the view runs its hooks alone.
#include "afxhtml.h"

#include <ocidl.h>
#include <oleidl.h>

namespace {

// Attach finds the browser's event source by this id, and QueryInterface answers it with the
// IDispatch part of the site.
const IID kDIID_DWebBrowserEvents2 = {0x34A715A0, 0x6587, 0x11D0, {0x92, 0x4A, 0x00, 0x20, 0xAF, 0xC7, 0xAC, 0x4D}};

}  // namespace

// One COM object plays every role the control asks of its host. The view holds the first reference
// and the control takes its own, so the site can outlive Detach; m_view is null from then on, and
// the callbacks that use it test it first.
class CHtmlBrowserSite : public IOleClientSite, public IOleInPlaceSite, public IOleInPlaceFrame, public IDispatch {
public:
    explicit CHtmlBrowserSite(CHtmlView* view) : m_view(view) {}

    // Creates and activates the browser in the view; false (and nothing left behind) when
    // there is no browser engine.
    bool Attach() {
        // No rendering engine, no browser: creating one would only ask to install it.
        HMODULE engine = ::LoadLibraryA("mshtml.dll");
        if (!engine) return false;
        ::FreeLibrary(engine);
        // A failure here leaves nothing acquired, so there is nothing to detach; the caller still
        // has to release the site.
        if (FAILED(::CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject, (void**)&m_ole)))
            return false;
        RECT r;
        ::GetClientRect(m_view->m_hWnd, &r);
        // The order matters: the control needs its client site before the activation verb, because
        // it asks that site for the window and frame to live in. The first failure skips the
        // remaining calls. Success means m_browser is set, which CreateBrowser relies on when it
        // adds a reference.
        if (FAILED(m_ole->SetClientSite(this)) ||
            FAILED(m_ole->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, this, 0, m_view->m_hWnd, &r)) ||
            FAILED(m_ole->QueryInterface(IID_IWebBrowser2, (void**)&m_browser))) {
            // Detach copes with any subset of the pointers being set. It also clears m_view, so
            // this site cannot be attached a second time.
            Detach();
            return false;
        }
        IConnectionPointContainer* cpc = nullptr;
        // Events are optional: if the connection cannot be made the browser still runs and Attach
        // still succeeds, but the view's event hooks stay silent.
        if (SUCCEEDED(m_ole->QueryInterface(IID_IConnectionPointContainer, (void**)&cpc))) {
            if (SUCCEEDED(cpc->FindConnectionPoint(kDIID_DWebBrowserEvents2, &m_events)))
                if (FAILED(m_events->Advise(static_cast<IDispatch*>(this), &m_cookie))) {
                    // With m_events null again, Detach will not call Unadvise with a cookie that
                    // was never handed out.
                    m_events->Release();
                    m_events = nullptr;
                }
            cpc->Release();
        }
        return true;
    }

    // Undoes Attach in reverse. Events are cut first so that closing the control no longer reports
    // to the view, and m_view is cleared last because the control may still ask for its window
    // while it closes. Every pointer is nulled once released, so a second call does nothing more.
    void Detach() {
        if (m_events) {
            m_events->Unadvise(m_cookie);
            m_events->Release();
            m_events = nullptr;
        }
        if (m_browser) {
            m_browser->Release();
            m_browser = nullptr;
        }
        if (m_ole) {
            m_ole->Close(OLECLOSE_NOSAVE);
            m_ole->SetClientSite(nullptr);
            m_ole->Release();
            m_ole = nullptr;
        }
        m_view = nullptr;
    }

    // The pointer is lent without a new reference; a caller that keeps it must call AddRef, as
    // CreateBrowser does.
    IWebBrowser2* Browser() const { return m_browser; }

    void Resize(int cx, int cy) {
        IOleInPlaceObject* inPlace = nullptr;
        if (!m_ole || FAILED(m_ole->QueryInterface(IID_IOleInPlaceObject, (void**)&inPlace))) return;
        // Coordinates are relative to the view's client area. Resize(800, 600) gives {0, 0, 800,
        // 600} as both position and clip, so the browser fills the view.
        RECT r = {0, 0, cx, cy};
        inPlace->SetObjectRects(&r, &r);
        inPlace->Release();
    }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // Each base has its own vtable, so the cast decides which pointer goes out. IUnknown must
        // come out the same every time for COM identity to hold, hence one fixed base for it.
        // IOleWindow is a base of both the in-place site and the frame, so one of them has to be
        // chosen here.
        if (riid == IID_IUnknown || riid == IID_IOleClientSite)
            *out = static_cast<IOleClientSite*>(this);
        else if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite)
            *out = static_cast<IOleInPlaceSite*>(this);
        else if (riid == IID_IOleInPlaceUIWindow || riid == IID_IOleInPlaceFrame)
            *out = static_cast<IOleInPlaceFrame*>(this);
        else if (riid == IID_IDispatch || riid == kDIID_DWebBrowserEvents2)
            *out = static_cast<IDispatch*>(this);
        if (!*out) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_refs; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG n = --m_refs;
        // The last reference may be the control's rather than the view's; no member may be touched
        // after this.
        if (!n) delete this;
        return n;
    }

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** m) override {
        if (m) *m = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetContainer(IOleContainer** c) override {
        if (c) *c = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow (shared by the in-place site and the frame)
    STDMETHODIMP GetWindow(HWND* h) override {
        // After Detach there is no window to name, so the answer is a null handle with E_FAIL.
        if (!h) return E_POINTER;
        *h = m_view ? m_view->m_hWnd : nullptr;
        return *h ? S_OK : E_FAIL;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() override { return S_OK; }
    STDMETHODIMP OnUIActivate() override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT pos, LPRECT clip,
                                  LPOLEINPLACEFRAMEINFO info) override {
        if (!frame || !doc || !pos || !clip || !info) return E_POINTER;
        *frame = static_cast<IOleInPlaceFrame*>(this);
        // The frame pointer goes out as a counted reference that the caller releases. The null
        // document window tells the control that frame and document are the same window.
        AddRef();
        *doc = nullptr;
        ::GetClientRect(m_view ? m_view->m_hWnd : nullptr, pos);
        *clip = *pos;
        info->fMDIApp = FALSE;
        info->hwndFrame = m_view ? m_view->m_hWnd : nullptr;
        info->haccel = nullptr;
        info->cAccelEntries = 0;
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() override { return S_OK; }
    STDMETHODIMP DiscardUndoState() override { return E_NOTIMPL; }
    STDMETHODIMP DeactivateAndUndo() override { return E_NOTIMPL; }
    // Grants whatever rectangle the control asks for. OLE expects the host to answer this call
    // with SetObjectRects, otherwise the control keeps its old place.
    STDMETHODIMP OnPosRectChange(LPCRECT r) override {
        IOleInPlaceObject* inPlace = nullptr;
        if (r && m_ole && SUCCEEDED(m_ole->QueryInterface(IID_IOleInPlaceObject, (void**)&inPlace))) {
            inPlace->SetObjectRects(r, r);
            inPlace->Release();
        }
        return S_OK;
    }

    // IOleInPlaceUIWindow, IOleInPlaceFrame: no tool bars, menus or status line of our own.
    STDMETHODIMP GetBorder(LPRECT) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) override { return E_NOTIMPL; }
    STDMETHODIMP SetStatusText(LPCOLESTR) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }
    // S_FALSE says the key was not used here, so the control goes on handling it.
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    // IDispatch: the browser's events
    STDMETHODIMP GetTypeInfoCount(UINT* n) override {
        // Zero type infos: callers must already know the numeric ids they pass to Invoke.
        if (n) *n = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** t) override {
        if (t) *t = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                        UINT*) override {
        // The browser reads its ambient properties through the client site's dispatch.
        if ((flags & DISPATCH_PROPERTYGET) && result && id < 0) {
            ::VariantInit(result);
            // Ambient property ids are negative, which separates these reads from the events
            // below. A property the view does not supply is reported as not found, and the browser
            // then uses its own default.
            return m_view && m_view->OnAmbientProperty(id, result) ? S_OK : DISP_E_MEMBERNOTFOUND;
        }
        // Events that arrive after Detach are accepted and dropped.
        return m_view ? m_view->InvokeBrowserEvent(id, params) : S_OK;
    }

private:
    // Private, so the object can end only through Release and has to be created with new.
    virtual ~CHtmlBrowserSite() {}
    // Not owned; set for the time between construction and Detach.
    CHtmlView* m_view;
    ULONG m_refs = 1;
    IOleObject* m_ole = nullptr;
    IWebBrowser2* m_browser = nullptr;
    IConnectionPoint* m_events = nullptr;
    DWORD m_cookie = 0;
};

// Sets m_pSite and m_pBrowserApp together or leaves both as they were. A false result is a normal
// case, in which the view goes on without a browser.
bool CHtmlView::CreateBrowser() {
    if (m_pSite) return true;
    CHtmlBrowserSite* site = new CHtmlBrowserSite(this);
    if (!site->Attach()) {
        // Drops the creator's reference, which ends the site unless the control still holds one.
        site->Release();
        return false;
    }
    m_pSite = site;
    m_pBrowserApp = site->Browser();
    // The view's own reference, on top of the one the site keeps; DestroyBrowser gives it back
    // before the site detaches.
    m_pBrowserApp->AddRef();
    return true;
}

void CHtmlView::DestroyBrowser() {
    if (m_pBrowserApp) {
        m_pBrowserApp->Release();
        m_pBrowserApp = nullptr;
    }
    if (m_pSite) {
        m_pSite->Detach();
        m_pSite->Release();
        m_pSite = nullptr;
    }
}

void CHtmlView::ResizeBrowser(int cx, int cy) {
    // Sizes that arrive while the window is still being created find no site and are ignored;
    // Attach reads the client area for itself later.
    if (m_pSite) m_pSite->Resize(cx, cy);
}
