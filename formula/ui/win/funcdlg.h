// The function browser "函数表": the built-in functions under their categories with each
// one's help text; OK on a function gives its row of the built-in table.
#pragma once
#include "afxcmn.h"

class CFuncDlg : public CDialog {
 public:
  explicit CFuncDlg(CWnd* parent = nullptr);
  // The confirmed row of the built-in table, -1 until a function is confirmed.
  int ChosenRow() const { return row_; }
  CTreeCtrl& Tree() { return tree_; }
  // The tree item of a category (0..15).
  HTREEITEM CategoryItem(int category) const { return category >= 0 && category < 20 ? slots_[category] : nullptr; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnSelChanged(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  bool IsCategory(HTREEITEM item) const;

  CTreeCtrl tree_;
  CImageList images_;
  HTREEITEM slots_[20] = {};
  int row_ = -1;
};
