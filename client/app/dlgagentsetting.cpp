/*
 * Copies both proxy settings between members and controls, in either direction.
 */
#include "dlgagentsetting.h"

void CDlgAgentSetting::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_AGENT_USE_PROXY, m_useProxy);
    // The value is the button's zero-based place in its radio group, so the buttons must keep the
    // order of the PROXY_ constants.
    DDX_Radio(pDX, IDC_AGENT_SOCK5, m_proxyKind);
}
