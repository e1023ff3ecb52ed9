// Dialog data exchange: moves values between members and controls, checking what the user
// typed. A failed check tells the user, puts the focus back on the control and makes
// UpdateData answer FALSE; nothing is thrown.
#include "afxwin.h"
#include "afxcmn.h"
#include "afx_internal.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

// Copies values from controls to members when m_bSaveAndValidate is set, and from members to
// controls otherwise. Except for DDX_Control, each exchange and check stops at once when m_bFailed
// is set, so the first mistake is the one the user hears about. The prepare calls remember the
// last control and whether it takes text; Fail uses this to put the focus back. A DDV check
// therefore belongs directly after the DDX call for the same control, or the focus or text limit
// would go to another one.
HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND h = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC);
    m_idLastControl = h;
    m_bEditLastControl = FALSE;
    return h;
}

// PrepareCtrl clears the edit flag, so it is set after that call.
HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND h = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return h;
}

// Focus moves just when saving, since that is when the user has typed something to correct. In an
// edit control 0 and -1 select the whole text, ready to be typed over. The failed flag is set in
// both directions.
void CDataExchange::Fail() {
    if (m_bSaveAndValidate && m_idLastControl) {
        ::SetFocus(m_idLastControl);
        if (m_bEditLastControl) ::SendMessageA(m_idLastControl, EM_SETSEL, 0, -1);
    }
    m_bFailed = TRUE;
}

static void FailWith(CDataExchange* pDX, LPCSTR text) {
    // The box takes the focus while it is open, so Fail moves the focus after it has closed.
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    pDX->Fail();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // The exchange runs on each UpdateData, in both directions. A control attached by an earlier
    // pass is left as it is and not subclassed twice.
    if (rControl.m_hWnd) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h || !rControl.SubclassWindow(h)) pDX->m_bFailed = TRUE; // a missing control is a program error
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->m_bFailed) return;
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = AfxGetWindowText(h);
    else ::SetWindowTextA(h, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, LPSTR value, int nMaxLen) {
    // nMaxLen counts the terminator: a buffer of 10 receives at most 9 bytes of text.
    if (pDX->m_bFailed || nMaxLen <= 0) return;
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        ::GetWindowTextA(h, value, nMaxLen);
    } else {
        ::SetWindowTextA(h, value);
    }
}

