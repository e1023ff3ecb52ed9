// The formula text control: a rich edit that colours comments, strings, numbers and two
// lists of known words as the user types, respells known words in their list's spelling,
// and takes Tab as a character.
#pragma once
#include "afxcmn.h"

#include "script_scan.h"

class CTWScriptEdit : public CRichEditCtrl {
 public:
  CTWScriptEdit();

  formula::CScriptRules& Rules() { return rules_; }
  // Colour and bold of a style (formula::EScriptStyle, the plain one included).
  void SetStyle(int style, COLORREF colour, bool bold);
  COLORREF StyleColour(int style) const { return styles_[style].colour; }

  // Once the window exists: tab stops, the default character format, the events wanted.
  void InitFormat();
  // Colours [a, b) again; the whole text with RecolourAll.
  void Recolour(long a, long b);
  void RecolourAll() { Recolour(0, GetTextLength()); }

 protected:
  afx_msg UINT OnGetDlgCode();
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
  afx_msg void OnProtected(NMHDR* header, LRESULT* result);
  afx_msg void OnSelChange(NMHDR* header, LRESULT* result);
  afx_msg BOOL OnChange();
  DECLARE_MESSAGE_MAP()

 private:
  struct SStyle {
    COLORREF colour;
    bool bold;
  };
  void ApplyRun(long a, long b, const SStyle& style);

  formula::CScriptRules rules_;
  formula::CScriptEditTracker tracker_;
  SStyle styles_[formula::kStylePlain + 1];
  bool colouring_ = false;
};
