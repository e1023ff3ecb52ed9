// Message-map lookup and command routing for every command target.
#include "afxwin.h"
#include "afx_internal.h"

// Finds handlers in message maps and routes commands, notifications and update requests to them. A
// search starts at the map of the object's own class and climbs through the base maps, so a
// derived entry is met before a base one. CCmdUI uses the same route twice: first to let a handler
// set the state of a menu item or control, then to ask whether a command handler exists at all.
IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
    // An entry with a null pfn ends a table, and a null base getter ends the chain; both search
    // loops rely on this.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode, UINT nID) const {
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nMessage == nMessage && e->nCode == nCode && nID >= e->nID && nID <= e->nLastID) return e;
        }
    }
    return nullptr;
}

static bool CodeMatches(const AFX_MSGMAP_ENTRY* e, UINT msg, UINT code) {
    // Notification codes travel as 16 bits inside MAKELONG(code, WM_NOTIFY).
    return msg == WM_NOTIFY ? (WORD)e->nCode == (WORD)code : e->nCode == code;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    UINT msg = WM_COMMAND;
    UINT code = (UINT)nCode;
    AFX_MSGCALL call {};
    call.nID = nID;
    // The high word marks a notification: WM_NOTIFY is 0x4E, so 0x004EFFFE splits into message
    // WM_NOTIFY and code 0xFFFE, the low 16 bits of -2.
    if (nCode != (int)CN_UPDATE_COMMAND_UI && HIWORD((DWORD)nCode) == WM_NOTIFY) {
        msg = WM_NOTIFY;
        code = LOWORD((DWORD)nCode);
        AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(pExtra);
        call.pExtra = n ? n->pNMHDR : nullptr;
        call.pResult = n ? n->pResult : nullptr;
    } else {
        call.pExtra = pExtra;
    }
    call.message = msg;
    call.nCode = code;
    for (const AFX_MSGMAP* map = GetMessageMap(); map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e->pfn; ++e) {
            if (e->nMessage != msg || !CodeMatches(e, msg, code) || nID < e->nID || nID > e->nLastID) continue;
            // With pHandlerInfo the call is a question: it reports the target and runs no handler.
            if (pHandlerInfo) {
                pHandlerInfo->pTarget = this;
                return TRUE;
            }
            // A handler that returns FALSE has declined, and the search goes on through later
            // entries and base maps.
            if (e->pfn(this, call)) return TRUE;
        }
    }
    return FALSE;
}

void CCmdTarget::BeginWaitCursor() { ::SetCursor(::LoadCursorA(nullptr, (LPCSTR)IDC_WAIT)); }
void CCmdTarget::EndWaitCursor() { ::SetCursor(::LoadCursorA(nullptr, (LPCSTR)IDC_ARROW)); }
void CCmdTarget::RestoreWaitCursor() { BeginWaitCursor(); }

// ---- CCmdUI
void CCmdUI::Enable(BOOL bOn) {
    if (m_pMenu) {
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther) {
        m_pOther->EnableWindow(bOn);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_pMenu) {
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther) {
        m_pOther->SendMessage(BM_SETCHECK, nCheck, 0);
    }
}

void CCmdUI::SetText(LPCSTR lpszText) {
    if (m_pMenu) {
        // ModifyMenu sets the item's state along with its text, so the check and grey bits are
        // read first and passed back in.
        UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) & (MF_CHECKED | MF_DISABLED | MF_GRAYED);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, lpszText);
    } else if (m_pOther) {
        m_pOther->SetWindowText(lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    m_bEnableChanged = FALSE;
    BOOL handled = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
    // Without an update handler the item is enabled exactly when some handler for the command
    // exists. Passing info keeps that second call from running the command. A handler that called
    // Enable but returned FALSE keeps its choice, because m_bEnableChanged is then set.
    if (!handled && bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info {};
        Enable(pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return handled;
}
