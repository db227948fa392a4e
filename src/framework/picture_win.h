#pragma once
// CPicture: a picture loaded from a PNG, JPEG or BMP file through GDI+ and
// kept as a 32-bit top-down DIB section of premultiplied BGRA pixels, so it
// can be drawn with GDI (stretched, alpha-blended when it has alpha) and
// merged by plain loops over its memory.
#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>

#include "framework/gdi_win.h"
#include "framework/pixels.h"

struct IClassFactory;
struct IWICBitmapDecoder;
struct IWICImagingFactory;

namespace lumora {

// The header of a 32-bit top-down DIB of the given size, as every picture here is kept.
inline BITMAPINFO TopDownDibInfo(int width, int height)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = -height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    return bmi;
}

// Starts GDI+ for the lifetime of the object.
class CGdiplusSession {
public:
    CGdiplusSession();
    ~CGdiplusSession();
    CGdiplusSession(const CGdiplusSession&) = delete;
    CGdiplusSession& operator=(const CGdiplusSession&) = delete;

private:
    ULONG_PTR m_token = 0;
    bool m_bStarted = false;
};

// The system's picture codecs on one thread, for as long as the object
// lives: COM (the thread's own when it already has it), one imaging factory
// and the PNG and JPEG decoders' classes. A thread that loads many pictures
// keeps one: under Wine, starting COM and the codecs for each picture costs
// more than decoding an icon, and so does looking up a decoder's class.
// Made, used and destroyed on one thread.
class CPictureCodecs {
public:
    enum class Decoder { Png, Jpeg };

    CPictureCodecs();
    ~CPictureCodecs();
    CPictureCodecs(const CPictureCodecs&) = delete;
    CPictureCodecs& operator=(const CPictureCodecs&) = delete;

    // nullptr on a system without the codecs.
    IWICImagingFactory* Factory() const { return m_pFactory; }
    // A new decoder, its class looked up at its first use; nullptr when it
    // cannot be made.
    IWICBitmapDecoder* NewDecoder(Decoder decoder) const;

private:
    HRESULT m_hrCom;
    IWICImagingFactory* m_pFactory = nullptr;
    mutable IClassFactory* m_pDecoderClasses[2] = {};
    mutable bool m_bDecoderLooked[2] = {};
};

class CPicture {
public:
    CPicture() = default;
    ~CPicture() { Release(); }
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;
    CPicture(CPicture&& other) noexcept;
    CPicture& operator=(CPicture&& other) noexcept;

    // Loads a PNG, JPEG or BMP file (GDI+ must be started); any thread may
    // load. On failure the picture is empty and false is returned.
    [[nodiscard]] bool Load(const wchar_t* path);
    // The same with the codecs this thread keeps.
    [[nodiscard]] bool Load(const wchar_t* path, const CPictureCodecs& codecs);
    // The width and height of a picture file from its header, without
    // decoding it; false when neither its bytes nor the system's codecs tell.
    static bool ReadSize(const wchar_t* path, SIZE& size);
    // Takes a device-dependent or DIB bitmap over: its pixels become an opaque
    // picture and the bitmap is deleted. False (and the bitmap still deleted)
    // when it cannot be read.
    [[nodiscard]] bool Attach(HBITMAP bitmap);
    // An opaque picture of the given size, every pixel `bgr` (COLORREF).
    [[nodiscard]] bool Create(int width, int height, COLORREF fill);
    void Release();

    bool IsNull() const { return !m_bitmap; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    // True when the file had an alpha channel: drawing then blends per pixel.
    bool HasAlpha() const { return m_bAlpha; }

    // Premultiplied BGRA, top-down, Width() pixels per row without padding;
    // alpha is 255 everywhere in an opaque picture. nullptr when empty.
    const uint32_t* Pixels() const { return m_pPixels; }
    uint32_t* Pixels() { return m_pPixels; }
    PixelSpan Span() { return {m_pPixels, m_nWidth, m_nHeight, m_nWidth}; }
    // The DIB section, for selecting into a memory DC (still owned here).
    HBITMAP Bitmap() const { return m_bitmap.Get(); }

    // Draws the part `src` of the picture stretched into `dest`: alpha-blended
    // when the picture has alpha, else a plain copy. Nothing when empty.
    bool Draw(HDC hdc, const RECT& dest, const RECT& src) const;
    // The whole picture at its natural size with its top-left corner at (x, y).
    bool Draw(HDC hdc, int x, int y) const;

    // Writes the picture as a PNG file (replacing an existing one) with the
    // encoder whose format is PNG. False when GDI+ has no such encoder or
    // the file cannot be written.
    [[nodiscard]] bool SavePng(const wchar_t* path) const;

private:
    bool Allocate(int width, int height);
    // PNG and JPEG straight through the system's codecs; false leaves the
    // file to GDI+.
    bool LoadWithCodecs(const wchar_t* path, const CPictureCodecs& codecs);
    bool LoadWithGdiplus(const wchar_t* path);

    CGdiObject<HBITMAP> m_bitmap;
    uint32_t* m_pPixels = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bAlpha = false;
};

// A picture file decoded the first time it is asked for, so that pictures a
// state may never show cost nothing at start-up. A file that fails to load is
// tried once and stays empty.
class CPictureOnDemand {
public:
    void SetPath(std::wstring path)
    {
        m_strPath = std::move(path);
        m_picture.Release();
        m_bTried = false;
    }
    const std::wstring& Path() const { return m_strPath; }
    // Decoded with the codecs this thread keeps, when given, if it must be.
    const CPicture& Get(const CPictureCodecs* codecs = nullptr) const
    {
        if (!m_bTried) {
            m_bTried = true;
            (void)(codecs ? m_picture.Load(m_strPath.c_str(), *codecs) : m_picture.Load(m_strPath.c_str()));
        }
        return m_picture;
    }

private:
    std::wstring m_strPath;
    mutable CPicture m_picture;
    mutable bool m_bTried = false;
};

}  // namespace lumora
