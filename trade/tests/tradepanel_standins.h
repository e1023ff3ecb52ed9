// A stand-in for each of Trade's panels, for the exports' tests: an empty child dialog on the
// panel's template that records what the host and the session send it. Linked only into the
// test copy of the library (trade_standins.dll), never into trade.dll.
#pragma once
#include <vector>

#include "tradepanels.h"

class CTradePanelPlaceholder : public CDialog, public ITradePanel {
public:
    // Answered with the stand-in itself (tests read its records in-process).
    static const UINT WM_PLACEHOLDER_LOG = WM_APP + 0x3F0;
    struct SRecord {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        trade::CQuickOrderData order;  // a copy of the record of WM_QUICK_ORDER
    };

    explicit CTradePanelPlaceholder(UINT templateId) : m_templateId(templateId) {}
    CDialog& Dialog() override { return *this; }
    UINT TemplateId() const override { return m_templateId; }
    void SetAccessMask(int mask) override { m_accessMask = mask; }
    int AccessMask() const { return m_accessMask; }
    const std::vector<SRecord>& Records() const { return m_records; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    UINT m_templateId;
    int m_accessMask = 0;
    std::vector<SRecord> m_records;
};
