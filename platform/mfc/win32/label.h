// A static text control with its own colours and font: text colour, background colour, a
// face and a size in points that the owner sets at run time. It paints itself (no parent
// colour message is needed), keeping the static's alignment and sunken or edged frame.
#pragma once
#include "afxwin.h"

#include <string>

class CLabel : public CStatic {
public:
    CLabel() = default;
    ~CLabel() override;

    CLabel& SetTextColor(COLORREF colour);
    CLabel& SetBkColor(COLORREF colour);
    // Points, as a font dialog counts them.
    CLabel& SetFontSize(int points);
    CLabel& SetFontName(const char* face);
    CLabel& SetFontBold(bool bold);
    CLabel& SetText(const char* text);

    COLORREF TextColor() const { return text_; }
    COLORREF BkColor() const { return back_; }
    bool HasBkColor() const { return hasBack_; }
    int FontSize() const { return points_; }

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void Rebuild();
    void Repaint();

    COLORREF text_ = RGB(0, 0, 0);
    COLORREF back_ = RGB(255, 255, 255);
    bool hasBack_ = false;
    int points_ = 9;
    bool bold_ = false;
    std::string face_ = "MS Shell Dlg";
    HFONT font_ = nullptr;
};