// Numbers: surrounding blanks are allowed; anything else after the number is an error.
static bool ParseLong(const CString& s, long long& out, bool allowNegative) {
    const char* p = s;
    while (*p == ' ' || *p == '\t') ++p;
    // strtoll would accept a minus sign, so fields for unsigned values turn it away here.
    if (!allowNegative && *p == '-') return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number fail.
    errno = 0;
    out = strtoll(p, &end, 10);
    // No digits at all leaves end at p, so an empty field is an error and not 0. " 42 " passes,
    // while "42x" stops at the x and is refused by the last test.
    if (end == p || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t') ++end;
    return *end == 0;
}

static bool ParseDouble(const CString& s, double& out) {
    const char* p = s;
    while (*p == ' ' || *p == '\t') ++p;
    char* end = nullptr;
    errno = 0;
    out = strtod(p, &end);
    // strtod also reads words such as "inf" and "nan"; the finite test refuses them.
    if (end == p || errno == ERANGE || !std::isfinite(out)) return false;
    while (*end == ' ' || *end == '\t') ++end;
    return *end == 0;
}

template <class T>
static void DDX_Integer(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi, bool isSigned) {
    if (pDX->m_bFailed) return;
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long v = 0;
        // The range is checked at 64 bits, before the cast: 300 for a BYTE is refused, where a
        // cast alone would store 44. On failure the member keeps its old value.
        if (!ParseLong(AfxGetWindowText(h), v, isSigned) || v < lo || v > hi) {
            FailWith(pDX, isSigned ? "请输入一个整数。" : "请输入一个正整数。");
            return;
        }
        value = (T)v;
    } else {
        char buf[32];
        if (isSigned) snprintf(buf, sizeof buf, "%lld", (long long)value);
        else snprintf(buf, sizeof buf, "%llu", (unsigned long long)value);
        ::SetWindowTextA(h, buf);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { DDX_Integer(pDX, nIDC, value, INT32_MIN, INT32_MAX, true); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { DDX_Integer(pDX, nIDC, value, 0, UINT32_MAX, false); }
// long has 32 bits on Windows, hence the same limits as int.
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) { DDX_Integer(pDX, nIDC, value, INT32_MIN, INT32_MAX, true); }
void DDX_Text(CDataExchange* pDX, int nIDC, unsigned long& value) { DDX_Integer(pDX, nIDC, value, 0, UINT32_MAX, false); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { DDX_Integer(pDX, nIDC, value, INT16_MIN, INT16_MAX, true); }
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { DDX_Integer(pDX, nIDC, value, 0, 255, false); }

template <class T>
static void DDX_Floating(CDataExchange* pDX, int nIDC, T& value, int digits) {
    if (pDX->m_bFailed) return;
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double v = 0;
        // As with integers, value is written only after the text has parsed, so a mistake leaves
        // the member as it was.
        if (!ParseDouble(AfxGetWindowText(h), v)) {
            FailWith(pDX, "请输入一个数字。");
            return;
        }
        value = (T)v;
    } else {
        char buf[64];
        snprintf(buf, sizeof buf, "%.*g", digits, (double)value);
        ::SetWindowTextA(h, buf);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) { DDX_Floating(pDX, nIDC, value, 15); }
// Six digits are what a float holds reliably: 0.1f shows as 0.1, where 15 digits would show
// 0.100000001490116.
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) { DDX_Floating(pDX, nIDC, value, 6); }

// Valid states are 0, 1 and 2 (unchecked, checked, undetermined); another value is shown as
// unchecked.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX->m_bFailed) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) value = (int)::SendMessageA(h, BM_GETCHECK, 0, 0);
    else ::SendMessageA(h, BM_SETCHECK, (WPARAM)(value < 0 || value > 2 ? 0 : value), 0);
}

// The radio group starts at nIDC and runs through the following controls up to the next
// WS_GROUP; value is the index of the checked one, -1 when none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    if (pDX->m_bFailed) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h) return;
    // Set before the walk, so that a group with nothing checked gives -1.
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (HWND b = h; b; b = ::GetWindow(b, GW_HWNDNEXT), ++index) {
        // The first button normally carries WS_GROUP itself, so the test skips it; otherwise the
        // walk would end before it began.
        if (b != h && (::GetWindowLongPtrA(b, GWL_STYLE) & WS_GROUP)) break;
        if (!(::SendMessageA(b, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessageA(b, BM_GETCHECK, 0, 0) == BST_CHECKED) value = index;
        } else {
            ::SendMessageA(b, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    if (pDX->m_bFailed) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    // No selection reads as -1, and writing -1 clears the selection, so the value survives the
    // round trip.
    if (pDX->m_bSaveAndValidate) index = (int)::SendMessageA(h, CB_GETCURSEL, 0, 0);
    else ::SendMessageA(h, CB_SETCURSEL, (WPARAM)index, 0);
}

static CString ComboItemText(HWND h, int i) {
    int len = (int)::SendMessageA(h, CB_GETLBTEXTLEN, (WPARAM)i, 0);
    // A negative length is the control's error answer, and the caller gets an empty string.
    if (len < 0) return CString();
    std::string buf((size_t)len * 2 + 2, '\0'); // the length may count characters, not bytes
    ::SendMessageA(h, CB_GETLBTEXT, (WPARAM)i, (LPARAM)&buf[0]);
    return CString(buf.c_str());
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->m_bFailed) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // A drop-down list has no edit text of its own: take the selected item.
        if ((::GetWindowLongPtrA(h, GWL_STYLE) & 0x3) == CBS_DROPDOWNLIST) {
            // A negative index means that nothing is selected, which is stored as an empty string.
            int sel = (int)::SendMessageA(h, CB_GETCURSEL, 0, 0);
            value = sel < 0 ? CString() : ComboItemText(h, sel);
        } else {
            value = AfxGetWindowText(h);
        }
    } else {
        // This matches by prefix from the top of the list: "Red" selects "Reddish" if that comes
        // first. DDX_CBStringExact is the one to use where this matters. With no match the text
        // goes to the control directly.
        int i = (int)::SendMessageA(h, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)value);
        if (i == CB_ERR) ::SetWindowTextA(h, value);
    }
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->m_bFailed) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Reading does not depend on how a match is made, so it is shared with DDX_CBString.
        DDX_CBString(pDX, nIDC, value);
    } else {
        // The whole string has to match here, though upper and lower case still count as equal. -1
        // starts the search at the first item.
        int i = (int)::SendMessageA(h, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)(LPCSTR)value);
        if (i != CB_ERR) ::SendMessageA(h, CB_SETCURSEL, (WPARAM)i, 0);
        else ::SetWindowTextA(h, value);
    }
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    if (pDX->m_bFailed) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) index = (int)::SendMessageA(h, LB_GETCURSEL, 0, 0);
    else ::SendMessageA(h, LB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    if (pDX->m_bFailed) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        int sel = (int)::SendMessageA(h, LB_GETCURSEL, 0, 0);
        // Cleared first, so that no selection gives an empty string and not the member's old text.
        value = "";
        if (sel >= 0) {
            int len = (int)::SendMessageA(h, LB_GETTEXTLEN, (WPARAM)sel, 0);
            // A negative length counts as 0, which leaves two bytes; a length of 3 gives 8.
            std::string buf((size_t)(len > 0 ? len : 0) * 2 + 2, '\0');
            ::SendMessageA(h, LB_GETTEXT, (WPARAM)sel, (LPARAM)&buf[0]);
            value = buf.c_str();
        }
    } else {
        ::SendMessageA(h, LB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)value);
    }
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, SYSTEMTIME& value) {
    if (pDX->m_bFailed) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) ::SendMessageA(h, DTM_GETSYSTEMTIME, 0, (LPARAM)&value);
    else ::SendMessageA(h, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&value);
}

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value) {
    if (pDX->m_bFailed) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    // A temporary object borrows the picker's handle to reuse the CTime conversions of
    // CDateTimeCtrl. The handle is taken out again at the end, so the object no longer refers to
    // the dialog's control when its destructor runs.
    CDateTimeCtrl tmp;
    tmp.m_hWnd = h;
    tmp.m_nFlags |= CWnd::WF_TEMPORARY;
    if (pDX->m_bSaveAndValidate) tmp.GetTime(value);
    else tmp.SetTime(value);
    tmp.m_hWnd = nullptr;
}

