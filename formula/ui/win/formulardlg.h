// The formula editor "公式编辑平台": a modeless window in which the user browses the
// indicator formulas by group, writes, test-compiles, submits and deletes formulas, keeps
// groups, and reads the compile log. It works on the formula store directly and compiles
// with a printing compiler of its own, so the engine the charts use is never disturbed.
#pragma once
#include "afxcmn.h"

#include <string>
#include <vector>

#include "formula_parser.h"
#include "formula_records.h"
#include "twscriptedit.h"

// The compile-log line message: wParam is the line's text.
constexpr UINT WM_FORMULA_LOG_LINE = 0x8100;

class CFormularDlg : public CDialog {
 public:
  explicit CFormularDlg(CWnd* parent = nullptr);
  ~CFormularDlg() override;

  // Before the window exists: the formula to open (at most 19 characters are kept); a name
  // puts the editor into its mode for an existing formula.
  void SetOpenName(const char* name);
  // The opened formula's grid text (for the caller's SDefineReturn) and the drawing area.
  const char* GridText() const { return buffer_.gridLines; }
  int DrawArea() const { return drawArea_; }

  // State the tests look at.
  int SavedFlag() const { return saved_; }
  int Mode() const { return mode_; }
  const SFormulaRec* CurrentRecord() const { return current_; }
  CTWScriptEdit& TextControl() { return text_; }
  CTreeCtrl& Tree() { return tree_; }
  COLORREF StatusColour() const { return statusColour_; }

  // The editor's actions, as their buttons and menu items run them.
  void New();
  int Test();
  void Submit();
  void SelectItem(HTREEITEM item);
  void DeleteFormula();
  void NewGroup();
  void DeleteGroup();

 protected:
  // The editor outlives the call that opened it: everything it handles finds its templates,
  // menus and images in Formula.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  afx_msg void OnDestroy();
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnTreeSelChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnTreeClick(NMHDR* header, LRESULT* result);
  afx_msg void OnTreeRightClick(NMHDR* header, LRESULT* result);
  afx_msg void OnTextChange();
  afx_msg LRESULT OnLogLine(WPARAM wParam, LPARAM lParam);
  afx_msg void OnNewButton() { New(); }
  afx_msg void OnTestButton() { Test(); }
  afx_msg void OnSubmitButton() { Submit(); }
  afx_msg void OnImport();
  afx_msg void OnNote();
  afx_msg void OnWizard();
  afx_msg void OnNewGroupCommand() { NewGroup(); }
  afx_msg void OnDeleteGroupCommand() { DeleteGroup(); }
  afx_msg void OnDeleteFormulaCommand() { DeleteFormula(); }
  DECLARE_MESSAGE_MAP()

 private:
  void TakeValues();
  void ShowValues();
  void SetFormulaText(const std::string& text);
  std::string FormulaTextShown();
  void BuildTree();
  void FillGroupCombo();
  void ClearGrid();
  void FillGrid();
  std::string GridParamText();
  void SetStatus(COLORREF colour, const std::string& text);
  int ChosenKind();
  void Close();

  CTreeCtrl tree_;
  CComboBox kindCombo_, groupCombo_, areaCombo_;
  CTWScriptEdit text_;
  CImageList images_;
  CFont statusFont_;
  COLORREF statusColour_ = RGB(0, 0, 255);

  formula::CKPPar compiler_;
  SFormulaRec buffer_;
  SFormulaRec* current_ = nullptr;
  int saved_ = 1;
  int kind_ = 0;
  int mode_ = 0;
  int noConfirm_ = 0;
  std::string openName_;
  HTREEITEM root_ = nullptr;
  std::vector<HTREEITEM> groupItems_;
  int drawArea_ = 0;
  bool quiet_ = false;  // set while the editor itself changes the tree or the text

  // Dialog values.
  std::string name_, chineseName_, grid_, encryptText_, log_, text_value_;
  int encrypt_ = 0;
};
