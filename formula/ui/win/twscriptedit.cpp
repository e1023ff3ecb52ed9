/*
 * Colours formula text in a rich edit control as the user types. The default format marks text as
 * protected, so EN_PROTECTED arrives before an edit and gives the tracker the message and the old
 * range; on the EN_CHANGE that follows, the tracker returns the ranges to recolour. Recolour scans
 * such a range, respells tokens and applies styles. That changes the control again, so colouring_
 * keeps those changes from being taken for edits.
 */
#include "twscriptedit.h"

#include <vector>

#include "gbk_case.h"

using formula::SScriptToken;
using formula::SStyleRun;

BEGIN_MESSAGE_MAP(CTWScriptEdit, CRichEditCtrl)
  ON_WM_GETDLGCODE()
  ON_WM_CHAR()
  ON_MESSAGE(WM_SETTEXT, &CTWScriptEdit::OnSetText)
  ON_NOTIFY_REFLECT(EN_PROTECTED, &CTWScriptEdit::OnProtected)
  ON_NOTIFY_REFLECT(EN_SELCHANGE, &CTWScriptEdit::OnSelChange)
  ON_CONTROL_REFLECT_EX(EN_CHANGE, &CTWScriptEdit::OnChange)
END_MESSAGE_MAP()

CTWScriptEdit::CTWScriptEdit() {
  styles_[formula::kStyleWords1] = {RGB(0xFF, 0x80, 0x00), false};  // 0x0080FF: orange
  styles_[formula::kStyleWords2] = {RGB(0xFF, 0x00, 0xFF), true};   // magenta
  styles_[formula::kStyleComment] = {RGB(0x00, 0x80, 0x00), false}; // green
  styles_[formula::kStyleNumber] = {RGB(0x00, 0x00, 0xFF), false};  // 0xFF0000: blue
  styles_[formula::kStyleString] = {RGB(0xFF, 0x00, 0x00), false};  // 0x0000FF: red
  styles_[formula::kStylePlain] = {RGB(0, 0, 0), false};
}

// Stores the style only; text already coloured keeps its look until it is recoloured.
void CTWScriptEdit::SetStyle(int style, COLORREF colour, bool bold) {
  if (style >= 0 && style <= formula::kStylePlain) styles_[style] = {colour, bold};
}

void CTWScriptEdit::InitFormat() {
  PARAFORMAT pf {};
  pf.dwMask = PFM_TABSTOPS;
  pf.cTabCount = 32;
  // Tab stops are in twips from the left edge: 288, 576 and so on up to 9216.
  for (int i = 0; i < 32; ++i) pf.rgxTabs[i] = 288 * (i + 1);
  SetParaFormat(pf);
  CHARFORMATA cf {};
  cf.cbSize = sizeof cf;
  cf.dwMask = CFM_FACE | CFM_SIZE | CFM_CHARSET | CFM_BOLD | CFM_PROTECTED | CFM_COLOR;
  cf.dwEffects = CFE_PROTECTED;
  // Also in twips: 200 is 10 points.
  cf.yHeight = 200;
  cf.bCharSet = 238;
  cf.crTextColor = styles_[formula::kStylePlain].colour;
  lstrcpynA(cf.szFaceName, "Courier New", LF_FACESIZE);
  SetDefaultCharFormat(cf);
  SetEventMask(ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED);
}

UINT CTWScriptEdit::OnGetDlgCode() {
  Default();
  // These flags replace the control's own answer. Without DLGC_HASSETSEL among them, the dialog
  // does not select the whole text when Tab enters the control.
  return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;  // 135
}

void CTWScriptEdit::OnChar(UINT nChar, UINT, UINT) {
  if (nChar == '\t') {
    // Ctrl+Tab moves on in the dialog; it never puts a tab in the text.
    if (!(::GetKeyState(VK_CONTROL) & 0x8000)) ReplaceSel("\t", TRUE);
    return;
  }
  Default();
}

LRESULT CTWScriptEdit::OnSetText(WPARAM, LPARAM) {
  const LRESULT r = Default();
  RecolourAll();
  return r;
}

