/*
 * Copies m_text into the edit box on opening and back on OK; cancelling leaves it as given.
 */
#include "dlg_input_text.h"

#include "ui/graphoro_res.h"

CDlg_InputText::CDlg_InputText(const CString& text, CWnd* parent) : CDialog(IDD_INPUT_TEXT, parent), m_text(text) {}

void CDlg_InputText::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_TEXT_EDIT, m_text);
}
