#pragma once
// An off-screen device context over a rectangle of a target DC; whatever is
// drawn into it reaches the target in one copy when it goes out of scope.
#include <windows.h>

#include "framework/gdi_win.h"

namespace lumora {

class CMemDC {
public:
    CMemDC(HDC target, const RECT& rect);
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    // Drawing coordinates are the target's, unchanged.
    operator HDC() const { return m_dc; }

private:
    HDC m_target;
    RECT m_rect;
    CGdiObject<HBITMAP> m_bitmap;  // outlives its selection in m_dc
    CMemoryDC m_dc;
};

}  // namespace lumora
