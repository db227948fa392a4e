#include "check/picture_probe.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "framework/file_bytes.h"
#include "framework/picture_header.h"

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace lumora {

namespace {

// Valid pictures the decoder does not read (RLE bitmaps, 12-bit JPEG) that
// the tablet's imaging library may: they cannot be verified here, which is
// not the same as broken.
bool IsUnsupportedKind(const char* reason)
{
    static const char* const kUnsupported[] = {"BMP RLE", "BMP JPEG/PNG", "unknown BMP", "only 8-bit",
                                               "no header height"};
    for (const char* r : kUnsupported)
        if (std::strcmp(reason, r) == 0)
            return true;
    return false;
}

bool StartsWith(std::string_view bytes, std::string_view magic)
{
    return bytes.substr(0, magic.size()) == magic;
}

// Formats the tablet loads through its fallback decoder only.
const char* FallbackKind(std::string_view bytes)
{
    if (StartsWith(bytes, "GIF87a") || StartsWith(bytes, "GIF89a"))
        return "a GIF picture, which Lumora loads only through its fallback decoder";
    if (StartsWith(bytes, std::string_view("II*\0", 4)) || StartsWith(bytes, std::string_view("MM\0*", 4)))
        return "a TIFF picture, which Lumora loads only through its fallback decoder";
    if (StartsWith(bytes, std::string_view("\0\0\1\0", 4)))
        return "an icon file, which Lumora loads only through its fallback decoder";
    return nullptr;
}

uint32_t Crc32(std::string_view bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

uint32_t BigEndian32(std::string_view b, size_t at)
{
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}

// The decoder here skips PNG checksums; the tablet's does not.
bool PngChecksumsHold(std::string_view bytes)
{
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    if (!StartsWith(bytes, kSignature))
        return true;
    size_t at = kSignature.size();
    while (at + 12 <= bytes.size()) {
        const uint32_t length = BigEndian32(bytes, at);
        if (length > bytes.size() - at - 12)
            return true;  // cut short: the decode tells
        const std::string_view typeAndData = bytes.substr(at + 4, 4 + length);
        if (Crc32(typeAndData) != BigEndian32(bytes, at + 8 + length))
            return false;
        if (typeAndData.substr(0, 4) == "IEND")
            return true;
        at += 12 + length;
    }
    return true;
}

}  // namespace

PictureProbe ProbePictureBytes(std::string_view bytes)
{
    PictureProbe probe;
    probe.status = PictureProbe::Status::Unsupported;
    if (const char* kind = FallbackKind(bytes)) {
        probe.reason = kind;
        return probe;
    }
    // The tablet's first decoder refuses pictures of 4 GB of pixels or more;
    // they are not decoded here either.
    PictureSize declared;
    if (bytes.size() > static_cast<size_t>(INT_MAX) ||
        (ReadHeaderSize(bytes, declared) &&
         static_cast<uint64_t>(declared.width) * static_cast<uint64_t>(declared.height) * 4 > UINT_MAX)) {
        probe.reason = "a picture too large for Lumora's first decoder";
        return probe;
    }
    if (!PngChecksumsHold(bytes)) {
        probe.reason = "a PNG picture with a wrong checksum, which this check reads and Lumora's decoders may refuse";
        return probe;
    }
    int width = 0, height = 0, channels = 0;
    // A full decode, not just the header: a picture cut short or damaged
    // inside fails on the tablet too.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &width, &height, &channels, 0);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        // The decoder leaves no reason for some pictures that end too early.
        probe.reason = reason && *reason ? reason : "cut short";
        if (reason && IsUnsupportedKind(reason))
            probe.reason = "a kind of picture this check does not decode (" + probe.reason + ")";
        else
            probe.status = PictureProbe::Status::Corrupt;
        return probe;
    }
    stbi_image_free(pixels);
    probe.status = PictureProbe::Status::Ok;
    probe.width = width;
    probe.height = height;
    return probe;
}

PictureProbe ProbePicture(const std::filesystem::path& path)
{
    std::string bytes;
    switch (ReadFileBytes(path, bytes)) {
    case FileRead::Missing:
        return PictureProbe{PictureProbe::Status::Missing, 0, 0, {}};
    case FileRead::Failed:
        return PictureProbe{PictureProbe::Status::Unreadable, 0, 0, {}};
    case FileRead::Ok:
        break;
    }
    return ProbePictureBytes(bytes);
}

}  // namespace lumora