void CTWScriptEdit::OnProtected(NMHDR* header, LRESULT* result) {
  *result = 0;  // every edit is allowed: the protection only makes the control tell us first
  if (colouring_) return;
  const ENPROTECTED* p = reinterpret_cast<const ENPROTECTED*>(header);
  tracker_.OnProtected(p->msg, p->wParam, p->chrg.cpMin, p->chrg.cpMax);
}

void CTWScriptEdit::OnSelChange(NMHDR*, LRESULT* result) { *result = 0; }

BOOL CTWScriptEdit::OnChange() {
  if (colouring_) return TRUE;  // our own formats are no edit
  long s = 0, e = 0;
  GetSel(s, e);
  const long length = GetTextLength();
  auto lineStart = [this](long p) { return static_cast<long>(LineIndex(LineFromChar(p))); };
  auto lineEnd = [this](long p) {
    const int line = LineFromChar(p);
    // LineLength takes a character position, not a line number, hence the inner LineIndex.
    return static_cast<long>(LineIndex(line) + LineLength(LineIndex(line)));
  };
  for (const auto& range : tracker_.OnChange(s, e, length, lineStart, lineEnd)) Recolour(range.first, range.second);
  return FALSE;  // the editor hears of the change too
}

void CTWScriptEdit::ApplyRun(long a, long b, const SStyle& style) {
  SetSel(a, b);
  CHARFORMATA cf {};
  cf.cbSize = sizeof cf;
  GetSelectionCharFormat(cf);
  // A mask bit comes back set only if the whole selection agrees on that attribute, so a mixed run
  // is rewritten. An automatic colour never counts as equal, because crTextColor is not used then.
  const bool sameColour = (cf.dwMask & CFM_COLOR) && !(cf.dwEffects & CFE_AUTOCOLOR) && cf.crTextColor == style.colour;
  const bool sameBold = (cf.dwMask & CFM_BOLD) && (((cf.dwEffects & CFE_BOLD) != 0) == style.bold);
  if (sameColour && sameBold) return;
  CHARFORMATA set {};
  set.cbSize = sizeof set;
  // Attributes left out of the mask stay as they are, including the protection that edit tracking
  // depends on.
  set.dwMask = CFM_COLOR | CFM_BOLD;
  set.dwEffects = style.bold ? CFE_BOLD : 0;
  set.crTextColor = style.colour;
  SetSelectionCharFormat(set);
}

void CTWScriptEdit::Recolour(long a, long b) {
  if (a >= b || GetSafeHwnd() == nullptr) return;
  colouring_ = true;
  long selStart = 0, selEnd = 0;
  GetSel(selStart, selEnd);
  SendMessage(WM_SETREDRAW, FALSE, 0);
  HideSelection(TRUE, FALSE);
  CString range;
  GetTextRange(a, b, range);
  const std::string text(range.GetString(), static_cast<size_t>(range.GetLength()));
  // Character positions of the control for every byte of the text: a double-byte
  // character is one position.
  std::vector<long> pos(text.size() + 1);
  // With a = 10 and the four bytes of A, one double-byte character and B, pos becomes 10, 11, 11,
  // 12, 13; the extra last entry serves runs that reach the end of the text.
  long p = a;
  for (size_t i = 0; i < text.size();) {
    const bool wide = formula::GbkLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size();
    pos[i] = p;
    if (wide) pos[i + 1] = p;
    i += wide ? 2 : 1;
    ++p;
  }
  pos[text.size()] = p;
  std::vector<SScriptToken> tokens;
  rules_.Scan(text.data(), text.size(), tokens);
  for (const SScriptToken& t : tokens) {
    if (t.respell == nullptr) continue;
    SetSel(pos[t.start], pos[t.start + t.length]);
    // The replacement has exactly the token's byte length, so pos stays valid for later tokens.
    // Respelling comes before styling, so the runs are applied to the final text.
    ReplaceSel(std::string(t.respell, t.length).c_str(), TRUE);
  }
  for (const SStyleRun& r : formula::StyleRuns(tokens, text.size()))
    ApplyRun(pos[r.start], pos[r.start + r.length], styles_[r.style]);
  SetSel(selStart, selEnd);
  HideSelection(FALSE, FALSE);
  SendMessage(WM_SETREDRAW, TRUE, 0);
  Invalidate();
  colouring_ = false;
}
