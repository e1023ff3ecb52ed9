// STradeApi: the trade library's exports, bound by name at run time. Thirty slots in a fixed
// order (slot 27 is never bound). Callers go through the wrappers, which answer the failure
// value when the binding failed, so an incomplete table is never called through.
#pragma once
#include <cstdint>

#include "afxstr.h"
#include "libraryloader.h"

class CSkinAttributeMap;

// Bind and ClearSlots address the slot members as an array, so the layout is part of the contract:
// the handle first, then 30 pointers in the order of kExportNames. A virtual method or a further
// data member would break it.
struct STradeApi {
    typedef void* Window;  // an HWND on Windows

    // Bind stores the exports as untyped pointers, so the compiler cannot check these signatures
    // against the library. A wrong parameter list here shows up only when the call is made.
    typedef Window (*PFN_InitDialog)(Window parent);
    typedef void (*PFN_MoveDlg)(int left, int top, int right, int bottom);
    typedef int (*PFN_DestoryDialog)();
    // The five servers are passed as flat host and port pairs; the wrapper builds them from two
    // arrays.
    typedef int (*PFN_Link2Server)(Window notify, unsigned message, const char* user, const char* digest,
                                   const char* host1, int port1, const char* host2, int port2, const char* host3,
                                   int port3, const char* host4, int port4, const char* host5, int port5,
                                   int certificate);
    typedef void (*PFN_UnLink)();
    typedef int (*PFN_QuickOrder)(int sideValue, const char* code, double price, int panel);
    typedef int (*PFN_GetCustomUnit)(const char* code, float* first, float* second, int* third);
    // length is in bytes, not records. ForwardQuoteToTrade passes 24 for a pushed item and a
    // multiple of 24 for a refresh.
    typedef void (*PFN_UpdateQuote)(const char* bytes, int length, int panel);
    typedef int (*PFN_MenuCmd)(int command, int panel);
    typedef bool (*PFN_ChangePassword)(int kind, const char* oldDigest, const char* newDigest);
    typedef bool (*PFN_SHA1Encrypt)(const char* data, int length, char* out, int* outLength);
    typedef void (*PFN_ChangeRecvWnd)(Window wnd, unsigned message);
    typedef void (*PFN_RegRecvWnd)(Window wnd, unsigned message);
    // The block goes over without a length, so the caller must supply one of the full size.
    typedef void (*PFN_SetInterfaceColor)(const void* block120);
    typedef bool (*PFN_GetUserStatus)();
    typedef void (*PFN_Refresh)();
    typedef int (*PFN_IsNeedChangePwd)();
    // No buffer size is passed with out, so the caller has to provide enough room. The same holds
    // for the other exports that take only a char* to fill.
    typedef int (*PFN_GetUserInfo)(char* out, int selector);
    typedef int (*PFN_GetUpdateLink)(char* out);
    typedef int (*PFN_GetFundSignStatus)(char* out);
    typedef int (*PFN_GetCurSelTab)();
    typedef Window (*PFN_InitWnd)(Window parent, int panel, int accessMask);
    typedef int (*PFN_MoveWnd)(int left, int top, int right, int bottom, int panel);
    // lParam is an intptr_t so that it can carry a pointer on 64-bit builds too.
    typedef int (*PFN_NotifyTrade)(unsigned message, int panel, intptr_t lParam);
    typedef int (*PFN_GetAccessCtrl)();
    typedef void (*PFN_SetSkinAttribute)(CSkinAttributeMap* map);
    typedef int (*PFN_GetQuoteSymbolAttrib)(CString* triples);
    typedef void (*PFN_RegQuoteDateChannel)(void* channel, int unused);
    typedef void (*PFN_GetTradePW)(char* out);

    // SLOT_COUNT sizes the name table and bounds every loop and clear over the slots.
    // SYMBOL_TRIPLES gives the array for GetQuoteSymbolAttrib: 500 * 3 = 1500 strings.
    enum { SLOT_COUNT = 30, UNBOUND_SLOT = 27, SYMBOL_TRIPLES = 500 };
    // Export names in slot order; the unbound slot has none (null).
    static const char* const kExportNames[SLOT_COUNT];

