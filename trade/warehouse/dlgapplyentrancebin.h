// The entry application form "入库申请" (template 7053): new (2604) or modify (2662) mode,
// pre-filled from the session, checked, sent; the server's answer arrives through the page.
// After a send the button waits for an answer or 10 seconds, so a double click applies once.
#pragma once
#include <ctime>
#include <string>

#include "afxwin.h"
#include "warehouseforms.h"

namespace trade {

class CDlgApplyEntranceBin : public CDialog {
public:
    enum {
        IDD = 7053, IDC_WAREHOUSE = 7272, IDC_SYMBOL = 7273, IDC_WEIGHT = 7182, IDC_UNIT = 7232, IDC_COUNT = 7274,
        IDC_BATCH = 7275, IDC_PRODUCED = 7285, IDC_PACKING = 7186, IDC_PLANNED = 7287, IDC_MAKER = 7277,
        IDC_APPLY = 7261,
    };
    enum { TIMER_COUNT = 1000, TIMER_RESEND = 1001 };
    static const UINT kResendMs = 10000;
    explicit CDlgApplyEntranceBin(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    int mode = 0;  // 0 new, 1 modify
    std::string applicationId;

    // The form's values as the controls hold them.
    SEntryApplyInput ReadInput() const;
    // The count edit after one tick.
    void Tick();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg LRESULT OnWarehousesChanged(WPARAM, LPARAM);
    afx_msg LRESULT OnSuccess(WPARAM, LPARAM);
    afx_msg LRESULT OnFailure(WPARAM, LPARAM);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void Submit();
    void FillWarehouses(const std::string& select);
    void Ready();
};

// The pick-up form's and this form's result: the text shown (caption text 2038) and freed.
void ShowFormResult(CWnd& form, char* text);
// For a form's WM_DESTROY: the result texts its page posted it that it never handled (it ended
// first) go back to that page, which shows them as it does when no form is open; texts no page
// takes are freed. Without this each one leaked with the form's queue.
void HandBackQueuedResults(CDialog& form);
// Date pickers as local time.
std::time_t PickerTime(HWND picker);
void SetPickerTime(HWND picker, std::time_t t);
std::string DlgText(HWND dlg, int id);
// The combo box's own prefix search from after the first entry, wrapping; no match keeps
// the first entry.
void SelectLikeCombo(HWND combo, const std::string& text);

}  // namespace trade
