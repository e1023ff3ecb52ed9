/*
 * Loads the notice when the dialog opens and shows it in the edit; the resizable variant also fits
 * the edit and the button to the window.
 */
#include "dlgwarninfo.h"

#include <cstdio>
#include <vector>

#include "clientpublic.h"

CString ReadWarnInfoText(const CString& programFolder) {
    std::FILE* f = std::fopen(programFolder + "warninfo.txt", "rb");
    if (!f) return CString();
    std::vector<char> bytes;
    char block[4096];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0) bytes.insert(bytes.end(), block, block + n);
    std::fclose(f);
    // The added zero ends the text, so even an empty file gives a valid empty string.
    bytes.push_back('\0');
    return CString(bytes.data());
}

BOOL CDlgWarnInfo::OnInitDialog() {
    CDialog::OnInitDialog();
    CenterWindow();
    m_text = ReadWarnInfoText(CPublic::Instance()->GetProgramFolder());
    SetDlgItemText(IDC_WARN_TEXT, m_text);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CDlgWarnInfoEx, CDlgWarnInfo)
    ON_WM_SIZE()
END_MESSAGE_MAP()

void CDlgWarnInfoEx::OnSize(UINT type, int cx, int cy) {
    CDlgWarnInfo::OnSize(type, cx, cy);
    CWnd* edit = GetDlgItem(IDC_WARN_TEXT);
    CWnd* button = GetDlgItem(IDOK);
    // In a client area of 800 by 600 the edit ends at y 520 and the button starts at (650, 535),
    // leaving 30 to its right and 15 below.
    if (edit) edit->MoveWindow(30, 30, cx - 60, cy - 110);
    if (button) button->MoveWindow(cx - 150, cy - 65, 120, 50);
}
