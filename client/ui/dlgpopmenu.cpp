/*
 * Shows a strip of menu items in a child dialog and feeds its window events to m_logic, which acts
 * back on the dialog through the sink the dialog implements. CreateHidden has to come first, then
 * Setup for the owner and sizes, then AddItem for the items. On each show the shared context
 * refreshes the items before the logic is told. After that, mouse moves, timer ticks and commands
 * go to the logic.
 */
#include "dlgpopmenu.h"

IPopMenuContext* CDlgPopMenu::s_context = nullptr;
CSkinSwitchPopMenuContext CDlgPopMenu::s_skinContext(nullptr);

BEGIN_MESSAGE_MAP(CDlgPopMenu, CDialog)
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CDlgPopMenu::~CDlgPopMenu() {
    if (m_hWnd) DestroyWindow();
}

BOOL CDlgPopMenu::CreateHidden(CWnd* parent) {
    if (!Create(IDD, parent)) return FALSE;
    ShowWindow(SW_HIDE);
    return TRUE;
}

void CDlgPopMenu::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ITEMS, m_items);
}

BOOL CDlgPopMenu::OnInitDialog() {
    CDialog::OnInitDialog();
    // Runs inside Create, so an owner or items set before CreateHidden would be wiped here.
    Setup(nullptr, 100, 30, 0);
    return TRUE;
}

void CDlgPopMenu::Setup(CWnd* owner, int itemWidth, int itemHeight, int menuIndex) {
    m_owner = owner;
    m_logic.Setup(itemWidth, itemHeight, menuIndex);
    m_items.DeleteAllTabs();
    m_items.selectedId = 0;
    m_items.hotId = 0;
    m_items.commandTarget = owner;
    m_items.look = 2;
    m_items.layout = 0;
    m_items.tabWidth = itemWidth;
    m_items.tabHeight = itemHeight;
    m_items.margin = 0;
    if (m_items.m_hWnd) m_items.Redraw();
}

void CDlgPopMenu::AddItem(const char* text, int commandId) {
    if (!text || !*text || commandId <= 0) return;
    m_items.AddTab(commandId, text);
    ++m_logic.count;
}

void CDlgPopMenu::FitHeight(int x) {
    CRect r = m_logic.FitRect(x);
    // An empty rectangle leaves the window where it is.
    if (!r.IsRectEmpty() && m_hWnd) MoveWindow(&r);
}

BOOL CDlgPopMenu::HitTest(CPoint screenPt) const {
    CRect r;
    GetWindowRect(&r);
    return r.PtInRect(screenPt);
}

void CDlgPopMenu::PlaceAndShow(const CRect& buttonRect) {
    if (!m_hWnd) return;
    // Sized while still hidden, then shown; the focus is taken because losing it is what hides the
    // menu later.
    FitHeight(buttonRect.left);
    ShowWindow(SW_SHOW);
    SetFocus();
}

void CDlgPopMenu::Show() {
    if (m_hWnd) ShowWindow(SW_SHOW);
}

void CDlgPopMenu::Hide() {
    if (m_hWnd) ShowWindow(SW_HIDE);
}

bool CDlgPopMenu::Contains(CPoint pt) {
    CWnd* parent = GetParent();
    if (!m_hWnd || !parent) return false;
    // pt is a copy, turned into screen coordinates because HitTest compares it with GetWindowRect.
    parent->ClientToScreen(&pt);
    return HitTest(pt) != FALSE;
}

void CDlgPopMenu::OnShowWindow(BOOL bShow, UINT nStatus) {
    CDialog::OnShowWindow(bShow, nStatus);
    if (!bShow) return;
    Context()->RefreshItems(m_logic.menuIndex, m_items);
    m_items.selectedId = 0;
    m_items.Redraw();
    MakeTopmost();
    m_logic.OnShown(*this);
}

BOOL CDlgPopMenu::PreTranslateMessage(MSG* pMsg) {
    // Moves over the strip are addressed to the child window and would not reach a handler of the
    // dialog, so they are caught here before dispatch.
    if (pMsg->message == WM_MOUSEMOVE && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) m_logic.OnMouseMove(*this);
    return CDialog::PreTranslateMessage(pMsg);
}

void CDlgPopMenu::OnTimer(UINT_PTR id) {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    // The cursor is read afresh, since a pointer that has left the window sends it no more moves.
    m_logic.OnTimer((int)id, HitTest(cursor) != FALSE, *this);
}

// The dialog's default would pass the focus on to the item strip, and the menu would hide
// at once on losing it; the menu keeps the focus itself.
void CDlgPopMenu::OnSetFocus(CWnd*) { MakeTopmost(); }

void CDlgPopMenu::OnKillFocus(CWnd* pNewWnd) {
    CDialog::OnKillFocus(pNewWnd);
    Hide();
}

void CDlgPopMenu::OnSize(UINT nType, int cx, int cy) {
    CDialog::OnSize(nType, cx, cy);
    if (m_items.m_hWnd) m_items.MoveWindow(0, 0, cx, cy);
}

BOOL CDlgPopMenu::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (m_logic.OnCommand(LOWORD(wParam), *this, Context())) return TRUE;
    return CDialog::OnCommand(wParam, lParam);
}
