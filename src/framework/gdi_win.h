#pragma once
// Owners of GDI handles: each device context, GDI object and selection is
// given back by the object that took it, on every path. Header-only and free
// of the C++ runtime, so that Tapwire.dll (no exceptions, no RTTI) can use
// them too. Move-only; a moved-from owner holds nothing.
#include <windows.h>

namespace lumora {

// A bitmap, font, brush, pen, region or palette, deleted with its owner.
template <class T>
class CGdiObject {
public:
    CGdiObject() = default;
    explicit CGdiObject(T handle) : m_handle(handle) {}
    ~CGdiObject() { Reset(); }
    CGdiObject(CGdiObject&& other) noexcept : m_handle(other.Detach()) {}
    CGdiObject& operator=(CGdiObject&& other) noexcept
    {
        if (this != &other)
            Reset(other.Detach());
        return *this;
    }
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    T Get() const { return m_handle; }
    explicit operator bool() const { return m_handle != nullptr; }
    // An object still selected into a DC cannot be deleted: deselect it first.
    void Reset(T handle = nullptr)
    {
        if (m_handle)
            DeleteObject(m_handle);
        m_handle = handle;
    }
    // Hands the object on (to a window, to a caller) without deleting it.
    [[nodiscard]] T Detach()
    {
        T handle = m_handle;
        m_handle = nullptr;
        return handle;
    }

private:
    T m_handle = nullptr;
};

// A DC made by CreateCompatibleDC or CreateDC, deleted with its owner.
class COwnedDC {
public:
    COwnedDC() = default;
    explicit COwnedDC(HDC dc) : m_hDC(dc) {}
    ~COwnedDC()
    {
        if (m_hDC)
            DeleteDC(m_hDC);
    }
    COwnedDC(COwnedDC&& other) noexcept : m_hDC(other.m_hDC) { other.m_hDC = nullptr; }
    COwnedDC& operator=(COwnedDC&& other) noexcept
    {
        if (this != &other) {
            if (m_hDC)
                DeleteDC(m_hDC);
            m_hDC = other.m_hDC;
            other.m_hDC = nullptr;
        }
        return *this;
    }
    COwnedDC(const COwnedDC&) = delete;
    COwnedDC& operator=(const COwnedDC&) = delete;

    HDC Get() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

private:
    HDC m_hDC = nullptr;
};

// The client-area DC of a window (the screen's for nullptr), released with its owner.
class CClientDC {
public:
    explicit CClientDC(HWND hwnd) : m_hWnd(hwnd), m_hDC(GetDC(hwnd)) {}
    ~CClientDC()
    {
        if (m_hDC)
            ReleaseDC(m_hWnd, m_hDC);
    }
    CClientDC(CClientDC&& other) noexcept : m_hWnd(other.m_hWnd), m_hDC(other.m_hDC) { other.m_hDC = nullptr; }
    CClientDC& operator=(CClientDC&&) = delete;
    CClientDC(const CClientDC&) = delete;
    CClientDC& operator=(const CClientDC&) = delete;

    HDC Get() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

private:
    HWND m_hWnd;
    HDC m_hDC;
};

// Selects a bitmap, font, brush or pen into a DC and puts back what it
// replaced when it goes (not a region: the DC takes a copy of one, and
// SelectObject answers no handle). Owners of selections on one DC end in the
// reverse order of their making, as scopes do.
class CSelectObject {
public:
    CSelectObject() = default;
    CSelectObject(HDC dc, HGDIOBJ object) : m_hDC(dc) { (void)Select(object); }
    ~CSelectObject() { Restore(); }
    CSelectObject(CSelectObject&& other) noexcept : m_hDC(other.m_hDC), m_hOld(other.m_hOld) { other.m_hOld = nullptr; }
    CSelectObject& operator=(CSelectObject&&) = delete;
    CSelectObject(const CSelectObject&) = delete;
    CSelectObject& operator=(const CSelectObject&) = delete;

    // Selects another object of the same kind in place of the last; the one
    // from before the first still goes back at the end. False when the DC
    // took nothing.
    [[nodiscard]] bool Select(HGDIOBJ object)
    {
        if (!m_hDC || !object)
            return false;
        HGDIOBJ old = SelectObject(m_hDC, object);
        if (!old)
            return false;
        if (!m_hOld)
            m_hOld = old;
        return true;
    }
    bool IsSelected() const { return m_hOld != nullptr; }
    void Restore()
    {
        if (m_hOld)
            SelectObject(m_hDC, m_hOld);
        m_hOld = nullptr;
    }

private:
    HDC m_hDC = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

// A logical palette selected into a DC, the previous one put back when it goes.
class CSelectPalette {
public:
    CSelectPalette(HDC dc, HPALETTE palette)
        : m_hDC(dc), m_hOld(dc && palette ? SelectPalette(dc, palette, FALSE) : nullptr)
    {
    }
    ~CSelectPalette()
    {
        if (m_hOld)
            SelectPalette(m_hDC, m_hOld, FALSE);
    }
    CSelectPalette(const CSelectPalette&) = delete;
    CSelectPalette& operator=(const CSelectPalette&) = delete;

private:
    HDC m_hDC;
    HPALETTE m_hOld;
};

// The one memory DC: compatible with `like` (the screen when null), with
// `bitmap`, when given, selected for its life. The bitmap must outlive the
// DC (declare its owner first); when the DC goes, GDI has finished drawing
// on it (a DIB section's memory may be read straight away) and it is free
// to be selected elsewhere or deleted.
class CMemoryDC {
public:
    explicit CMemoryDC(HBITMAP bitmap = nullptr, HDC like = nullptr)
        : m_dc(CreateCompatibleDC(like)), m_selected(m_dc, bitmap)
    {
    }
    ~CMemoryDC()
    {
        if (m_selected.IsSelected())
            GdiFlush();
    }
    CMemoryDC(CMemoryDC&&) noexcept = default;
    CMemoryDC& operator=(CMemoryDC&&) = delete;
    CMemoryDC(const CMemoryDC&) = delete;
    CMemoryDC& operator=(const CMemoryDC&) = delete;

    // nullptr when no DC could be made.
    HDC Get() const { return m_dc; }
    operator HDC() const { return m_dc; }
    // The DC holds a bitmap given to it (a bitmap selected into another DC, or
    // of a depth the device cannot take, is refused).
    bool HasBitmap() const { return m_selected.IsSelected(); }
    // Selects `bitmap` for the rest of the DC's life, in place of the one it holds.
    [[nodiscard]] bool Select(HBITMAP bitmap) { return m_selected.Select(bitmap); }

private:
    COwnedDC m_dc;  // made first, deleted last
    CSelectObject m_selected;
};

}  // namespace lumora
