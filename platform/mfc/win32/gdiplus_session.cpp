// GDI+ start-up helper.
#include "yav_gdiplus.h"

#include <gdiplus.h>

BOOL CGdiplusSession::Startup() {
    // A nonzero token means GDI+ is already running, so repeated calls start it once and one
    // Shutdown ends it.
    if (m_token) return TRUE;
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return FALSE;
    m_token = token;
    return TRUE;
}

void CGdiplusSession::Shutdown() {
    if (!m_token) return;
    Gdiplus::GdiplusShutdown(m_token);
    m_token = 0;
}
