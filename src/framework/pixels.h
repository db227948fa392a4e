#pragma once
// Pixel work on 32-bit top-down buffers (the memory of a DIB section, or
// plain memory): fills, rectangle copies and colour-keyed merges. Colours are
// 0x00RRGGBB as the bytes B, G, R, X lie in memory; the fourth byte is
// ignored by every colour comparison, since GDI and GDI+ leave it as they like.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/geometry.h"

namespace lumora {

constexpr uint32_t PixelRgb(int r, int g, int b)
{
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}
// A COLORREF (0x00BBGGRR, the RGB macro's order) as a pixel.
constexpr uint32_t PixelFromColorRef(uint32_t c)
{
    return PixelRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}
constexpr uint32_t kRgbMask = 0x00FFFFFF;
// Marks a pixel of an overlay that is to be copied (see OverlayMarked).
constexpr uint32_t kOpaqueMark = 0xFF000000;

struct PixelSpan {
    uint32_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // pixels from one row to the next

    uint32_t* Row(int y) const { return bits + static_cast<ptrdiff_t>(y) * stride; }
    Rect Bounds() const { return {0, 0, width, height}; }
};

// A buffer in plain memory.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, uint32_t fill = 0);
    PixelSpan Span() { return {m_pixels.data(), m_width, m_height, m_width}; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    size_t Bytes() const { return m_pixels.size() * sizeof(uint32_t); }

private:
    std::vector<uint32_t> m_pixels;
    int m_width = 0;
    int m_height = 0;
};

// Every operation clips to both buffers; nothing outside them is touched.
void FillPixels(PixelSpan dst, const Rect& area, uint32_t colour);
// Copies `from` of src to dst with its top-left corner at `at`.
void CopyPixels(PixelSpan dst, Point at, PixelSpan src, const Rect& from);
// The same, leaving out the source pixels whose colour is `key`.
void MergeKeyed(PixelSpan dst, Point at, PixelSpan src, const Rect& from, uint32_t key);
// The same, copying only the source pixels that carry kOpaqueMark (without it).
void OverlayMarked(PixelSpan dst, Point at, PixelSpan src, const Rect& from);

// Premultiplied `src` over premultiplied `dst`, all four bytes.
uint32_t OverPremultiplied(uint32_t src, uint32_t dst);
// The same as CopyPixels, laying premultiplied BGRA source pixels over dst by
// their alpha (the fourth byte).
void BlendOver(PixelSpan dst, Point at, PixelSpan src, const Rect& from);

// Two keyed layers of the same size flattened into one marked overlay:
// `top` wins where it is not `topKey`, then `bottom` where it is not
// `bottomKey`; the rest is left unmarked (transparent).
void FlattenKeyedLayers(PixelSpan out, PixelSpan bottom, uint32_t bottomKey, PixelSpan top, uint32_t topKey);

}  // namespace lumora
