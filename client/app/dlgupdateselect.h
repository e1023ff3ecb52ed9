// CDlgUpdateSelect: "您有新的升级需要下载" with the download servers to choose from.
#pragma once
#include <map>
#include <string>

#include "afxwin.h"
#include "resource.h"

class CDlgUpdateSelect : public CDialog {
public:
    explicit CDlgUpdateSelect(const std::map<std::string, std::string>& servers, CWnd* parent = nullptr)
        : CDialog(IDD_UPDATESELECT, parent), m_servers(servers) {}
    // The combo box text taken on OK; it stays empty when the dialog is cancelled.
    std::string m_chosen;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // A reference, not a copy: the caller's map must live until the dialog has opened, because
    // OnInitDialog reads it.
    const std::map<std::string, std::string>& m_servers;
};
