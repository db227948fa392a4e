#include "check/picture_probe.h"

#include <climits>
#include <cstring>

#include "framework/file_bytes.h"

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

}  // namespace

PictureProbe ProbePictureBytes(std::string_view bytes)
{
    PictureProbe probe;
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        probe.status = PictureProbe::Status::Corrupt;
        probe.reason = "too large";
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
        probe.status = reason && IsUnsupportedKind(reason) ? PictureProbe::Status::Unsupported
                                                           : PictureProbe::Status::Corrupt;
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
