/*
 * Swaps the key colours in a thumb bitmap for real ones in place, and picks the channel's tint for
 * a pixel's distance across the bar.
 */
#include "status/xscroll_paint.h"

namespace lumora {

void RecolorThumbPixels(const PixelGrid& thumb, ColorRef colour, bool thumbColour, bool greyKey)
{
    // Lives outside both loops, so the top pixel of a column follows the bottom one of the column
    // before.
    ColorRef previous = 0;
    for (int x = 0; x < thumb.width; x++) {
        for (int y = 0; y < thumb.height; y++) {
            ColorRef& px = thumb.At(x, y);
            // Saved before px changes: a shade pixel below a filled one takes the key value RGB(0,
            // 0, 1), not `colour`.
            const ColorRef read = px;
            if (read == KEY_THUMB_FILL && thumbColour)
                px = colour;
            else if (read == KEY_THUMB_SHADE)
                px = greyKey ? THUMB_SHADE_GREY : previous;
            previous = read;
        }
    }
}

void ReplaceChannelKeys(const PixelGrid& thumb, bool horizontal, const ColorRef* start, const ColorRef* end)
{
    for (int y = 0; y < thumb.height; y++) {
        for (int x = 0; x < thumb.width; x++) {
            ColorRef& px = thumb.At(x, y);
            const int across = horizontal ? y : x;
            if (px == KEY_CHANNEL_START)
                px = start[across];
            else if (px == KEY_CHANNEL_END)
                px = end[across];
        }
    }
}

ColorRef ChannelTintAt(const ChannelTintSet& tints, int index)
{
    // Other indexes, negative ones too, take tint80.
    return index == 0 ? tints.tint92 : index == 1 ? tints.tint87 : tints.tint80;
}

}  // namespace lumora
