#include "status/memdc_win.h"

#include "framework/picture_win.h"

namespace lumora {

CMemDC::CMemDC(HDC target, const RECT& rect) : m_target(target), m_rect(rect)
{
    m_hDC = CreateCompatibleDC(target);
    // A DIB section rather than a bitmap compatible with the target: the same
    // pixels, made several times faster under Wine.
    const BITMAPINFO info = TopDownDibInfo(rect.right - rect.left, rect.bottom - rect.top);
    void* bits = nullptr;
    if (info.bmiHeader.biWidth > 0 && info.bmiHeader.biHeight < 0)
        m_bitmap = CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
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
