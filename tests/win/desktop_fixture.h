/*
 * Write() turns the public settings of a DesktopFixture into files: it makes the folders, paints
 * wallpapers, shared pictures and icons, then composes IconConfig.ini and search.ini as text.
 * Pictures come from per-pixel functions, handed to a BMP writer where opaque colour is enough and
 * to a PNG writer where alpha is needed. The constants in look are shared by the generator and the
 * tests, so a changed colour or box moves both together. Settings have to be made before Write(),
 * because nothing is written again afterwards.
 */
#pragma once
// Small installations of the home screen for the desktop tests, written into
// a fresh folder: IconConfig.ini, the resolution folder 1024600 with every
// picture and search.ini, and desktop icon pictures. Pictures are PNG files
// generated here in plain colours with a few marked spots, so the tests can
// tell from one pixel which layer shows.
#include <windows.h>

#include <gdiplus.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "framework/codepage.h"
#include "home/folders.h"
#include "win_test_util.h"

namespace lumora::test {

// Straight ARGB, 0xAARRGGBB.
using PixelFn = std::function<uint32_t(int x, int y)>;

// Needs GDI+ already started, which Write() sees to. Returns false when the bitmap cannot be
// locked, no PNG encoder is listed or saving fails.
inline bool WritePng(const std::wstring& path, int w, int h, const PixelFn& argb)
{
    Gdiplus::Bitmap bitmap(w, h, PixelFormat32bppARGB);
    Gdiplus::Rect all(0, 0, w, h);
    Gdiplus::BitmapData data{};
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return false;
    for (int y = 0; y < h; ++y) {
        // Rows are found through Stride, in bytes, not through w, because a row's length in memory
        // is GDI+'s choice. A locked 32-bit ARGB pixel has the same layout as the uint32_t that
        // argb returns.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<BYTE*>(data.Scan0) + y * data.Stride);
        for (int x = 0; x < w; ++x)
            row[x] = argb(x, y);
    }
    // The pixels belong to the bitmap again only after unlocking, so this has to come before Save.
    bitmap.UnlockBits(&data);
    UINT count = 0, bytes = 0;
    Gdiplus::GetImageEncodersSize(&count, &bytes);
    // The size is in bytes and exceeds count times the structure, because the strings the entries
    // point to lie in the same block. The buffer must therefore live until the search ends.
    std::vector<unsigned char> buffer(bytes);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, bytes, codecs);
    for (UINT i = 0; i < count; ++i) {
        if (std::wstring(codecs[i].MimeType) == L"image/png")
            return bitmap.Save(path.c_str(), &codecs[i].Clsid, nullptr) == Gdiplus::Ok;
    }
    return false;
}

// An opaque picture as a 24-bit BMP: much quicker to write and read than a
// PNG, and GDI+ goes by the content, not the name.
inline bool WriteOpaque(const std::wstring& path, int w, int h, const PixelFn& argb)
{
    // BMP rows are padded to a multiple of 4 bytes. A picture 30 wide has 90 bytes of colour, and
    // (90 + 3) & ~3 gives 92, so two zero bytes end each row.
    const int stride = (w * 3 + 3) & ~3;
    // 54 is the 14-byte file header plus the 40-byte info header. Header fields not set below stay
    // zero, which for the compression field means plain pixels.
    std::string file(54 + static_cast<size_t>(stride) * h, '\0');
    auto put32 = [&file](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(-h));  // top-down
    // Two 16-bit fields in one write: 1 plane in the low half, 24 bits per pixel in the high half.
    put32(26, 1 | (24 << 16));
    for (int y = 0; y < h; ++y) {
        char* row = &file[54 + static_cast<size_t>(y) * stride];
        for (int x = 0; x < w; ++x) {
            const uint32_t c = argb(x, y);
            // BMP stores blue, green, red; the alpha byte is dropped, so a transparent colour
            // would come out opaque.
            row[3 * x] = static_cast<char>(c & 0xFF);
            row[3 * x + 1] = static_cast<char>((c >> 8) & 0xFF);
            row[3 * x + 2] = static_cast<char>((c >> 16) & 0xFF);
        }
    }
    // Text mode would put a carriage return before each byte of value 10 and shift the pixels
    // after it; the red of look::TITLE is such a byte.
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    out << file;
    return static_cast<bool>(out);
}

// Each channel must lie in 0 to 255; nothing is clamped, and a larger value spills into the
// channel above.
constexpr uint32_t Opaque(int r, int g, int b)
{
    return 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}
constexpr uint32_t KEY_ARGB = Opaque(204, 204, 204);

// Right and bottom are outside, as in a RECT: 500 to 520 covers the 20 columns 500 to 519.
inline bool InBox(int x, int y, int left, int top, int right, int bottom)
{
    return x >= left && x < right && y >= top && y < bottom;
}

