// What both login dialogs do the same way for CLoginFlow: texts and boxes, the password
// digest, the saved account, the balance exchange, the links and the main window's relayout.
// A dialog derives from it beside its window class and answers the rest of ILoginHost.
#pragma once
#include "afxwin.h"
#include "loginflow.h"

class CLoginContextHost : public ILoginHost {
public:
    CLoginContextHost(CWnd& dialog, CWnd* sink) : m_dialog(dialog), m_sink(sink) {}

    CString Text(int id) override;
    void Box(const CString& text, unsigned icon) override;
    CString Digest(const CString& password) override;
    void SaveLoginInfo(const CString& user, const CString& digest, int server, int saveAccount, int certificate) override;
    bool GetBalanceServer() override;
    int Link2Server() override;
    void Unlink() override;
    void PostRelayoutMain() override;
    void SendStatusLink() override;
    void EndOk() override;
    void FocusCode() override;  // the code edit, 1009 in both dialogs
    void ShowDialog(bool centre) override;

    // The sink's handling of Trade's events when the dialog itself receives them.
    void OnTradeEvent(WPARAM wParam, LPARAM lParam);

protected:
    HWND SinkHwnd() const { return m_sink ? m_sink->GetSafeHwnd() : m_dialog.GetSafeHwnd(); }
    // How the dialog ends with OK (a modal dialog's EndDialog).
    virtual void EndDialogOk() = 0;
    // What both dialogs preset from the context: the trimmed user id, save-account check,
    // radio pair (hidden without certificate support), the saved digest and the server list
    // with the chosen server selected when it is in range.
    void PresetControls(int userId, int serverId, CLoginFlow& flow);
    // The input both dialogs read the same way; the dialog adds its own.
    SLoginInput ReadCommonInput(int userId, int passwordId, int serverId, const char* shownCode);
    // The progress label's new text, hidden while it changes so the background shows through.
    void SetLabelText(int id, const CString& text);

    CWnd& m_dialog;
    CWnd* m_sink;
};
