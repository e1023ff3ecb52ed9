// CIdentifyCode: a static control that shows a four-digit verification code drawn pixel by
// pixel, with a light shadow and, unless [DEFAULT] ISCLEAR is set, random noise dots. A click
// (STN_CLICKED, the template gives SS_NOTIFY) draws a new code.
#pragma once
#include "afxwin.h"
#include "identifycodelogic.h"

class CIdentifyCode : public CStatic {
public:
    CIdentifyCode();
    const char* GetCode() const { return m_logic.Code(); }
    void NewCode() { m_logic.NewCode(); }
    // A new code, repainted at once.
    void Renew();
    CIdentifyCodeLogic m_logic;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnClicked();
    DECLARE_MESSAGE_MAP()
};
