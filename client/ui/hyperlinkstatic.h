// CHyperlinkStatic: a static text that looks and acts like a web link: underlined in blue,
// the hand cursor over its text, and a click on the text opens its URL with the shell.
#pragma once
#include "afxwin.h"

class CHyperlinkStatic : public CStatic {
public:
    CHyperlinkStatic();
    void SetLink(LPCSTR text, LPCSTR url);
    CString m_text;
    CString m_url;
    int m_textWidth = 0, m_textHeight = 0;
    BYTE m_fontCreated = 0;
    BYTE m_mouseInside = 0;
    BYTE m_extentMeasured = 0;

    // Opening the URL goes through here, so tests can record it instead of starting a browser.
    typedef void (*PFN_OpenUrl)(LPCSTR url);
    static void SetUrlOpener(PFN_OpenUrl opener);

protected:
    void PreSubclassWindow() override;
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    bool MeasureExtent();
    bool InText(CPoint point) const { return point.x >= 0 && point.y >= 0 && point.x < m_textWidth && point.y < m_textHeight; }
    HFONT m_font = nullptr;
    HCURSOR m_hand;
    HCURSOR m_arrow;
};