// Tests fill this by position, so the order of the fields matters. Write() makes only icon.png and
// iconSel.png, whatever image names.
struct FixtureIcon {
    std::wstring image = L"icon.png";
    std::wstring caption = L"Notes";
    std::wstring exe = L"notepad.exe";
    std::wstring params = L"";
    bool readOnly = false;
};

// Colours and marked spots of the generated pictures.
namespace look {
// The same size is spelled out in the folder name 1024600 in GetFolders().
constexpr int W = 1024, H = 600;
// Page counts from 0. Red steps by 50, giving 40, 90 and 140 for the first three pages; page 4
// with 240 is the last that fits a byte.
inline uint32_t Wallpaper(int page)
{
    return Opaque(40 + 50 * page, 90, 120);
}
// A block of the key colour in every wallpaper: it must show like any colour.
constexpr RECT WALLPAPER_KEY{500, 300, 520, 320};
constexpr uint32_t TITLE = Opaque(10, 20, 30);
constexpr int TITLE_HEIGHT = 30;
constexpr RECT TITLE_KEY{100, 10, 110, 20};  // transparent part of the title bar
constexpr uint32_t ICON = Opaque(0, 0, 255);
constexpr uint32_t ICON_SEL = Opaque(0, 255, 255);
constexpr RECT ICON_KEY{20, 20, 30, 30};  // transparent part of an icon
constexpr uint32_t SEARCH_BAR = Opaque(0, 200, 0);
constexpr RECT SEARCH_PICTURE{400, 100, 600, 140};
constexpr int DRAG_WIDTH = 30;
}  // namespace look

class DesktopFixture {
public:
    int pages = 3;
    // Written unchanged and counted from 0, like the index into icons, while the wallpaper keys
    // count from 1.
    int logon = 0;
    std::vector<std::vector<FixtureIcon>> icons;  // per page, may be shorter
    bool searchIni = true;
    bool selectedPicture = true;
    // Resolution-folder pictures (file names) and wallpapers (page numbers
    // from 1) not to write.
    std::vector<std::wstring> leaveOut;
    // The ini still names these wallpapers, so the view meets an entry without its file.
    std::vector<int> missingWallpapers;
    // Each line must bring its own "\r\n", or the first BACKGROUND_ entry is glued to it.
    std::string extraBackground;  // lines added to [BACKGROUND]

    const std::wstring& Path() const { return m_dir.Path(); }
    Folders GetFolders() const
    {
        // The names are appended directly, so Path() has to end in a backslash.
        return Folders{Path(), Path() + L"1024600\\", Path() + L"pic\\", Path() + L"desktopshotcutpic\\"};
    }

