#include "framework/pixels.h"

#include <gtest/gtest.h>

namespace lumora {
namespace {

constexpr uint32_t kKey = PixelRgb(204, 204, 204);
constexpr uint32_t kRed = PixelRgb(255, 0, 0);
constexpr uint32_t kBlue = PixelRgb(0, 0, 255);

TEST(Pixels, CopiesClipToBothBuffers)
{
    PixelBuffer dst(4, 3, kBlue);
    PixelBuffer src(3, 3, kRed);
    // Half of the source hangs off dst's right edge and above src's top.
    CopyPixels(dst.Span(), {2, 0}, src.Span(), {0, -1, 3, 2});
    const PixelSpan d = dst.Span();
    EXPECT_EQ(d.Row(0)[1], kBlue);
    EXPECT_EQ(d.Row(0)[2], kBlue);  // came from the row above src: nothing
    EXPECT_EQ(d.Row(1)[2], kRed);
    EXPECT_EQ(d.Row(2)[3], kRed);
    // A negative destination clips on the left.
    PixelBuffer out(2, 1, 0);
    CopyPixels(out.Span(), {-2, 0}, src.Span(), {0, 0, 3, 1});
    EXPECT_EQ(out.Span().Row(0)[0], kRed);
    EXPECT_EQ(out.Span().Row(0)[1], 0u);
}

TEST(Pixels, KeyedMergeLeavesKeyPixelsOutWhateverTheFourthByte)
{
    PixelBuffer dst(3, 1, kBlue);
    PixelBuffer src(3, 1);
    uint32_t* s = src.Span().Row(0);
    s[0] = kKey;
    s[1] = kKey | 0xFF000000;  // GDI+ leaves alpha set
    s[2] = PixelRgb(204, 204, 205);
    MergeKeyed(dst.Span(), {0, 0}, src.Span(), src.Span().Bounds(), kKey);
    const uint32_t* d = dst.Span().Row(0);
    EXPECT_EQ(d[0], kBlue);
    EXPECT_EQ(d[1], kBlue);
    EXPECT_EQ(d[2], PixelRgb(204, 204, 205));
}

TEST(Pixels, FlattenedStripKeepsTopThenBottomAndOverlaysOpaquely)
{
    constexpr uint32_t kWhite = PixelRgb(255, 255, 255);
    PixelBuffer bottom(4, 1, kKey), top(4, 1, kWhite), strip(4, 1);
    bottom.Span().Row(0)[1] = kRed;  // title bar only
    bottom.Span().Row(0)[2] = kRed;
    top.Span().Row(0)[2] = kKey;   // status over title bar: a grey status pixel is no key here
    top.Span().Row(0)[3] = kBlue;  // status only
    FlattenKeyedLayers(strip.Span(), bottom.Span(), kKey, top.Span(), kWhite);

    PixelBuffer frame(4, 2, kWhite);
    OverlayMarked(frame.Span(), {0, 0}, strip.Span(), strip.Span().Bounds());
    const uint32_t* f = frame.Span().Row(0);
    EXPECT_EQ(f[0], kWhite);  // both transparent: what lay below stays
    EXPECT_EQ(f[1], kRed);
    EXPECT_EQ(f[2], kKey);
    EXPECT_EQ(f[3], kBlue);
    EXPECT_EQ(frame.Span().Row(1)[0], kWhite);
}

TEST(Pixels, FillClips)
{
    PixelBuffer b(3, 3, 0);
    FillPixels(b.Span(), {-5, 2, 2, 10}, kRed);
    EXPECT_EQ(b.Span().Row(2)[0], kRed);
    EXPECT_EQ(b.Span().Row(2)[1], kRed);
    EXPECT_EQ(b.Span().Row(2)[2], 0u);
    EXPECT_EQ(b.Span().Row(1)[0], 0u);
}

TEST(Pixels, BlendOverLaysPremultipliedPixelsByTheirAlpha)
{
    PixelBuffer dst(4, 1, PixelRgb(200, 100, 0));
    PixelBuffer src(4, 1);
    uint32_t* s = src.Span().Row(0);
    s[0] = 0;                                  // transparent: dst stays
    s[1] = 0xFF000000u | PixelRgb(0, 0, 255);  // opaque: src wins
    s[2] = 0x80000000u;                        // half-transparent black: dst halves
    s[3] = 0x80000000u | PixelRgb(128, 0, 0);  // half red over it
    BlendOver(dst.Span(), {0, 0}, src.Span(), src.Span().Bounds());
    const uint32_t* d = dst.Span().Row(0);
    EXPECT_EQ(d[0] & kRgbMask, PixelRgb(200, 100, 0));
    EXPECT_EQ(d[1] & kRgbMask, PixelRgb(0, 0, 255));
    EXPECT_EQ(d[2] & kRgbMask, PixelRgb(100, 50, 0));
    EXPECT_EQ(d[3] & kRgbMask, PixelRgb(228, 50, 0));
}

}  // namespace
}  // namespace lumora
