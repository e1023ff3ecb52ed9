/*
 * Turns typing into a search of the shared CInputKey index and posts the picked entry to the owner
 * window. Each change of the edit refills the list, and OnOK uses the selected row as an index
 * into the same results, so rows and results must stay in step. PreTranslateMessage splits the
 * keyboard between the edit and the list, whichever has the focus.
 */
#include "input.h"

#include <cstring>

#include "clientpublic.h"
#include "framelogic.h"
#include "inputkey.h"
#include "languagetable.h"

CInputCloseButton::~CInputCloseButton() {
    if (m_normal) ::DeleteObject(m_normal);
    if (m_pressed) ::DeleteObject(m_pressed);
}

void CInputCloseButton::DrawItem(LPDRAWITEMSTRUCT item) {
    // The bitmaps are loaded at the first draw and kept until the destructor deletes them.
    if (!m_normal) {
        m_normal = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDB_INPUT_CLOSE));
        m_pressed = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDB_INPUT_CLOSE_DOWN));
    }
    // Without a pressed image the normal one serves for both states.
    HBITMAP image = (item->itemState & ODS_SELECTED) && m_pressed ? m_pressed : m_normal;
    if (!image) return;
    HDC memory = ::CreateCompatibleDC(item->hDC);
    // The old bitmap is selected back before the DC goes, since a bitmap still selected into a DC
    // cannot be deleted.
    HGDIOBJ old = ::SelectObject(memory, image);
    const RECT& r = item->rcItem;
    ::BitBlt(item->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
}

BEGIN_MESSAGE_MAP(CInput, CDialog)
    ON_WM_NCHITTEST()
    ON_WM_NCLBUTTONDOWN()
    ON_BN_CLICKED(IDC_INPUT_CLOSE, &CInput::OnCloseButton)
    ON_EN_CHANGE(IDC_INPUT_EDIT, &CInput::OnTextChanged)
    ON_LBN_DBLCLK(IDC_INPUT_LIST, &CInput::OnListDoubleClick)
END_MESSAGE_MAP()

CInput::CInput(CWnd* owner) : CDialog(IDD_INPUT, owner), m_owner(owner) {}

CInput::~CInput() {
    if (m_icon) ::DestroyIcon(m_icon);
}