    // Stands ahead of the slots, so ClearSlots does not touch it. It stays set after a missing
    // export, and Unbind is then still needed to free the library.
    void* module = nullptr;
    // Slot 0. The slot array starts at this member's address, so nothing may be placed before it
    // among the slots.
    PFN_InitDialog pfnInitDialog = nullptr;
    PFN_MoveDlg pfnMoveDlg = nullptr;
    PFN_DestoryDialog pfnDestoryDialog = nullptr;
    PFN_Link2Server pfnLink2Server = nullptr;
    PFN_UnLink pfnUnLink = nullptr;
    PFN_QuickOrder pfnQuickOrder = nullptr;
    PFN_GetCustomUnit pfnGetCustomUnit = nullptr;
    PFN_UpdateQuote pfnUpdateQuote = nullptr;
    PFN_MenuCmd pfnMenuCmd = nullptr;
    PFN_ChangePassword pfnChangePassword = nullptr;
    PFN_SHA1Encrypt pfnSHA1Encrypt = nullptr;
    PFN_ChangeRecvWnd pfnChangeRecvWnd = nullptr;
    PFN_RegRecvWnd pfnRegRecvWnd = nullptr;
    PFN_SetInterfaceColor pfnSetInterfaceColor = nullptr;
    PFN_GetUserStatus pfnGetUserStatus = nullptr;
    PFN_Refresh pfnRefresh = nullptr;
    PFN_IsNeedChangePwd pfnIsNeedChangePwd = nullptr;
    PFN_GetUserInfo pfnGetUserInfo = nullptr;
    PFN_GetUpdateLink pfnGetUpdateLink = nullptr;
    PFN_GetFundSignStatus pfnGetFundSignStatus = nullptr;
    PFN_GetCurSelTab pfnGetCurSelTab = nullptr;
    PFN_InitWnd pfnInitWnd = nullptr;
    PFN_MoveWnd pfnMoveWnd = nullptr;
    PFN_NotifyTrade pfnNotifyTrade = nullptr;
    PFN_GetAccessCtrl pfnGetAccessCtrl = nullptr;
    PFN_SetSkinAttribute pfnSetSkinAttribute = nullptr;
    PFN_GetQuoteSymbolAttrib pfnGetQuoteSymbolAttrib = nullptr;
    // A placeholder that keeps the two members after it at indexes 28 and 29. Without it they
    // would receive the wrong exports.
    void* slot27 = nullptr;
    PFN_RegQuoteDateChannel pfnRegQuoteDateChannel = nullptr;
    PFN_GetTradePW pfnGetTradePW = nullptr;

    // The failure values double as text ids, so a caller can pass them on for display without a
    // mapping.
    enum BIND_RESULT { BIND_OK = 0, BIND_NO_LIBRARY = 10015, BIND_MISSING_EXPORT = 10016 };
    // Loads "trade.dll" and resolves the 29 names in slot order. On a missing export every slot
    // is cleared (the module stays loaded and is freed by Unbind). The result is the language
    // text that reports the failure; *missing names the first missing export.
    BIND_RESULT Bind(const SLibraryLoader& loader, const char** missing = nullptr);
    // Frees the library when one was loaded; the slots are cleared.
    void Unbind(const SLibraryLoader& loader);
    // Bind leaves all named slots set or none, so slot 0 can speak for the whole table. After a
    // missing export this is false although module is not null.
    bool IsBound() const { return module != nullptr && pfnInitDialog != nullptr; }
    void ClearSlots();
    // Answers null for an index outside 0 to 29 as well as for an empty slot, so slot 27 reads as
    // null after a successful Bind too.
    void* Slot(int index) const;

