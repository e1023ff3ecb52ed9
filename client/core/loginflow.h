// The login dialogs' logic, apart from their windows: checking the input, the attempt (balance
// exchange, trade link start, time-out), the progress protocol (codes sent to the dialog as
// WM_SETTEXT by the sink and the main frame) and the reset. `CLoginDlg` and `CDlgLogin1` wire
// their controls to it through ILoginHost; the hidden sink's handling is LoginSinkQuoteState
// and LoginSinkTradeEvent.
#pragma once
#include <cstdint>

#include "afxstr.h"
#include "yav_msg.h"

class CPublic;

const unsigned WM_LOGIN_PROGRESS = 0x000C;  // WM_SETTEXT, wParam = code, lParam = text or 0
const unsigned LOGIN_TIMER_ID = 1000;
const unsigned LOGIN_TIMEOUT_MS = 30000;
const int LOGIN_BALANCE_TRIES = 3;

class ILoginHost {
public:
    virtual ~ILoginHost() {}
    virtual CString Text(int id) = 0;                        // language text (MAIN)
    virtual void Box(const CString& text, unsigned icon) = 0;
    virtual void NewCode() = 0;                              // new verification code, repainted
    virtual void FocusCode() = 0;
    virtual void ShowButtons(bool show) = 0;                 // login and exit (CLoginDlg)
    virtual void SetLoginButtonText(int id) = 0;             // CDlgLogin1
    virtual CString Digest(const CString& password) = 0;     // Trade's SHA1Encrypt
    virtual void SaveLoginInfo(const CString& user, const CString& digest, int server, int saveAccount,
                               int certificate) = 0;
    virtual bool GetBalanceServer() = 0;
    virtual int Link2Server() = 0;                           // keeps the dialog as login window first
    virtual void Unlink() = 0;                               // both links
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
    virtual void ShowProgress(const CString& label, int position) = 0;
    virtual void ShowDialog(bool centre) = 0;
    virtual void EndOk() = 0;                                // clears the context's login window
    virtual void PostRelayoutMain() = 0;
    virtual void SendStatusLink() = 0;                       // (3, 1)
};

struct SLoginInput {
    CString user;
    CString password;
    CString typedCode;
    CString shownCode;
    bool warningRead = true;
    bool passwordTyped = false;
    int server = -1;
    int saveAccount = 0;
    int certificate = 0;
};

// "[p%]" and the text.
CString FormatLoginProgress(int minimum, int maximum, int position, const CString& text);

class CLoginFlow {
public:
    // login1: the CDlgLogin1 flavour (no timer, button cancels, box for texts).
    CLoginFlow(ILoginHost& host, bool login1) : m_host(host), m_login1(login1) {}

    void Submit(const SLoginInput& input);
    // A progress code; text is the sender's (Trade's refusal) or null. Returns 1.
    int OnProgressCode(int code, const char* text);
    void OnTimer();
    // Closing the dialog while an attempt runs resets it first, so no link outlives it.
    void OnClose();
    void Reset();
    void SetProgress(int position, const CString& text);

    bool Running() const { return m_running; }
    int Position() const { return m_position; }
    CString m_digest;  // preset from the context's saved digest

private:
    ILoginHost& m_host;
    bool m_login1;
    bool m_running = false;
    int m_minimum = 0, m_maximum = 100, m_position = 0;
    bool m_ended = false;
};

// The hidden sink: Link's state (wParam 0 of WM_QUOTE_PACKET) and Trade's events, turned into
// progress codes for the context's login window. mainWnd receives both links once the quote
// link is up.
void LoginSinkQuoteState(CPublic& context, intptr_t state, yavos::WindowHandle mainWnd);
void LoginSinkTradeEvent(CPublic& context, uintptr_t wParam, intptr_t lParam, yavos::WindowHandle sink);
