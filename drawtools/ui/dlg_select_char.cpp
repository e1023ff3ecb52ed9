/*
 * Hosts the symbol grid and turns its message into m_char, closing on a hit.
 */
#include "dlg_select_char.h"

#include "ui/char_grid.h"
#include "ui/graphoro_res.h"

BEGIN_MESSAGE_MAP(CDlg_SelectChar, CDialog)
  ON_MESSAGE(WM_CHAR_SELECTED, &CDlg_SelectChar::OnCharSelected)
END_MESSAGE_MAP()

CDlg_SelectChar::CDlg_SelectChar(CWnd* parent) : CDialog(IDD_SELECT_CHAR, parent) {}

void CDlg_SelectChar::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_CHAR_GRID, m_grid);
}

LRESULT CDlg_SelectChar::OnCharSelected(WPARAM column, LPARAM row) {
  // A miss arrives as -1; seen as unsigned it is huge and fails both tests, so the dialog stays
  // open with m_char emptied.
  if (column < kCharGridColumns && static_cast<unsigned long long>(row) < kCharGridRows) {
    m_char = CharGridSymbol(static_cast<int>(column), static_cast<int>(row)).c_str();
    OnOK();
  } else {
    m_char.Empty();
  }
  return 0;
}
