// CDlgAgentSetting: the proxy settings the second login dialog offers. Only the use-proxy
// check and the proxy kind are exchanged; nothing chosen here is kept or used.
#pragma once
#include "afxwin.h"
#include "resource.h"

class CDlgAgentSetting : public CDialog {
public:
    enum { IDD = IDD_AGENTSETTING };
    enum { PROXY_SOCK5 = 0, PROXY_HTTP = 1, PROXY_IE = 2 };
    explicit CDlgAgentSetting(CWnd* parent = nullptr) : CDialog(IDD_AGENTSETTING, parent) {}

    int m_useProxy = 0;
    int m_proxyKind = PROXY_SOCK5;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
