#pragma once
// CHtmlCtrl: the embedded browser of Trade's dialogs as an ordinary child control. It takes
// the place of a static placeholder of the dialog template and shows an HTML text written into
// its document, or navigates like a browser. Bulletins are server text shown in the local
// zone, so the control runs no scripts, Java or ActiveX controls. The view behaviour (no
// border, "app:" links, no closing, no pop-ups while loading) is the toolkit's web view's.
#include <string>

#include "htmlshow.h"

namespace trade {

class CHtmlCtrl : public CHtmlShow {
    DECLARE_DYNAMIC(CHtmlCtrl)
public:
    enum { IDR_BLANK_PAGE = 178 };
    CHtmlCtrl() = default;
    ~CHtmlCtrl() override = default;

    // Replaces the parent's control of that id; FALSE (and nothing created) without one.
    BOOL CreateFromStatic(CWnd* parent, UINT placeholderId);
    // Keeps the text up to its first NUL (accents as entities when fixEntities is set) and
    // writes it into the document once the control is ready.
    void SetHtml(const std::string& html, BOOL fixEntities);
    void SetHtml(const char* html, BOOL fixEntities) { SetHtml(std::string(html ? html : ""), fixEntities); }

    // Download control: images and sounds, no scripts, Java or ActiveX.
    BOOL OnAmbientProperty(DISPID dispid, VARIANT* pvar) override;

    CString m_html;
    bool m_ready = false;
    CHtmlCtrl* m_newWindowTarget = nullptr;

protected:
    void OnNewWindow2(LPDISPATCH* ppDisp, BOOL* Cancel) override;
    void OnDocumentComplete(LPCSTR lpszURL) override;

private:
    // clear, close, write, close on the document; skipped while there is none.
    void WriteHtml();
};

// "res://<path of the module holding this code>/178".
std::string BlankPageUrl();

}  // namespace trade
