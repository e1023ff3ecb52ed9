/*
 * Redirects painting to a bitmap that covers the target's clip box, then copies it back on
 * destruction, so the target must outlive this object.
 */
#include "mymemdc.h"

CMyMemDC::CMyMemDC(CDC* target) : m_target(target), m_memory(!target->IsPrinting()) {
    target->GetClipBox(&m_rect);
    if (m_memory) {
        CreateCompatibleDC(target);
        CRect device = m_rect;
        ::LPtoDP(target->m_hAttribDC, (LPPOINT)&device, 2);
        // Some mapping modes turn an axis round, and the bitmap size must be positive.
        device.NormalizeRect();
        m_bitmap.CreateCompatibleBitmap(target, device.Width(), device.Height());
        m_previous = ::SelectObject(m_hDC, m_bitmap.GetSafeHandle());
        // The same logical coordinates as the target, so painting code need not know.
        ::SetMapMode(m_hDC, ::GetMapMode(target->m_hDC));
        SIZE ext;
        ::GetWindowExtEx(target->m_hDC, &ext);
        ::SetWindowExtEx(m_hDC, ext.cx, ext.cy, nullptr);
        ::GetViewportExtEx(target->m_hDC, &ext);
        ::SetViewportExtEx(m_hDC, ext.cx, ext.cy, nullptr);
        ::DPtoLP(target->m_hAttribDC, (LPPOINT)&device, 2);
        // For an MM_TEXT clip box from (100, 50) to (300, 120) the bitmap is 200 x 70, and the
        // origin set next puts (100, 50) on its first pixel.
        m_rect = device;
        ::SetWindowOrgEx(m_hDC, m_rect.left, m_rect.top, nullptr);
    } else {
        m_bPrinting = target->m_bPrinting;
        m_hDC = target->m_hDC;
        m_hAttribDC = target->m_hAttribDC;
    }
    FillSolidRect(m_rect, target->GetBkColor());
}

// The bitmap is deselected before m_bitmap is destroyed, since GDI will not delete a selected
// bitmap.
CMyMemDC::~CMyMemDC() {
    if (m_memory) {
        m_target->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
        ::SelectObject(m_hDC, m_previous);
    } else {
        // The target's handles were only borrowed.
        m_hDC = m_hAttribDC = nullptr;
    }
}
