/*
 * Runs the line property dialog: OnInitDialog attaches and fills the controls, DoDataExchange
 * moves width and check box both ways, and OnFont edits m_logFont. Callers set m_fontAllowed
 * before opening.
 */
#include "dlg_line_property.h"

#include <cstring>

#include "ui/graphoro_res.h"

namespace {

BOOL SystemChooseFont(HWND owner, LOGFONTA* font) {
  // Works on a copy, so cancelling cannot alter the caller's font.
  LOGFONTA chosen = *font;
  CHOOSEFONTA cf = {};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = owner;
  cf.lpLogFont = &chosen;
  cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
  if (!::ChooseFontA(&cf)) return FALSE;
  *font = chosen;
  return TRUE;
}

}  // namespace

BOOL (*CDlg_LineProperty::s_chooseFont)(HWND, LOGFONTA*) = SystemChooseFont;

BEGIN_MESSAGE_MAP(CDlg_LineProperty, CDialog)
  ON_BN_CLICKED(IDC_FONT_BUTTON, &CDlg_LineProperty::OnFont)
END_MESSAGE_MAP()

CDlg_LineProperty::CDlg_LineProperty(CWnd* parent) : CDialog(IDD_LINE_PROPERTY, parent) {
  std::memset(&m_logFont, 0, sizeof m_logFont);
  m_logFont.lfHeight = 13;
  m_logFont.lfCharSet = GB2312_CHARSET;
  std::strcpy(m_logFont.lfFaceName, "宋体");
}

void CDlg_LineProperty::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_LINE_COLOUR, m_lineColour);
  DDX_Control(dx, IDC_LINE_STYLE, m_lineStyle);
  DDX_Control(dx, IDC_CHOOSE_COLOUR, m_chooseColour);
  DDX_Text(dx, IDC_LINE_WIDTH, m_width);
  // Must directly follow the width's DDX_Text, whose control it refocuses on failure. On OK a
  // width of 0 or 21 stops the exchange and keeps the dialog open.
  DDV_MinMaxInt(dx, m_width, 1, 20);
  DDX_Control(dx, IDC_FONT_BUTTON, m_fontButton);
  DDX_Check(dx, IDC_SAVE_DEFAULT, m_saveDefault);
}

BOOL CDlg_LineProperty::OnInitDialog() {
  // The base call comes first: it runs DoDataExchange, which attaches the combo boxes that Fill
  // needs.
  CDialog::OnInitDialog();
  m_lineColour.Fill();
  m_chooseColour.Fill();
  m_lineStyle.Fill();
  m_lineColour.SetCurSel(0);
  m_chooseColour.SetCurSel(0);
  m_lineStyle.SetCurSel(0);
  m_fontButton.EnableWindow(m_fontAllowed ? TRUE : FALSE);
  return TRUE;
}

// Takes effect at once, so m_logFont stays changed even if this dialog is then cancelled.
void CDlg_LineProperty::OnFont() { s_chooseFont(m_hWnd, &m_logFont); }
