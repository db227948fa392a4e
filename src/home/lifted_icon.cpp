#include "home/lifted_icon.h"

#include <algorithm>

namespace lumora {

PixelBuffer MakeLiftedPicture(PixelSpan picture, bool hasAlpha, uint32_t key, int size)
{
    size = std::max(size, 0);
    const int side = size + LIFTED_SHADOW;
    PixelBuffer out(side, side, 0);
    if (!picture.bits || picture.width <= 0 || picture.height <= 0 || size == 0)
        return out;
    const PixelSpan dst = out.Span();

    // Nearest pixel: the growth is small, and this is drawn once per lift.
    auto sample = [&](int x, int y) {
        const uint32_t p = picture.Row(y * picture.height / size)[x * picture.width / size];
        if (hasAlpha)
            return p;
        return (p & kRgbMask) == (key & kRgbMask) ? 0u : (p | 0xFF000000u);
    };
    // The shadow first, black and offset down and right, then the picture over it.
    for (int y = 0; y < size; ++y) {
        uint32_t* row = dst.Row(y + LIFTED_SHADOW) + LIFTED_SHADOW;
        for (int x = 0; x < size; ++x)
            row[x] = ((sample(x, y) >> 24) * LIFTED_SHADOW_ALPHA / 255) << 24;
    }
    for (int y = 0; y < size; ++y) {
        uint32_t* row = dst.Row(y);
        for (int x = 0; x < size; ++x)
            row[x] = OverPremultiplied(sample(x, y), row[x]);
    }
    return out;
}

}  // namespace lumora
