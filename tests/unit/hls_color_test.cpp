/*
 * Pins the conversion between RGB and hue, luminance and saturation, then the scroll bar colouring
 * that goes with it. Hue is in degrees, luminance and saturation run from 0 to 1. The first tests
 * convert one way, the other way and there and back; the tint test derives three channel colours
 * from a thumb colour; the last two replace key colours in place in small pixel arrays written row
 * by row.
 */
#include "status/hls_color.h"
#include "status/xscroll_paint.h"

#include <gtest/gtest.h>

#include <vector>

using namespace lumora;

namespace {

TEST(HlsColor, FromRgb)
{
    // Worked for 255,150,45: the sum of largest and smallest over 510 is 300 / 510, the hue is 60
    // * (150 - 45) / 210 = 30. Above half luminance the saturation divides the spread by 510 less
    // that sum, 210 / 210 = 1; below it by the sum itself, as in 160 / 240.
    struct Case {
        ColorRef rgb;
        float hue, luminance, saturation;
    } cases[] = {
        {RgbColor(255, 150, 45), 30.0f, 300.0f / 510, 1.0f},
        {RgbColor(255, 0, 0), 360.0f, 0.5f, 1.0f},  // red as the maximum gives 360, not 0
        {RgbColor(0, 0, 255), 240.0f, 0.5f, 1.0f},
        {RgbColor(255, 255, 0), 60.0f, 0.5f, 1.0f},  // red and green tie: green's formula wins
        {RgbColor(40, 200, 90), 138.75f, 240.0f / 510, 160.0f / 240},
        {RgbColor(200, 220, 255), 218.1818f, 455.0f / 510, 55.0f / 55},
        {RgbColor(128, 128, 128), 0.0f, 256.0f / 510, 0.0f},
    };
    for (const Case& c : cases) {
        CHlsColor hls(c.rgb);
        EXPECT_NEAR(hls.GetHue(), c.hue, 1e-3) << std::hex << c.rgb;
        EXPECT_NEAR(hls.GetLuminance(), c.luminance, 1e-6) << std::hex << c.rgb;
        EXPECT_NEAR(hls.GetSaturation(), c.saturation, 1e-6) << std::hex << c.rgb;
    }
}

TEST(HlsColor, ToRgbTruncates)
{
    // For the first case the channels span 0.92 plus and minus 0.04: 0.96 * 255 = 244.8 gives 244
    // and 0.88 * 255 = 224.4 gives 224. Rounding would give 245.
    struct Case {
        float hue, luminance, saturation;
        ColorRef rgb;
    } cases[] = {
        {30.0f, 0.92f, 0.5f, RgbColor(244, 234, 224)},
        {0.0f, 0.5f, 0.0f, RgbColor(127, 127, 127)},  // 127.5 truncated
        {120.0f, 0.25f, 1.0f, RgbColor(0, 127, 0)},
        {-60.0f, 0.5f, 1.0f, RgbColor(255, 0, 255)},  // negative hue wraps once
        {420.0f, 0.5f, 1.0f, RgbColor(255, 255, 0)},  // and so does one above 360
    };
    for (const Case& c : cases) {
        CHlsColor hls;
        hls.SetHLS(c.hue, c.luminance, c.saturation);
        EXPECT_EQ(hls.GetColorRef(), c.rgb) << c.hue << " " << c.luminance << " " << c.saturation;
    }
}

TEST(HlsColor, RoundTripLosesAtMostOneStep)
{
    // Steps of 15 reach both 0 and 255, so black, white and the pure colours are among the 18
    // values per channel. The tolerance of 1 is there because the way back truncates.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15) {
                CHlsColor a(RgbColor(r, g, b));
                CHlsColor back;
                back.SetHLS(a.GetHue(), a.GetLuminance(), a.GetSaturation());
                ASSERT_NEAR(back.GetRed(), r, 1) << r << "," << g << "," << b;
                ASSERT_NEAR(back.GetGreen(), g, 1) << r << "," << g << "," << b;
                ASSERT_NEAR(back.GetBlue(), b, 1) << r << "," << g << "," << b;
            }
}

TEST(HlsColor, SettersMarkTheOtherSideStale)
{
    CHlsColor c(RgbColor(255, 0, 0));
    // Reading the hue before SetRGB matters: a value kept from red would show up as 360 in the
    // next check.
    EXPECT_NEAR(c.GetHue(), 360.0f, 1e-4);
    c.SetRGB(0, 0, 255);
    EXPECT_NEAR(c.GetHue(), 240.0f, 1e-4);
    c.SetHLS(120.0f, 0.5f, 1.0f);
    EXPECT_EQ(c.GetColorRef(), RgbColor(0, 255, 0));
}

