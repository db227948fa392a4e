// The owners of GDI handles on real GDI: what a selection replaced goes back,
// a memory DC lets go of its bitmap, and a moved owner frees once.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "framework/gdi_win.h"
#include "framework/picture_win.h"

using namespace lumora;

namespace {

HBITMAP NewBitmap(void** bits = nullptr)
{
    const BITMAPINFO info = TopDownDibInfo(4, 4);
    void* ignored = nullptr;
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits ? bits : &ignored, nullptr, 0);
}

}  // namespace

TEST(GdiOwners, SelectionsPutBackWhatTheyReplaced)
{
    const CMemoryDC dc;
    ASSERT_NE(dc.Get(), nullptr);
    const HGDIOBJ ownBitmap = GetCurrentObject(dc, OBJ_BITMAP);
    const HGDIOBJ ownBrush = GetCurrentObject(dc, OBJ_BRUSH);
    const CGdiObject first(NewBitmap()), second(NewBitmap());
    const CGdiObject red(CreateSolidBrush(RGB(255, 0, 0))), blue(CreateSolidBrush(RGB(0, 0, 255)));
    {
        CSelectObject bitmap(dc, first.Get());
        ASSERT_TRUE(bitmap.IsSelected());
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), first.Get());
        // A second selection in the same owner still ends with the DC's own.
        ASSERT_TRUE(bitmap.Select(second.Get()));
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), second.Get());
        {
            const CSelectObject outer(dc, red.Get());
            {
                const CSelectObject inner(dc, blue.Get());
                EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), blue.Get());
            }
            EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), red.Get());
        }
        EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), ownBrush);
    }
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BITMAP), ownBitmap);
}

TEST(GdiOwners, MemoryDcLetsGoOfItsBitmap)
{
    void* bits = nullptr;
    CGdiObject bitmap(NewBitmap(&bits));
    ASSERT_TRUE(bitmap);
    HDC made = nullptr;
    {
        const CMemoryDC dc(bitmap.Get());
        made = dc.Get();
        ASSERT_TRUE(dc.HasBitmap());
        // One bitmap goes into one DC at a time.
        const CMemoryDC other(bitmap.Get());
        EXPECT_NE(other.Get(), nullptr);
        EXPECT_FALSE(other.HasBitmap());
        PatBlt(dc, 0, 0, 4, 4, WHITENESS);
    }
    EXPECT_EQ(GetObjectType(made), 0u) << "the DC is deleted";
    EXPECT_EQ(static_cast<const uint32_t*>(bits)[15] & 0xFFFFFFu, 0xFFFFFFu) << "drawn before the DC let go";
    {
        const CMemoryDC again(bitmap.Get());
        EXPECT_TRUE(again.HasBitmap());
    }
    EXPECT_NE(DeleteObject(bitmap.Detach()), FALSE) << "a bitmap still selected cannot be deleted";

    // A picture that another DC holds is not drawn from a DC that could not take it.
    CPicture picture;
    ASSERT_TRUE(picture.Create(4, 4, RGB(255, 255, 255)));
    const CMemoryDC holder(picture.Bitmap());
    const CGdiObject targetBitmap(NewBitmap());
    const CMemoryDC target(targetBitmap.Get());
    EXPECT_FALSE(picture.Draw(target, 0, 0));
}

TEST(GdiOwners, AMovedOwnerFreesOnce)
{
    CGdiObject brush(CreateSolidBrush(RGB(1, 2, 3)));
    const HBRUSH handle = brush.Get();
    COwnedDC dc(CreateCompatibleDC(nullptr));
    const HDC dcHandle = dc.Get();
    {
        CGdiObject taken(std::move(brush));
        EXPECT_FALSE(brush);
        EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_BRUSH));
        CGdiObject<HBRUSH> last;
        last = std::move(taken);
        EXPECT_FALSE(taken);
        EXPECT_EQ(GetObjectType(handle), static_cast<DWORD>(OBJ_BRUSH));

        COwnedDC dcTaken(std::move(dc));
        EXPECT_EQ(dc.Get(), nullptr);
        EXPECT_EQ(GetObjectType(dcHandle), static_cast<DWORD>(OBJ_MEMDC));
    }
    EXPECT_EQ(GetObjectType(handle), 0u);
    EXPECT_EQ(GetObjectType(dcHandle), 0u);
}