BOOL CInput::OnInitDialog() {
    CDialog::OnInitDialog();
    // The template's title (shown in the text control) brings a caption bar the box has not.
    ModifyStyle(WS_CAPTION, WS_BORDER, SWP_FRAMECHANGED);
    CRect client;
    GetClientRect(&client);
    m_close.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(client.right - 20, 0, client.right, 20), this,
                   IDC_INPUT_CLOSE);
    // Posted, so it is handled once the message loop runs; the edit then reports a change and the
    // first search follows. Zero means the box opens empty.
    if (m_firstChar) GetDlgItem(IDC_INPUT_EDIT)->PostMessage(WM_CHAR, m_firstChar, 0);
    // Bottom-right corner on the owner's bottom-right corner, size kept.
    if (m_owner && m_owner->GetSafeHwnd()) {
        CRect owner, self;
        m_owner->GetWindowRect(&owner);
        GetWindowRect(&self);
        // An owner ending at (1000, 700) and a box of 200 by 300 give the corner (800, 400).
        SetWindowPos(nullptr, owner.right - self.Width(), owner.bottom - self.Height(), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    GetDlgItem(IDC_INPUT_EDIT)->SetFocus();
    CString iconPath = CPublic::Instance()->GetProgramFolder() + "interface\\yav.ico";
    m_icon = static_cast<HICON>(::LoadImageA(nullptr, iconPath, IMAGE_ICON, 16, 16, LR_LOADFROMFILE));
    if (m_icon) SendDlgItemMessage(IDC_INPUT_ICON, STM_SETICON, reinterpret_cast<WPARAM>(m_icon), 0);
    SetDlgItemText(IDC_INPUT_TITLE, CPublic::Instance()->GetSystemTitle());
    CLanguageTable::Instance()->ApplyDialogTexts(IDD_INPUT, this);
    return FALSE;  // the focus is set
}

BOOL CInput::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN &&
        (msg->wParam == VK_PRIOR || msg->wParam == VK_NEXT || msg->wParam == VK_UP || msg->wParam == VK_DOWN)) {
        // The list moves its selection while the focus stays in the edit, so the user can go on
        // typing. TRUE ends the handling of the key here.
        SendDlgItemMessage(IDC_INPUT_LIST, WM_KEYDOWN, msg->wParam, msg->lParam);
        return TRUE;
    }
    if (msg->message == WM_CHAR) {
        SendDlgItemMessage(IDC_INPUT_EDIT, WM_CHAR, msg->wParam, msg->lParam);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// The box has no caption bar, so its bare area counts as one: it can be dragged there, and presses
// arrive as WM_NCLBUTTONDOWN.
LRESULT CInput::OnNcHitTest(CPoint) { return HTCAPTION; }

void CInput::OnNcLButtonDown(UINT hit, CPoint point) {
    Default();
    CRect w;
    GetWindowRect(&w);
    const int left = w.left + ::GetSystemMetrics(SM_CXFRAME) + 2, top = w.top + ::GetSystemMetrics(SM_CYFRAME) + 4;
    // Screen coordinates, like the point. With the window at (100, 100), frames of 4 and a caption
    // height of 19, the spot runs from (106, 108) to (125, 122).
    const CRect closeSpot(left, top, left + ::GetSystemMetrics(SM_CYCAPTION), top + 14);
    if (closeSpot.PtInRect(point)) PostMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
    (void)hit;
}

void CInput::OnCloseButton() { OnCancel(); }

void CInput::OnTextChanged() {
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_INPUT_LIST));
    // Cleared before the empty check, so erasing the text also removes the old rows.
    list->ResetContent();
    GetDlgItemText(IDC_INPUT_EDIT, m_typed);
    m_typed.MakeUpper();
    if (m_typed.IsEmpty()) return;
    // Drawing is off while rows are added, to avoid a repaint for each; it must be switched on
    // again and the list invalidated, or the new rows stay unseen.
    list->SetRedraw(FALSE);
    CInputKey* keys = CInputKey::Instance();
    keys->Search(m_typed, m_mode);
    for (const std::string& line : BuildInputLines(keys->Results(), m_typed)) list->AddString(line.c_str());
    list->SetRedraw(TRUE);
    list->Invalidate();
    // Enter then takes the first hit without an arrow key. On an empty list nothing is selected
    // and OnOK gets -1.
    list->SetCurSel(0);
}

void CInput::OnListDoubleClick() { OnOK(); }

void CInput::OnOK() {
    const int chosen = static_cast<int>(SendDlgItemMessage(IDC_INPUT_LIST, LB_GETCURSEL));
    std::vector<CKeyGhostStruct>& results = CInputKey::Instance()->Results();
    if (chosen >= 0 && static_cast<size_t>(chosen) < results.size() && m_owner && m_owner->GetSafeHwnd()) {
        CKeyGhostStruct& r = results[static_cast<size_t>(chosen)];
        m_owner->SetActiveWindow();
        m_owner->SetFocus();
        const UINT message = m_mode == 2 ? WM_SPOT_QUOTE_DATE : WM_FRAME_FORWARD;
        // wParam tells the receiver what lParam holds: 0 a key block, 2 a command id, 3 a pointer
        // to the result itself, which is not a copy and must not be freed.
        if (r.kind == KEYGHOST_SYMBOL) {
            // The receiver frees the block.
            char* key = new char[12]();
            // At most 11 characters go into the zeroed 12-byte block, so the key always ends with
            // a zero; a longer one is cut.
            std::memcpy(key, r.key, strnlen(r.key, 11));
            m_owner->PostMessage(message, 0, reinterpret_cast<LPARAM>(key));
        } else if (r.kind == KEYGHOST_COMMAND) {
            m_owner->PostMessage(message, 2, r.commandId);
        } else if (r.kind == KEYGHOST_FORMULA) {
            m_owner->PostMessage(message, 3, reinterpret_cast<LPARAM>(&r));
        }
    }
    // If this triggers OnTextChanged, the empty text makes it return before searching, so the
    // results stay as they were when the message was posted.
    SetDlgItemText(IDC_INPUT_EDIT, "");
    EndDialog(IDOK);
}
