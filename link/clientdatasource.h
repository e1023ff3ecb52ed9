// The quote link as the main program sees it: start and end the one quote link of the
// process, send quote requests, ask whether it is online, redirect its messages to another
// window, free what it handed out, and ask a balance server once for the server pairs.
//
// The receiver window gets posted messages (the main program passes WM_QUOTE_PACKET):
//   wParam = a payload block, lParam = its length: one reply or push; the receiver returns the
//            block with FreeBuffer on every path;
//   wParam = 0, lParam = 1 link up, 2 a connect attempt failed, 3 the link was lost.
#pragma once

#include "linkapi.h"
#include "yav_msg.h"

class LINK_API CClientDataSource {
public:
    // The object holds nothing: every operation acts on the process's one quote link.
    CClientDataSource();
    CClientDataSource(const CClientDataSource& other);
    CClientDataSource& operator=(const CClientDataSource& other);
    // Ends the quote link when one exists, as UnLink does.
    virtual ~CClientDataSource();

    // 1 when the link was made and started; 0 when one exists already (nothing changes).
    // The five servers are tried in turn; a port below 1 sends the turn back to the first.
    int Link(const char* host1, int port1, const char* host2, int port2, const char* host3, int port3,
             const char* host4, int port4, const char* host5, int port5, yavos::WindowHandle window,
             unsigned message);
    // Stops and joins the link's thread and deletes it; always 0.
    int UnLink();
    // 0 when the request was queued, and also when no quote link exists; -1 when the link
    // holds no connection or attempt (the request is not kept for later).
    int AskData(const char* bytes, unsigned length);
    // 1 when the link is up, 0 otherwise.
    int IsOnline();
    // Later payloads and states go to this window and message.
    void ChangeReceieveWnd(yavos::WindowHandle window, unsigned message);
    // Frees a payload or reply block this library handed out; null is allowed.
    void FreeBuffer(char* block);
    // One request {1, kind} to a balance server over a link of its own. 1 with *out = the reply
    // block (a 32-bit payload length, then the payload; free it with FreeBuffer), or 0 with
    // *out = null: the name does not resolve, no link within about 8 s, the link dropped, or
    // no reply within about 10 s. The quote link, when one exists, is not touched.
    int GetBalanceServer(char* host, int port, char kind, char** out);
};
