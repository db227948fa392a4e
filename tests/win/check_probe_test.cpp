// The installation checker's picture probe against the home screen's own
// picture load, on real GDI+ and the system's codecs: whatever the probe
// calls good loads, whatever it calls broken does not, and the rest it
// reports as "cannot verify".
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "check/picture_probe.h"
#include "framework/file_bytes.h"
#include "framework/picture_win.h"
#include "win_test_util.h"

using namespace lumora;

namespace {

std::string Read(const std::wstring& path)
{
    std::string bytes;
    (void)ReadFileBytes(path, bytes);
    return bytes;
}

void Write(const std::wstring& path, const std::string& bytes)
{
    FILE* f = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(f, nullptr);
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

}  // namespace

TEST(CheckProbe, AgreesWithTheHomeScreensPictureLoad)
{
    test::EnsureGdiplus();
    const test::TempDir dir;
    std::vector<std::wstring> files;
    for (const wchar_t* name :
         {L"alpha.png", L"opaque.jpg", L"opaque.bmp", L"broken.png", L"palette_key.png", L"deep.png", L"opaque.gif"})
        files.push_back(test::SourcePath(std::wstring(L"tests/win/fixtures/picture/") + name));
    for (const wchar_t* name : {L"800480/titlebar.JPG", L"800480/sea.jpg", L"desktopshotcutpic/mail.png"})
        files.push_back(test::SourcePath(std::wstring(L"tests/check/base/") + name));

    // Damaged and unusual pictures made from the good ones.
    const std::string png = Read(files[0]);
    const std::string jpeg = Read(files[1]);
    ASSERT_GT(png.size(), 40u);
    ASSERT_GT(jpeg.size(), 40u);
    std::string badChecksum = png;
    badChecksum[8 + 8 + 13] = static_cast<char>(badChecksum[8 + 8 + 13] ^ 0x55);
    const std::pair<const wchar_t*, std::string> made[] = {
        {L"cut.png", png.substr(0, png.size() / 2)},
        {L"cut.jpg", jpeg.substr(0, 20)},
        {L"checksum.png", badChecksum},
        {L"text.png", "not a picture"},
        {L"empty.png", ""},
        {L"huge.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x9c\x40\0\0\x9c\x40\x08\x06\0\0\0", 29) +
                          std::string(4, '\0')},
    };
    for (const auto& [name, bytes] : made) {
        Write(dir / name, bytes);
        files.push_back(dir / name);
    }
    files.push_back(dir / L"missing.png");

    for (const std::wstring& file : files) {
        SCOPED_TRACE(Narrow(file));
        const PictureProbe probe = ProbePicture(file);
        CPicture picture;
        const bool loads = picture.Load(file.c_str());
        switch (probe.status) {
        case PictureProbe::Status::Ok:
            EXPECT_TRUE(loads);
            EXPECT_EQ(picture.Width(), probe.width);
            EXPECT_EQ(picture.Height(), probe.height);
            break;
        case PictureProbe::Status::Unsupported:
            // What the tablet does is its own; the probe only says it cannot tell.
            std::printf("cannot verify %s: the home screen %s it\n", Narrow(file).c_str(), loads ? "loads" : "refuses");
            break;
        default:
            EXPECT_FALSE(loads) << probe.reason;
        }
    }
}
