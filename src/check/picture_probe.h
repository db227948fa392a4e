#pragma once
// Decodes a picture the way the home screen needs it to load: PNG, JPEG or
// BMP, told apart by their bytes, not by the file's name.
#include <filesystem>
#include <string>
#include <string_view>

namespace lumora {

struct PictureProbe {
    enum class Status {
        Ok,
        Missing,
        Unreadable,  // the file exists but its bytes could not be read
        Corrupt,     // not a PNG, JPEG or BMP picture, or damaged
        // A picture whose fate here and on the tablet may differ: a kind the
        // decoder here does not read (GIF, TIFF, ICO, RLE bitmaps, 12-bit
        // JPEG), a PNG whose checksums are wrong, or one too large for the
        // tablet's first decoder. `reason` says which.
        Unsupported,
    };
    Status status = Status::Missing;
    int width = 0;
    int height = 0;
    std::string reason;  // what could not be read, or why the tablet may differ
};

PictureProbe ProbePicture(const std::filesystem::path& path);
PictureProbe ProbePictureBytes(std::string_view bytes);

}  // namespace lumora
