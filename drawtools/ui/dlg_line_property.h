// The line property dialog: colour, selection colour, width and pen style of a figure, the
// font of a text figure, and whether the choice becomes the default of new figures. It always
// opens on red, red, width 1, solid and the default font, not on the figure's values.
#pragma once
#include "afxwin.h"

#include "ui/color_combo_box.h"
#include "ui/line_style_combo_box.h"

class CDlg_LineProperty : public CDialog {
 public:
  explicit CDlg_LineProperty(CWnd* parent = nullptr);
  CColorComboBox m_lineColour;
  CColorComboBox m_chooseColour;
  int m_saveDefault = 0;
  CLineStyleComboBox m_lineStyle;
  int m_width = 1;
  CButton m_fontButton;
  LOGFONTA m_logFont;
  bool m_fontAllowed = false;
  // The font dialog's answer; set by tests in place of the system dialog.
  static BOOL (*s_chooseFont)(HWND owner, LOGFONTA* font);

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  afx_msg void OnFont();
  DECLARE_MESSAGE_MAP()
};
