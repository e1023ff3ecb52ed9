// A push button drawn by its owner class: a face colour of its own (grey while disabled), a
// text colour and a font the owner sets at run time, a sunken face while pressed and a focus
// frame. Subclassing makes the button owner-drawn.
#pragma once
#include "afxwin.h"

#include <string>

class CButtonST : public CButton {
public:
    enum : COLORREF { kDisabledFace = RGB(0xC0, 0xC0, 0xC0) };
    CButtonST() = default;
    ~CButtonST() override;

    void SetFaceColour(COLORREF colour, bool repaint = true);
    void SetTextColour(COLORREF colour, bool repaint = true);
    // Points, as a font dialog counts them.
    void SetButtonFont(const char* face, int points, bool bold = false);

    COLORREF FaceColour() const { return face_; }
    // The colour the face is painted in now: grey while disabled.
    COLORREF ShownFace() const;
    void DrawItem(LPDRAWITEMSTRUCT dis) override;

protected:
    void PreSubclassWindow() override;

private:
    COLORREF face_ = ::GetSysColor(COLOR_BTNFACE);
    COLORREF text_ = RGB(0, 0, 0);
    HFONT font_ = nullptr;
};