    // ok is gathered with &=, which does not short-circuit: after one failure the remaining files
    // are still written, and the result is false.
    bool Write() const
    {
        EnsureGdiplus();
        const Folders f = GetFolders();
        // Neither the streams nor Save create folders, so these come before the first picture.
        CreateDirectoryW(f.resolution.c_str(), nullptr);
        CreateDirectoryW(f.desktopPic.c_str(), nullptr);
        CreateDirectoryW(f.pic.c_str(), nullptr);
        bool ok = true;
        for (int p = 1; p <= pages; ++p) {
            if (Missing(p))
                continue;
            const uint32_t colour = look::Wallpaper(p - 1);
            ok &= WriteOpaque(f.resolution + L"wall" + std::to_wstring(p) + L".png", look::W, look::H,
                              [=](int x, int y) {
                                  const RECT& k = look::WALLPAPER_KEY;
                                  return InBox(x, y, k.left, k.top, k.right, k.bottom) ? KEY_ARGB : colour;
                              });
        }
        // A name in leaveOut skips the file without making ok false. The comparison is
        // case-sensitive: "titlebar.jpg" would not match "titlebar.JPG".
        auto shared = [&](const wchar_t* name, int w, int h, const PixelFn& fn) {
            if (!Left(name))
                ok &= WriteOpaque(f.resolution + name, w, h, fn);
        };
        // Not a JPEG: the key colour has to stay exact.
        shared(L"titlebar.JPG", look::W, look::TITLE_HEIGHT, [](int x, int y) {
            const RECT& k = look::TITLE_KEY;
            return InBox(x, y, k.left, k.top, k.right, k.bottom) ? KEY_ARGB : look::TITLE;
        });
        const PixelFn grey = [](int, int) { return Opaque(90, 90, 90); };
        shared(L"shotcutback.JPG", 200, look::H, grey);
        shared(L"DragOn.png", look::DRAG_WIDTH, 80, grey);
        shared(L"DragOff.png", look::DRAG_WIDTH, 80, grey);
        shared(L"AddShortcutOn.PNG", 80, 30, grey);
        shared(L"AddShortcutOff.PNG", 80, 30, grey);
        shared(L"DeleteShortcutOn.PNG", 80, 30, grey);
        shared(L"DeleteShortcutOff.PNG", 80, 30, grey);
        const RECT& s = look::SEARCH_PICTURE;
        shared(L"googlesearch.PNG", s.right - s.left, s.bottom - s.top, [](int, int) { return look::SEARCH_BAR; });

        auto icon = [](uint32_t colour) {
            // The colour is captured by value because the returned function outlives this call.
            // The return type is spelled out since the plain 0 below is an int and would clash
            // with uint32_t.
            return [colour](int x, int y) -> uint32_t {
                if (x < 5 && y < 5)
                    return 0;  // fully transparent corner
                const RECT& k = look::ICON_KEY;
                return InBox(x, y, k.left, k.top, k.right, k.bottom) ? KEY_ARGB : colour;
            };
        };
        // Icons go through WritePng because their corner has alpha 0, which the 24-bit writer
        // cannot hold.
        ok &= WritePng(f.desktopPic + L"icon.png", 60, 60, icon(look::ICON));
        if (selectedPicture)
            ok &= WritePng(f.desktopPic + L"iconSel.png", 60, 60, icon(look::ICON_SEL));

        std::string ini = "[BACKGROUND]\r\nBACKGROUND_NUMBER=" + std::to_string(pages) +
                          "\r\nBACKGROUND_LOGON=" + std::to_string(logon) + "\r\n" + extraBackground;
        for (int p = 1; p <= pages; ++p)
            ini += "BACKGROUND_" + std::to_string(p) + "=wall" + std::to_string(p) + ".png\r\n";
        for (size_t p = 0; p < icons.size(); ++p) {
            // Sections count pages from 1 but icons from 0: icons[1][0] becomes the entries ending
            // in _0 under [DESKTOP_2].
            ini += "[DESKTOP_" + std::to_string(p + 1) +
                   "]\r\nDESKTOP_ICONTOTALNUMBER=" + std::to_string(icons[p].size()) + "\r\n";
            for (size_t i = 0; i < icons[p].size(); ++i) {
                const std::string n = std::to_string(i);
                ini += "DESKTOP_ICON_IMAGEPATH_" + n + "=" + ToGbk(icons[p][i].image) + "\r\n";
                ini += "DESKTOP_ICON_TEXT_" + n + "=" + ToGbk(icons[p][i].caption) + "\r\n";
                ini += "DESKTOP_ICON_EXEPATH_" + n + "=" + ToGbk(icons[p][i].exe) + "\r\n";
                ini += "DESKTOP_ICON_PARAM_" + n + "=" + ToGbk(icons[p][i].params) + "\r\n";
                ini += "DESKTOP_ICON_READONLY_" + n + (icons[p][i].readOnly ? "=1\r\n" : "=0\r\n");
            }
        }
        ok &= WriteFile(f.program + L"IconConfig.ini", ini);
        if (searchIni) {
            const RECT& p = look::SEARCH_PICTURE;
            // The box lies inside the picture, 10 pixels in at the sides and 5 at top and bottom.
            // Its numbers are literal, so moving SEARCH_PICTURE means changing them too.
            ok &= WriteFile(f.resolution + L"search.ini",
                            "[GOOGLESEARCH]\r\nGOOGLESEARCH_LEFT=410\r\nGOOGLESEARCH_TOP=105\r\n"
                            "GOOGLESEARCH_RIGHT=590\r\nGOOGLESEARCH_BOTTOM=135\r\n"
                            "GOOGLESEARCH_PICTURE_LEFT=" +
                                std::to_string(p.left) + "\r\nGOOGLESEARCH_PICTURE_TOP=" + std::to_string(p.top) +
                                "\r\nGOOGLESEARCH_PICTURE_RIGHT=" + std::to_string(p.right) +
                                "\r\nGOOGLESEARCH_PICTURE_BOTTOM=" + std::to_string(p.bottom) + "\r\n");
        }
        return ok;
    }

private:
    bool Left(const std::wstring& name) const
    {
        for (const auto& l : leaveOut)
            if (l == name)
                return true;
        return false;
    }
    bool Missing(int page) const
    {
        for (int p : missingWallpapers)
            if (p == page)
                return true;
        return false;
    }
    // Inside the class this name hides the Windows function WriteFile. Binary mode keeps the
    // "\r\n" in the texts from becoming "\r\r\n".
    static bool WriteFile(const std::wstring& path, const std::string& text)
    {
        std::ofstream out(std::filesystem::path(path), std::ios::binary);
        out << text;
        return static_cast<bool>(out);
    }

    TempDir m_dir;
};

}  // namespace lumora::test
