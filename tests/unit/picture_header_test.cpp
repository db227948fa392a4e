/*
 * Builds small PNG, JPEG and BMP headers in memory and checks that ReadHeaderSize gives their size
 * or declines them. The PNG and JPEG builders stack on Bytes, so a case is a sum of strings that
 * can put segments in the wrong order or spoil a single field. Headers that read well are tried
 * again at every shorter length. A second test walks picture files on disk and compares the size
 * from their first bytes with the one ProbePicture reports.
 */
#include "framework/picture_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "check/picture_probe.h"
#include "framework/file_bytes.h"

namespace lumora {
namespace {

namespace fs = std::filesystem;

std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s += static_cast<char>(v);
    return s;
}

// The fields sit at fixed offsets: signature at 0, chunk length at 8, chunk name at 12, width at
// 16, height at 20. The case with a wrong first chunk overwrites the four bytes at 12, so this
// layout must not shift.
std::string Png(uint32_t width, uint32_t height)
{
    auto be32 = [](uint32_t v) { return Bytes({int(v >> 24), int(v >> 16 & 255), int(v >> 8 & 255), int(v & 255)}); };
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(width) + be32(height) +
           Bytes({8, 6, 0, 0, 0});
}

// A segment with its marker and its length, which counts itself.
std::string Segment(int marker, const std::string& payload)
{
    const size_t length = payload.size() + 2;
    return Bytes({0xFF, marker, int(length >> 8), int(length & 255)}) + payload;
}

std::string Frame(int marker, int width, int height)
{
    // Height goes before width, high byte first: 800 by 480 becomes 1, 224, 3, 32. With one
    // component the payload is nine bytes, so Segment writes a length of 11.
    return Segment(marker, Bytes({8, height >> 8, height & 255, width >> 8, width & 255, 1, 1, 0x11, 0}));
}

const std::string SOI = Bytes({0xFF, 0xD8});
// The explicit 14 keeps the zero bytes, the first of which would otherwise end the string after
// JFIF.
const std::string JFIF = Segment(0xE0, std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
const std::string TABLE = Segment(0xC4, std::string(20, '\0'));  // Huffman tables, not a frame
const std::string SCAN = Segment(0xDA, Bytes({1, 1, 0, 0, 63, 0}));

std::string Bmp(int headerSize, int32_t width, int32_t height)
{
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>(v >> (8 * i) & 255);
        return s;
    };
    // The 12-byte header holds 16-bit sizes, the longer ones 32-bit. A negative value goes out as
    // two's complement, low byte first: -480 is 20 FE FF FF.
    const int field = headerSize == 12 ? 2 : 4;
    std::string s = "BM" + le(0, 4) + le(0, 4) + le(14 + headerSize, 4) + le(headerSize, 4) +
                    le(static_cast<uint32_t>(width), field) + le(static_cast<uint32_t>(height), field);
    // Pads the fields not set here with zeros, to 54 bytes in all for a 40-byte header.
    s.resize(14 + headerSize);
    return s;
}

TEST(PictureHeader, ReadsTheSizeOrDeclines)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool read;
        int width, height;
    };
    const Case cases[] = {
        {"PNG", Png(1024, 600), true, 1024, 600},
        {"PNG of an empty size", Png(0, 600), false, 0, 0},
        {"PNG beyond int", Png(0x80000000u, 1), false, 0, 0},
        {"PNG whose first chunk is not IHDR", Png(4, 2).replace(12, 4, "IDAT"), false, 0, 0},
        {"baseline JPEG after its metadata and tables", SOI + JFIF + TABLE + Frame(0xC0, 800, 480) + SCAN, true, 800,
         480},
        {"progressive JPEG", SOI + Frame(0xC2, 3, 65535), true, 3, 65535},
        {"JPEG with fill bytes and a restart marker before the frame",
         SOI + Bytes({0xFF, 0xFF, 0xD0}) + Frame(0xC1, 7, 5), true, 7, 5},
        {"JPEG whose height comes later", SOI + Frame(0xC0, 7, 0), false, 0, 0},
        {"JPEG whose scan comes before any frame", SOI + TABLE + SCAN + Frame(0xC0, 7, 5), false, 0, 0},
        {"JPEG with garbage between segments", SOI + JFIF + "x" + Frame(0xC0, 7, 5), false, 0, 0},
        {"JPEG segment too short to be one", SOI + Bytes({0xFF, 0xE1, 0, 1}) + Frame(0xC0, 7, 5), false, 0, 0},
        {"BMP, oldest header", Bmp(12, 3, 2), true, 3, 2},
        {"BMP", Bmp(40, 640, 480), true, 640, 480},
        {"BMP stored top down", Bmp(124, 640, -480), true, 640, 480},
        {"BMP of the lowest height", Bmp(40, 640, INT32_MIN), false, 0, 0},
        {"BMP of a negative width", Bmp(40, -1, 2), false, 0, 0},
        {"BMP of an unknown header", Bmp(20, 3, 2), false, 0, 0},
        {"GIF", "GIF89a\x03\x00\x02\x00", false, 0, 0},
        {"nothing", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No case expects -1, so a read that returns true without filling in the size fails.
        PictureSize size{-1, -1};
        EXPECT_EQ(ReadHeaderSize(c.bytes, size), c.read);
        if (c.read) {
            EXPECT_EQ(size.width, c.width);
            EXPECT_EQ(size.height, c.height);
        }
        // Cut anywhere before its end, a header that was read is not read
        // from bytes past the cut (the sanitizers see every read).
        for (size_t n = 0; c.read && n < c.bytes.size(); ++n) {
            const std::string cut = c.bytes.substr(0, n);
            PictureSize partial;
            // Either answer is accepted for a cut: the 29-byte PNG already holds both sizes from
            // 24 bytes on. Only a wrong size fails.
            if (ReadHeaderSize(cut, partial)) {
                EXPECT_EQ(partial.width, c.width);
                EXPECT_EQ(partial.height, c.height);
            }
        }
    }
}

// Every picture the repository ships or tests with: the header tells the
// size a full decode gives.
TEST(PictureHeader, AgreesWithTheDecoderOnRealPictures)
{
    const fs::path root = fs::path(LUMORA_CHECK_BASE).parent_path().parent_path().parent_path();
    int compared = 0;
    for (const char* folder : {"demo", "tests"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".png" && ext != ".jpg" && ext != ".bmp"))
                continue;
            const PictureProbe probe = ProbePicture(entry.path());
            // Files the probe does not report as Ok have no size to compare with, and they do not
            // count towards the minimum below.
            if (probe.status != PictureProbe::Status::Ok)
                continue;
            SCOPED_TRACE(entry.path().string());
            std::string bytes;
            ASSERT_EQ(ReadFileBytes(entry.path(), bytes, PICTURE_HEADER_BYTES), FileRead::Ok);
            EXPECT_EQ(bytes.size(), std::min<uintmax_t>(fs::file_size(entry.path()), PICTURE_HEADER_BYTES));
            PictureSize size;
            // Stops the test here, since a declined header leaves no size to compare. The frame or
            // header must therefore lie within the first PICTURE_HEADER_BYTES of each file.
            ASSERT_TRUE(ReadHeaderSize(bytes, size));
            EXPECT_EQ(size.width, probe.width);
            EXPECT_EQ(size.height, probe.height);
            ++compared;
        }
    }
    // Without this the test would pass when the folders held no matching pictures.
    EXPECT_GT(compared, 20);
}

}  // namespace
}  // namespace lumora