    // Wrappers: the export's answer, or the failure value when its slot is null.
    Window InitDialog(Window parent) const { return pfnInitDialog ? pfnInitDialog(parent) : nullptr; }
    // The void wrappers do nothing on an empty slot and give no sign of it; a caller that needs to
    // know asks IsBound.
    void MoveDlg(int l, int t, int r, int b) const { if (pfnMoveDlg) pfnMoveDlg(l, t, r, b); }
    int DestoryDialog() const { return pfnDestoryDialog ? pfnDestoryDialog() : 0; }
    // Both arrays must have five readable entries, because all five are passed on even when fewer
    // servers are in use.
    int Link2Server(Window notify, unsigned message, const char* user, const char* digest, const char* const hosts[5],
                    const int ports[5], int certificate) const {
        if (!pfnLink2Server) return 0;
        return pfnLink2Server(notify, message, user, digest, hosts[0], ports[0], hosts[1], ports[1], hosts[2], ports[2],
                              hosts[3], ports[3], hosts[4], ports[4], certificate);
    }
    void UnLink() const { if (pfnUnLink) pfnUnLink(); }
    int QuickOrder(int sideValue, const char* code, double price, int panel) const {
        return pfnQuickOrder ? pfnQuickOrder(sideValue, code, price, panel) : 0;
    }
    // On an empty slot the three outputs are left unwritten, so the caller should set them
    // beforehand or test the result.
    int GetCustomUnit(const char* code, float* first, float* second, int* third) const {
        return pfnGetCustomUnit ? pfnGetCustomUnit(code, first, second, third) : 0;
    }
    void UpdateQuote(const char* bytes, int length, int panel) const {
        if (pfnUpdateQuote) pfnUpdateQuote(bytes, length, panel);
    }
    int MenuCmd(int command, int panel) const { return pfnMenuCmd ? pfnMenuCmd(command, panel) : 0; }
    bool ChangePassword(int kind, const char* oldDigest, const char* newDigest) const {
        return pfnChangePassword ? pfnChangePassword(kind, oldDigest, newDigest) : false;
    }
    // When this answers false because the slot is empty, out and *outLength keep their old
    // contents.
    bool SHA1Encrypt(const char* data, int length, char* out, int* outLength) const {
        return pfnSHA1Encrypt ? pfnSHA1Encrypt(data, length, out, outLength) : false;
    }
    void ChangeRecvWnd(Window wnd, unsigned message) const { if (pfnChangeRecvWnd) pfnChangeRecvWnd(wnd, message); }
    void RegRecvWnd(Window wnd, unsigned message) const { if (pfnRegRecvWnd) pfnRegRecvWnd(wnd, message); }
    void SetInterfaceColor(const void* block120) const { if (pfnSetInterfaceColor) pfnSetInterfaceColor(block120); }
    bool GetUserStatus() const { return pfnGetUserStatus ? pfnGetUserStatus() : false; }
    void Refresh() const { if (pfnRefresh) pfnRefresh(); }
    int IsNeedChangePwd() const { return pfnIsNeedChangePwd ? pfnIsNeedChangePwd() : 0; }
    // 0 from an empty slot means out was not touched; it must not be read as text unless the
    // caller initialised it. GetUpdateLink and GetFundSignStatus behave the same way.
    int GetUserInfo(char* out, int selector) const { return pfnGetUserInfo ? pfnGetUserInfo(out, selector) : 0; }
    int GetUpdateLink(char* out) const { return pfnGetUpdateLink ? pfnGetUpdateLink(out) : 0; }
    int GetFundSignStatus(char* out) const { return pfnGetFundSignStatus ? pfnGetFundSignStatus(out) : 0; }
    // The failure value here is -1, unlike the 0 of the other int wrappers, so 0 remains usable as
    // a tab index.
    int GetCurSelTab() const { return pfnGetCurSelTab ? pfnGetCurSelTab() : -1; }
    Window InitWnd(Window parent, int panel, int mask) const { return pfnInitWnd ? pfnInitWnd(parent, panel, mask) : nullptr; }
    int MoveWnd(int l, int t, int r, int b, int panel) const { return pfnMoveWnd ? pfnMoveWnd(l, t, r, b, panel) : 0; }
    int NotifyTrade(unsigned message, int panel, intptr_t lParam) const {
        return pfnNotifyTrade ? pfnNotifyTrade(message, panel, lParam) : 0;
    }
    int GetAccessCtrl() const { return pfnGetAccessCtrl ? pfnGetAccessCtrl() : 0; }
    void SetSkinAttribute(CSkinAttributeMap* map) const { if (pfnSetSkinAttribute) pfnSetSkinAttribute(map); }
    // triples holds SYMBOL_TRIPLES x 3 texts.
    int GetQuoteSymbolAttrib(CString* triples) const { return pfnGetQuoteSymbolAttrib ? pfnGetQuoteSymbolAttrib(triples) : 0; }
    void RegQuoteDateChannel(void* channel, int unused) const {
        if (pfnRegQuoteDateChannel) pfnRegQuoteDateChannel(channel, unused);
    }
    // Nothing is returned, so the caller cannot tell whether out was filled. Ending the buffer
    // with a zero before the call gives an empty text when the slot is null.
    void GetTradePW(char* out) const { if (pfnGetTradePW) pfnGetTradePW(out); }
};