TEST(ChannelTints, HalfSaturationAtThreeLuminances)
{
    // The tints take half of the thumb's own saturation, not a fixed 0.5. The green thumb has 160
    // / 240, so its tints use a third; the grey one has none and its tints stay grey.
    struct Case {
        ColorRef thumb;
        ChannelTintSet tints;
    } cases[] = {
        {RgbColor(255, 150, 45), {RgbColor(244, 234, 224), RgbColor(238, 221, 205), RgbColor(229, 204, 178)}},
        {RgbColor(0, 128, 255), {RgbColor(224, 234, 244), RgbColor(205, 221, 238), RgbColor(178, 204, 229)}},
        {RgbColor(40, 200, 90), {RgbColor(227, 241, 232), RgbColor(210, 232, 217), RgbColor(187, 221, 197)}},
        {RgbColor(128, 128, 128), {RgbColor(234, 234, 234), RgbColor(221, 221, 221), RgbColor(204, 204, 204)}},
    };
    for (const Case& c : cases) {
        const ChannelTintSet t = ChannelTints(c.thumb);
        EXPECT_EQ(t.tint92, c.tints.tint92) << std::hex << c.thumb;
        EXPECT_EQ(t.tint87, c.tints.tint87) << std::hex << c.thumb;
        EXPECT_EQ(t.tint80, c.tints.tint80) << std::hex << c.thumb;
        EXPECT_EQ(ChannelTintAt(t, 0), t.tint92);
        EXPECT_EQ(ChannelTintAt(t, 1), t.tint87);
        EXPECT_EQ(ChannelTintAt(t, 11), t.tint80);
    }
}

// A and B stand for ordinary picture pixels: they match no key and must come through unchanged.
constexpr ColorRef A = RgbColor(10, 20, 30);
constexpr ColorRef B = RgbColor(200, 100, 50);
constexpr ColorRef COLOUR = RgbColor(255, 150, 45);

TEST(RecolorThumb, KeysReplacedColumnByColumn)
{
    // 2 x 3, rows top first. Column 0 reads A, shade, fill; column 1 reads shade, B, shade.
    const std::vector<ColorRef> source = {
        A, KEY_THUMB_SHADE, KEY_THUMB_SHADE, B, KEY_THUMB_FILL, KEY_THUMB_SHADE,
    };
    struct Case {
        bool thumbColour, greyKey;
        std::vector<ColorRef> expected;
    } cases[] = {
        {true, true, {A, THUMB_SHADE_GREY, THUMB_SHADE_GREY, B, COLOUR, THUMB_SHADE_GREY}},
        // Without the grey key a shade pixel copies the value read before it, keys included.
        {true, false, {A, KEY_THUMB_FILL, A, B, COLOUR, B}},
        {false, true, {A, THUMB_SHADE_GREY, THUMB_SHADE_GREY, B, KEY_THUMB_FILL, THUMB_SHADE_GREY}},
    };
    // In the second case the top pixel of column 1 is a shade with nothing above it, so it takes
    // the last value read at the foot of column 0. That is the fill key as read, not the colour
    // written over it.
    for (const Case& c : cases) {
        std::vector<ColorRef> px = source;
        RecolorThumbPixels({px.data(), 2, 3}, COLOUR, c.thumbColour, c.greyKey);
        EXPECT_EQ(px, c.expected) << c.thumbColour << c.greyKey;
    }
}

TEST(RecolorThumb, ChannelKeysTakeTheChannelAcrossTheBar)
{
    const ColorRef start[3] = {RgbColor(1, 1, 1), RgbColor(2, 2, 2), RgbColor(3, 3, 3)};
    const ColorRef end[3] = {RgbColor(7, 7, 7), RgbColor(8, 8, 8), RgbColor(9, 9, 9)};
    std::vector<ColorRef> px = {KEY_CHANNEL_START, A, KEY_CHANNEL_END, KEY_CHANNEL_END, KEY_CHANNEL_START, B};
    // The replacement overwrites its pixels, so the second direction needs a copy taken before the
    // first call.
    std::vector<ColorRef> vertical = px;
    ReplaceChannelKeys({px.data(), 2, 3}, true, start, end);  // one colour per row
    EXPECT_EQ(px, (std::vector<ColorRef>{start[0], A, end[1], end[1], start[2], B}));
    ReplaceChannelKeys({vertical.data(), 2, 3}, false, start, end);  // one per column
    EXPECT_EQ(vertical, (std::vector<ColorRef>{start[0], A, end[0], end[1], start[0], B}));
}

}  // namespace
