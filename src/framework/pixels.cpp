/*
 * Fills, copies and merges rectangles of 32-bit pixels in memory that the spans only point to. The
 * copying and merging operations that take a source rectangle cut it to both buffers with
 * ClipCopy, and those that decide pixel by pixel then run through ForEachPixel. FlattenKeyedLayers
 * builds the kind of marked overlay that OverlayMarked lays over a destination, where BlendOver
 * reads the same fourth byte as alpha.
 */
#include "framework/pixels.h"

#include <algorithm>
#include <cstring>

namespace lumora {
namespace {

// The part of `from` (in src) that lands inside dst at `at`, as a source
// rectangle, with the destination's top-left corner.
struct Clipped {
    Rect src;
    Point dst;
};

// With `from` {-2, 0, 6, 4}, `at` (0, 0), a 10 x 10 source and a 5 x 10 destination, s is {0, 0,
// 6, 4}, dx is 2, d is {2, 0, 5, 4}, and the result is source {0, 0, 3, 4} landing at (2, 0).
Clipped ClipCopy(PixelSpan dst, Point at, PixelSpan src, const Rect& from)
{
    Rect s = Intersect(from, src.Bounds());
    if (s.IsEmpty())
        return {};
    // Where s lands, clipped to dst, mapped back to the source.
    const int dx = at.x - from.left;
    const int dy = at.y - from.top;
    const Rect d = Intersect(s.Offset(dx, dy), dst.Bounds());
    if (d.IsEmpty())
        return {};
    return {d.Offset(-dx, -dy), {d.left, d.top}};
}

template <typename PixelOp>
void ForEachPixel(PixelSpan dst, Point at, PixelSpan src, const Rect& from, PixelOp op)
{
    const Clipped c = ClipCopy(dst, at, src, from);
    const int w = c.src.Width();
    for (int y = 0; y < c.src.Height(); ++y) {
        const uint32_t* s = src.Row(c.src.top + y) + c.src.left;
        uint32_t* d = dst.Row(c.dst.y + y) + c.dst.x;
        for (int x = 0; x < w; ++x)
            op(d[x], s[x]);
    }
}

}  // namespace

// Negative sizes become 0, and both factors are widened before the product so that it is not
// computed in int.
PixelBuffer::PixelBuffer(int width, int height, uint32_t fill)
    : m_pixels(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)), fill),
      m_width(std::max(width, 0)),
      m_height(std::max(height, 0))
{
}

void FillPixels(PixelSpan dst, const Rect& area, uint32_t colour)
{
    const Rect r = Intersect(area, dst.Bounds());
    for (int y = r.top; y < r.bottom; ++y)
        std::fill(dst.Row(y) + r.left, dst.Row(y) + r.right, colour);
}

void CopyPixels(PixelSpan dst, Point at, PixelSpan src, const Rect& from)
{
    const Clipped c = ClipCopy(dst, at, src, from);
    const size_t bytes = static_cast<size_t>(c.src.Width()) * sizeof(uint32_t);
    for (int y = 0; y < c.src.Height(); ++y) {
        // memmove lets a row overlap itself, as when pixels shift sideways within one buffer.
        std::memmove(dst.Row(c.dst.y + y) + c.dst.x, src.Row(c.src.top + y) + c.src.left, bytes);
    }
}

void MergeKeyed(PixelSpan dst, Point at, PixelSpan src, const Rect& from, uint32_t key)
{
    // Both sides of the comparison lose their fourth byte, but a pixel that passes is stored with
    // it.
    key &= kRgbMask;
    ForEachPixel(dst, at, src, from, [key](uint32_t& d, uint32_t s) {
        if ((s & kRgbMask) != key)
            d = s;
    });
}

void OverlayMarked(PixelSpan dst, Point at, PixelSpan src, const Rect& from)
{
    ForEachPixel(dst, at, src, from, [](uint32_t& d, uint32_t s) {
        if (s & kOpaqueMark)
            d = s & kRgbMask;
    });
}

uint32_t OverPremultiplied(uint32_t src, uint32_t dst)
{
    const uint32_t alpha = src >> 24;
    if (alpha == 255)
        return src;
    if (alpha == 0)
        return dst;
    const uint32_t keep = 255 - alpha;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        // Adding 127 rounds the division to nearest: 0x80800000 over 0xFF0000FF keeps 127/255 of
        // dst and gives 0xFF80007F.
        const uint32_t channel = ((src >> shift) & 0xFF) + (((dst >> shift) & 0xFF) * keep + 127) / 255;
        // The cap stops a source colour larger than its alpha from carrying into the next channel.
        out |= std::min<uint32_t>(channel, 255) << shift;
    }
    return out;
}

void BlendOver(PixelSpan dst, Point at, PixelSpan src, const Rect& from)
{
    ForEachPixel(dst, at, src, from, [](uint32_t& d, uint32_t s) { d = OverPremultiplied(s, d); });
}

void FlattenKeyedLayers(PixelSpan out, PixelSpan bottom, uint32_t bottomKey, PixelSpan top, uint32_t topKey)
{
    bottomKey &= kRgbMask;
    topKey &= kRgbMask;
    const int w = std::min({out.width, bottom.width, top.width});
    const int h = std::min({out.height, bottom.height, top.height});
    for (int y = 0; y < h; ++y) {
        const uint32_t* b = bottom.Row(y);
        const uint32_t* t = top.Row(y);
        uint32_t* o = out.Row(y);
        for (int x = 0; x < w; ++x) {
            const uint32_t tc = t[x] & kRgbMask;
            const uint32_t bc = b[x] & kRgbMask;
            // The mark keeps visible black (0xFF000000) apart from transparent (0).
            o[x] = tc != topKey ? (tc | kOpaqueMark) : bc != bottomKey ? (bc | kOpaqueMark) : 0;
        }
    }
}

}  // namespace lumora
