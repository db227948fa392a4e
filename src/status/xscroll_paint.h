#pragma once
// Pixel rules of the bitmap scroll bar's painting: the key colours of the
// thumb bitmaps and how they are replaced, and the channel's tint.
#include "status/hls_color.h"

namespace lumora {

constexpr ColorRef KEY_THUMB_FILL = RgbColor(0, 0, 1);     // becomes the thumb colour
constexpr ColorRef KEY_THUMB_SHADE = RgbColor(0, 0, 2);    // grey, or the pixel read before it
constexpr ColorRef KEY_CHANNEL_START = RgbColor(0, 0, 3);  // the channel's colour at its start
constexpr ColorRef KEY_CHANNEL_END = RgbColor(0, 0, 4);    // the channel's colour at its end
constexpr ColorRef THUMB_SHADE_GREY = RgbColor(91, 91, 91);
constexpr ColorRef XSCROLL_FRAME = RgbColor(76, 85, 118);
constexpr ColorRef THUMB_HOT_DEFAULT = RgbColor(255, 204, 0);
constexpr ColorRef HIGHLIGHT_CLASSIC = RgbColor(249, 189, 73);
constexpr ColorRef HIGHLIGHT_VISTA = RgbColor(120, 198, 249);
constexpr ColorRef XCLR_NONE = 0xFFFFFFFF;

// A picture as rows of COLORREF values, top row first.
struct PixelGrid {
    ColorRef* pixels;
    int width;
    int height;
    ColorRef& At(int x, int y) const { return pixels[y * width + x]; }
};

// Walks the thumb column by column, top to bottom: the fill key takes `colour`
// (when a thumb colour is set) and the shade key grey, or, without the grey
// key, the value read just before it (0 at the very first pixel).
void RecolorThumbPixels(const PixelGrid& thumb, ColorRef colour, bool thumbColour, bool greyKey);

// Key colours 3 and 4 take the channel's colours at its start and end:
// `start` and `end` hold one colour per row of a horizontal thumb (per column
// of a vertical one).
void ReplaceChannelKeys(const PixelGrid& thumb, bool horizontal, const ColorRef* start, const ColorRef* end);

// The tint of the channel's `index`-th pixel across the bar: 0.92, 0.87, then 0.80.
ColorRef ChannelTintAt(const ChannelTintSet& tints, int index);

}  // namespace lumora
