/*
 * Puts a browser view where a dialog has a static control and fills it with the HTML held in
 * m_html. Creation sends the view to a blank page in this module's resources, which gives it a
 * document to write into. SetHtml keeps the text and, once m_ready is set, WriteHtml replaces the
 * document's content through the browser's COM interfaces. The other handlers settle where new
 * windows open and what a page may run.
 */
#include "htmlctrl.h"

#include <mshtml.h>
#include <mshtmdid.h>

#include "htmlentities.h"

namespace trade {

namespace {

bool IsAnsiLeadByte(unsigned char c) { return ::IsDBCSLeadByte(c) != FALSE; }

// The vowels as the thread's code page writes them; "" where it has no such character.
void EncodedVowels(std::string out[10]) {
    for (int i = 0; i < 10; ++i) {
        char buf[8] = {};
        BOOL defaulted = FALSE;
        // Without WC_NO_BEST_FIT_CHARS a code page lacking à could yield a plain a, and every
        // plain a of the text would then become an entity.
        const int n = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &kAccentedVowels[i], 1, buf, sizeof buf,
                                            nullptr, &defaulted);
        out[i] = n > 0 && !defaulted ? std::string(buf, static_cast<size_t>(n)) : std::string();
    }
}

}  // namespace

IMPLEMENT_DYNAMIC(CHtmlCtrl, CHtmlView)

std::string BlankPageUrl() {
    // Looking the module up by an address inside it finds this library even when another program
    // has loaded it; the unchanged count means no FreeLibrary is owed.
    HMODULE self = nullptr;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         reinterpret_cast<LPCSTR>(&BlankPageUrl), &self);
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(self, path, sizeof path);
    char url[MAX_PATH + 32];
    wsprintfA(url, "res://%s/%d", path, static_cast<int>(CHtmlCtrl::IDR_BLANK_PAGE));
    return url;
}

BOOL CHtmlCtrl::CreateFromStatic(CWnd* parent, UINT placeholderId) {
    if (!parent) return FALSE;
    CStatic placeholder;
    if (!placeholder.SubclassDlgItem(placeholderId, parent)) return FALSE;
    // Style and place have to be read before the placeholder is destroyed; the new view takes them
    // over together with the id.
    const DWORD style = placeholder.GetStyle();
    CRect rect;
    placeholder.GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    placeholder.DestroyWindow();
    const BOOL created = Create(nullptr, nullptr, style, rect, parent, placeholderId, nullptr);
    if (created) Navigate2(BlankPageUrl().c_str());
    WriteHtml();
    m_ready = true;
    m_newWindowTarget = this;
    return created;
}

void CHtmlCtrl::SetHtml(const std::string& html, BOOL fixEntities) {
    std::string text = html.substr(0, html.find('\0'));
    if (fixEntities) {
        std::string vowels[10];
        EncodedVowels(vowels);
        text = FixAccentEntities(text, vowels, &IsAnsiLeadByte);
    }
    m_html = text.c_str();
    if (m_ready) WriteHtml();
}

void CHtmlCtrl::WriteHtml() {
    IWebBrowser2* browser = GetBrowser();
    if (!browser) return;
    IDispatch* docDispatch = nullptr;
    if (FAILED(browser->get_Document(&docDispatch)) || !docDispatch) return;
    IHTMLDocument2* doc = nullptr;
    if (FAILED(docDispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&doc))) || !doc) {
        docDispatch->Release();
        return;
    }
    // n counts the closing NUL, which a BSTR has room for by itself: "abc" gives n = 4, a string
    // of length 3 and space for all 4 characters converted next.
    const int n = ::MultiByteToWideChar(CP_ACP, 0, m_html, -1, nullptr, 0);
    BSTR text = ::SysAllocStringLen(nullptr, n > 0 ? static_cast<UINT>(n - 1) : 0);
    if (text && n > 0) ::MultiByteToWideChar(CP_ACP, 0, m_html, -1, text, n);
    SAFEARRAY* lines = ::SafeArrayCreateVector(VT_VARIANT, 0, 1);
    VARIANT* slot = nullptr;
    if (lines && text && SUCCEEDED(::SafeArrayAccessData(lines, reinterpret_cast<void**>(&slot)))) {
        slot->vt = VT_BSTR;
        slot->bstrVal = text;  // the array owns it from here
        text = nullptr;
        ::SafeArrayUnaccessData(lines);
        doc->clear();
        // Closing first ends a stream still open, so write starts a fresh document instead of
        // adding to the old one.
        doc->close();
        doc->write(lines);
        doc->close();
    }
    // Destroying the array also frees the BSTR it holds; text is non-null here only when it was
    // not handed over.
    if (lines) ::SafeArrayDestroy(lines);
    if (text) ::SysFreeString(text);
    doc->Release();
    docDispatch->Release();
}

void CHtmlCtrl::OnNewWindow2(LPDISPATCH* ppDisp, BOOL* Cancel) {
    if (GetReadyState() != READYSTATE_COMPLETE) {
        *Cancel = TRUE;
        return;
    }
    if (!m_newWindowTarget) {
        CHtmlShow::OnNewWindow2(ppDisp, Cancel);
        return;
    }
    // The page opens in the target control: the browser gets the target's application object.
    IWebBrowser2* target = m_newWindowTarget->GetBrowser();
    if (ppDisp && target) {
        // The browser releases the pointer it receives, so it must get a reference of its own.
        target->AddRef();
        *ppDisp = target;
    }
}

void CHtmlCtrl::OnDocumentComplete(LPCSTR lpszURL) {
    CHtmlShow::OnDocumentComplete(lpszURL);
    if (!m_ready) m_ready = true;
}

BOOL CHtmlCtrl::OnAmbientProperty(DISPID dispid, VARIANT* pvar) {
    if (dispid != DISPID_AMBIENT_DLCONTROL || !pvar) return FALSE;
    pvar->vt = VT_I4;
    pvar->lVal = DLCTL_DLIMAGES | DLCTL_VIDEOS | DLCTL_BGSOUNDS | DLCTL_NO_SCRIPTS | DLCTL_NO_JAVA |
                 DLCTL_NO_RUNACTIVEXCTLS | DLCTL_NO_DLACTIVEXCTLS;
    return TRUE;
}

}  // namespace trade
