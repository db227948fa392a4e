#include "status/memdc_win.h"

#include "framework/picture_win.h"

namespace lumora {

namespace {

// A DIB section rather than a bitmap compatible with the target: the same
// pixels, made several times faster under Wine.
HBITMAP OffscreenBitmap(HDC target, const RECT& rect)
{
    const BITMAPINFO info = TopDownDibInfo(rect.right - rect.left, rect.bottom - rect.top);
    void* bits = nullptr;
    if (info.bmiHeader.biWidth <= 0 || info.bmiHeader.biHeight >= 0)
        return nullptr;
    return CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

}  // namespace

CMemDC::CMemDC(HDC target, const RECT& rect)
    : m_target(target), m_rect(rect), m_bitmap(OffscreenBitmap(target, rect)), m_dc(m_bitmap.Get(), target)
{
    if (m_dc.HasBitmap())
        SetWindowOrgEx(m_dc, rect.left, rect.top, nullptr);
}

CMemDC::~CMemDC()
{
    if (m_dc.HasBitmap())
        BitBlt(m_target, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, m_dc,
               m_rect.left, m_rect.top, SRCCOPY);
}

}  // namespace lumora