// ---- validation
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (pDX->m_bFailed) return;
    if (pDX->m_bSaveAndValidate) {
        // A text of exactly nChars passes. When loading, the branch below instead limits what can
        // be typed into the last prepared edit control.
        if (value.GetLength() > nChars) {
            char buf[96];
            snprintf(buf, sizeof buf, "输入的内容不能超过 %d 个字符。", nChars);
            FailWith(pDX, buf);
        }
    } else if (pDX->m_idLastControl && pDX->m_bEditLastControl) {
        ::SendMessageA(pDX->m_idLastControl, EM_LIMITTEXT, (WPARAM)nChars, 0);
    }
}

template <class T>
static void MinMax(CDataExchange* pDX, T value, T lo, T hi, const char* fmt) {
    // Checks run only when saving, so a member that starts out of range is still shown without a
    // message.
    if (pDX->m_bFailed || !pDX->m_bSaveAndValidate) return;
    if (value < lo || value > hi) {
        char buf[128];
        // lo and hi are passed as T, so each caller's format has to fit its type: %d for int, %u
        // for UINT, %ld for long and %g for double. Both limits themselves are accepted.
        snprintf(buf, sizeof buf, fmt, lo, hi);
        FailWith(pDX, buf);
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) { MinMax(pDX, value, minVal, maxVal, "请输入 %d 到 %d 之间的整数。"); }
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) { MinMax(pDX, value, minVal, maxVal, "请输入 %u 到 %u 之间的整数。"); }
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) { MinMax(pDX, value, minVal, maxVal, "请输入 %ld 到 %ld 之间的整数。"); }
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal) {
    MinMax(pDX, value, minVal, maxVal, "请输入 %g 到 %g 之间的数字。");
}
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal) {
    // Widening a float to double is exact, so the comparison gives the same answer as it would
    // between floats.
    MinMax(pDX, (double)value, (double)minVal, (double)maxVal, "请输入 %g 到 %g 之间的数字。");
}
