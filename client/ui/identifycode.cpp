/*
 * Shows the code held by m_logic and draws a fresh one on each click, repainting before the click
 * handler returns.
 */
#include "identifycode.h"

#include <cstdlib>
#include <ctime>


CIdentifyCode::CIdentifyCode() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    // m_logic drew a code in its own constructor, before the seeding; this one replaces it.
    m_logic.NewCode();
}

BEGIN_MESSAGE_MAP(CIdentifyCode, CStatic)
    ON_WM_PAINT()
    ON_CONTROL_REFLECT_EX(STN_CLICKED, &CIdentifyCode::OnClicked)
END_MESSAGE_MAP()

void CIdentifyCode::Renew() {
    m_logic.NewCode();
    if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CIdentifyCode::OnClicked() {
    Renew();
    return FALSE;  // the parent still hears of the click
}

void CIdentifyCode::OnPaint() {
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    ::Rectangle(dc.GetSafeHdc(), rc.left, rc.top, rc.right, rc.bottom);
    // Planned anew per paint, so the noise moves while the digits stay.
    for (const SCodePixel& p : m_logic.Plan(rc.Width(), rc.Height(), IdentifyCodeIsClear() == 0))
        ::SetPixel(dc.GetSafeHdc(), p.x, p.y, p.colour);
}
