#include "status/memdc_win.h"

namespace lumora {

CMemDC::CMemDC(HDC target, const RECT& rect) : m_target(target), m_rect(rect)
{
    m_hDC = CreateCompatibleDC(target);
    m_bitmap = CreateCompatibleBitmap(target, rect.right - rect.left, rect.bottom - rect.top);
    if (m_hDC && m_bitmap) {
        m_oldBitmap = SelectObject(m_hDC, m_bitmap);
        SetWindowOrgEx(m_hDC, rect.left, rect.top, nullptr);
    }
}

CMemDC::~CMemDC()
{
    if (m_hDC && m_oldBitmap) {
        BitBlt(m_target, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, m_hDC,
               m_rect.left, m_rect.top, SRCCOPY);
        SelectObject(m_hDC, m_oldBitmap);
    }
    if (m_bitmap)
        DeleteObject(m_bitmap);
    if (m_hDC)
        DeleteDC(m_hDC);
}

}  // namespace lumora
