#include "framework/picture_header.h"

#include <climits>
#include <cstdint>

namespace lumora {

namespace {

uint32_t Byte(std::string_view b, size_t at)
{
    return static_cast<uint8_t>(b[at]);
}

uint32_t BigEndian16(std::string_view b, size_t at)
{
    return Byte(b, at) << 8 | Byte(b, at + 1);
}

uint32_t BigEndian32(std::string_view b, size_t at)
{
    return BigEndian16(b, at) << 16 | BigEndian16(b, at + 2);
}

uint32_t LittleEndian16(std::string_view b, size_t at)
{
    return Byte(b, at) | Byte(b, at + 1) << 8;
}

uint32_t LittleEndian32(std::string_view b, size_t at)
{
    return LittleEndian16(b, at) | LittleEndian16(b, at + 2) << 16;
}

bool Take(uint32_t width, uint32_t height, PictureSize& size)
{
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX)
        return false;
    size = PictureSize{static_cast<int>(width), static_cast<int>(height)};
    return true;
}

// The signature, then the IHDR chunk: length 13, type, width, height.
bool ReadPng(std::string_view b, PictureSize& size)
{
    if (b.size() < 24 || b.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8) || BigEndian32(b, 8) != 13 ||
        b.substr(12, 4) != "IHDR")
        return false;
    return Take(BigEndian32(b, 16), BigEndian32(b, 20), size);
}

// Segments from the start of image to the first frame header, whose
// precision byte comes before the height and the width. A scan or the end
// before one, or a height left to a later marker, is no answer.
bool ReadJpeg(std::string_view b, PictureSize& size)
{
    if (b.size() < 4 || Byte(b, 0) != 0xFF || Byte(b, 1) != 0xD8)
        return false;
    size_t at = 2;
    for (;;) {
        if (at >= b.size() || Byte(b, at) != 0xFF)
            return false;
        while (at < b.size() && Byte(b, at) == 0xFF)  // fill bytes
            ++at;
        if (at >= b.size())
            return false;
        const uint32_t marker = Byte(b, at++);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))  // no length follows
            continue;
        if (marker == 0xD9 || marker == 0xDA || at + 2 > b.size())
            return false;
        const uint32_t length = BigEndian16(b, at);
        if (length < 2)
            return false;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return length >= 8 && at + 7 <= b.size() && Take(BigEndian16(b, at + 5), BigEndian16(b, at + 3), size);
        at += length;
    }
}

// The file header, then the bitmap header: 16-bit sizes in the oldest one,
// signed 32-bit ones in the others, with a negative height for rows stored
// top down.
bool ReadBmp(std::string_view b, PictureSize& size)
{
    if (b.size() < 26 || b.substr(0, 2) != "BM")
        return false;
    const uint32_t header = LittleEndian32(b, 14);
    if (header == 12)
        return Take(LittleEndian16(b, 18), LittleEndian16(b, 20), size);
    if (header != 40 && header != 52 && header != 56 && header != 64 && header != 108 && header != 124)
        return false;
    const auto width = static_cast<int32_t>(LittleEndian32(b, 18));
    const auto height = static_cast<int32_t>(LittleEndian32(b, 22));
    if (width <= 0 || height == INT32_MIN)
        return false;
    return Take(static_cast<uint32_t>(width), static_cast<uint32_t>(height < 0 ? -height : height), size);
}

}  // namespace

bool ReadHeaderSize(std::string_view bytes, PictureSize& size)
{
    return ReadPng(bytes, size) || ReadJpeg(bytes, size) || ReadBmp(bytes, size);
}

}  // namespace lumora
