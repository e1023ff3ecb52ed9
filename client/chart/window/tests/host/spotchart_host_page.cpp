/*
 * Hosts the chart dialog as a child of a visible top-level window and plays the parent's part for
 * the messages the chart sends up. Open creates the page first and then the chart inside it, and
 * Close takes them down in the reverse order. In between, WindowProc answers the messages and
 * keeps what arrived in public members for a test to read.
 */
#include "spotchart_host_page.h"

BOOL CSpotChartHostPage::Open(int width, int height, const char* title) {
    // The size asked for is the client area, so the rectangle is grown by caption and borders
    // before the window is created.
    CRect frame(0, 0, width, height);
    ::AdjustWindowRectEx(&frame, WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN, FALSE, 0);
    if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr), title,
                  WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN | WS_VISIBLE, 10, 10, frame.Width(), frame.Height(),
                  nullptr, nullptr))
        return FALSE;
    if (!chart.Create(CDlgTrendChart_D::IDD, this)) return FALSE;
    chart.MoveWindow(0, 0, width, height);
    chart.ShowWindow(SW_SHOW);
    chart.SetFocus();
    return TRUE;
}

void CSpotChartHostPage::Close() {
    if (chart.GetSafeHwnd()) chart.DestroyWindow();
    if (GetSafeHwnd()) DestroyWindow();
}

LRESULT CSpotChartHostPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PANE_RESIZED: {
        // The chart keeps the height it was dragged to.
        ++paneResized;
        CRect client, own;
        GetClientRect(&client);
        chart.GetClientRect(&own);
        chart.MoveWindow(0, 0, client.Width(), own.Height());
        return 1;
    }
    case WM_SPOT_SYMBOL_TEXT: {
        char* text = reinterpret_cast<char*>(lParam);
        // The receiver owns the buffer: push_back copies the characters into a std::string, so the
        // buffer can be freed right after.
        if (text != nullptr) symbolTexts.push_back(text);
        delete[] text;
        return 0;
    }
    case WM_CHAR:
        chars.push_back({wParam, lParam});
        return 0;
    case WM_COMMAND: {
        const unsigned id = LOWORD(wParam);
        if (id == SPOT_CMD_ORDER) {
            orderCommands.push_back(id);
            return 0;
        }
        if ((id >= 26385 && id <= 26390) || (id >= 26393 && id <= 26395) ||
            (id >= SPOT_CMD_TOOL_FIRST && id <= SPOT_CMD_TOOL_LAST)) {
            chart.OnCommandRange(id);
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
