#pragma once
// An off-screen device context over a rectangle of a target DC; whatever is
// drawn into it reaches the target in one copy when it goes out of scope.
#include <windows.h>

namespace lumora {

class CMemDC {
public:
    CMemDC(HDC target, const RECT& rect);
    ~CMemDC();
    CMemDC(const CMemDC&) = delete;
    CMemDC& operator=(const CMemDC&) = delete;

    // Drawing coordinates are the target's, unchanged.
    operator HDC() const { return m_hDC; }

private:
    HDC m_hDC = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    HDC m_target;
    RECT m_rect;
};

}  // namespace lumora
