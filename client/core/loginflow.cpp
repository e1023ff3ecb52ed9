/*
 * Drives a login attempt as a small state machine whose dialog, timer and connection work is done
 * by m_host. Submit checks the input, links to a server and returns; the outcome arrives later as
 * codes for OnProgressCode, which either advances the progress or resets the attempt. The two sink
 * functions translate trade and quote events into those codes and send them to the login window. A
 * normal run goes through 8 (20%), 11 (40%), 1 (60%), 4 (80%) and 7 (100%), where SetProgress ends
 * the dialog.
 */
#include "loginflow.h"

#include "clientpublic.h"
#include "coremsgbox.h"
#include "languagetable.h"

CString FormatLoginProgress(int minimum, int maximum, int position, const CString& text) {
    if (position > maximum) position = maximum;
    // From 20 to 70, position 45 gives 25 * 100 / 50 = 50, shown as "[50%]". An empty range gives
    // 0 instead of dividing by zero.
    int percent = maximum > minimum ? (position - minimum) * 100 / (maximum - minimum) : 0;
    CString label;
    label.Format("[%d%%]", percent);
    return label + text;
}

void CLoginFlow::SetProgress(int position, const CString& text) {
    if (position > m_maximum) position = m_maximum;
    m_position = position;
    m_host.ShowProgress(FormatLoginProgress(m_minimum, m_maximum, position, text), position);
    // m_ended lets EndOk run once per attempt; Submit clears it. Both flags change before the host
    // is called, so a nested call already finds the attempt over.
    if (position >= m_maximum && !m_ended) {
        m_ended = true;
        m_running = false;
        m_host.StopTimer();
        m_host.EndOk();
    }
}

void CLoginFlow::Reset() {
    m_host.Unlink();
    m_host.NewCode();
    m_running = false;
    m_host.ShowDialog(false);
    if (m_login1) {
        m_host.SetLoginButtonText(101);
    } else {
        m_position = 0;
        m_host.ShowButtons(true);
        m_host.StopTimer();
    }
}

void CLoginFlow::Submit(const SLoginInput& in) {
    // With m_login1 a press during a running attempt cancels it. Reset comes first so that the
    // cancel text is the last progress shown.
    if (m_login1 && m_running) {
        Reset();
        SetProgress(0, m_host.Text(20066));
        return;
    }
    if (!m_login1 && !in.warningRead) {
        CString text = m_host.Text(10041);
        if (text.IsEmpty()) text = "请阅读风险提示后再执行登录操作！";
        m_host.Box(text, CORE_BOX_INFO);
        return;
    }
    CString user = in.user;
    user.Trim();
    if (user.IsEmpty()) return m_host.Box(m_host.Text(10009), CORE_BOX_INFO);
    if (in.password.IsEmpty()) return m_host.Box(m_host.Text(10010), CORE_BOX_INFO);
    // A wrong code leaves no attempt running: the next press logs in again, not cancels.
    if (in.typedCode != in.shownCode) {
        m_host.Box(m_host.Text(10011), CORE_BOX_ERROR);
        m_host.NewCode();
        m_host.FocusCode();
        return;
    }
    m_running = true;
    m_ended = false;
    if (m_login1) {
        m_host.SetLoginButtonText(102);
        m_digest = m_host.Digest(in.password);
    } else {
        m_host.ShowButtons(false);
        // A password that was not typed leaves m_digest as it was, and SaveLoginInfo gets that
        // earlier digest.
        if (in.passwordTyped) m_digest = m_host.Digest(in.password);
    }
    // The host gets the login data before any connection is tried, so also for attempts that then
    // fail.
    m_host.SaveLoginInfo(user, m_digest, in.server, in.saveAccount, in.certificate);
    if (m_login1) m_host.ShowDialog(true);
    m_minimum = 0;
    m_maximum = 100;
    m_position = 1;
    bool linked = false;
    for (int i = 0; i < LOGIN_BALANCE_TRIES && !linked; ++i) linked = m_host.GetBalanceServer();
    if (!linked) {
        SetProgress(0, m_host.Text(10008));
        Reset();
        return;
    }
    if (m_host.Link2Server() <= 0) {
        SetProgress(0, m_host.Text(10038));
        Reset();
        return;
    }
    // The attempt is only under way here: m_running stays true until SetProgress reaches the
    // maximum or Reset is called.
    SetProgress(0, m_host.Text(20065));
    if (!m_login1) m_host.StartTimer();
}

int CLoginFlow::OnProgressCode(int code, const char* text) {
    // Code 8, for example, takes text 20058.
    CString codeText = m_host.Text(20050 + code);
    switch (code) {
    case 1: SetProgress(60, codeText); m_host.ShowDialog(false); break;
    case 4: SetProgress(80, codeText); break;
    case 7:
        // Posted before the 100% step, because that step ends the dialog.
        if (!m_login1) m_host.PostRelayoutMain();
        SetProgress(100, codeText);
        break;
    case 8: SetProgress(20, codeText); break;
    case 11:
        SetProgress(40, codeText);
        m_host.ShowDialog(false);
        if (!m_login1) m_host.SendStatusLink();
        break;
    case 2: case 5: case 6: case 9:
        Reset();
        SetProgress(0, codeText);
        break;
    case 12:
        Reset();
        SetProgress(0, text ? CString(text) : codeText);
        break;
    default: Reset(); break;
    }
    // With m_login1 a text that came with the code also gets a box. For code 9 this is the only
    // place it appears, as the progress line shows codeText.
    if (m_login1 && text && *text) m_host.Box(text, CORE_BOX_INFO);
    return 1;
}

void CLoginFlow::OnTimer() {
    // Stopped first so that the timeout is handled once, not again at the next tick.
    m_host.StopTimer();
    SetProgress(0, m_host.Text(20069));
    Reset();
}

void CLoginFlow::OnClose() {
    if (m_running) Reset();
    m_host.StopTimer();
}

namespace {
void SendCode(CPublic& context, int code, const char* text) {
    yavos::WindowHandle login = context.GetLoginWindow();
    // The text travels as a bare pointer, in one case into a caller's local string, so the message
    // must be handled before this returns. Without a login window the code is dropped.
    if (login) yavos::SendWindowMessage(login, WM_LOGIN_PROGRESS, static_cast<uintptr_t>(code), reinterpret_cast<intptr_t>(text));
}
}  // namespace

void LoginSinkQuoteState(CPublic& context, intptr_t state, yavos::WindowHandle mainWnd) {
    if (state == 1) {
        // Both receivers move to the main window before the quote login goes out, so that what
        // follows it is delivered there.
        context.m_dataSource.ChangeReceieveWnd(mainWnd, WM_QUOTE_PACKET);
        context.m_trade.ChangeRecvWnd(mainWnd, WM_TRADE_EVENT);
        context.SendQuoteLogin();
        SendCode(context, 1, nullptr);
    } else if (state == 2) {
        SendCode(context, 2, nullptr);
    }
}

void LoginSinkTradeEvent(CPublic& context, uintptr_t wParam, intptr_t lParam, yavos::WindowHandle sink) {
    if (wParam == 0) {
        if (lParam == 1) {
            SendCode(context, 8, nullptr);
        } else if (lParam == 2) {
            CString text = CLanguageTable::Instance()->GetText(20041);
            SendCode(context, 9, text);
        }
    } else if (wParam == 1) {
        // lParam has two meanings here: 0 is acceptance, any other value is the address of the
        // refusal text.
        if (lParam == 0) {
            SendCode(context, 11, nullptr);
            // Linked after code 11 is sent, so the 40% step comes before the 60% step that quote
            // state 1 brings.
            context.LinkQuote(sink);
        } else {
            // The refusal text stays Trade's (a buffer inside its session, kept until the next
            // refusal): read it, never free it.
            const char* text = reinterpret_cast<const char*>(lParam);
            SendCode(context, 12, text);
        }
    }
}
