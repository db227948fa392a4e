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
        Unreadable,   // the file exists but its bytes could not be read
        Corrupt,      // not a PNG, JPEG or BMP picture, or damaged
        Unsupported,  // a rare kind the decoder here cannot read, though the tablet may
    };
    Status status = Status::Missing;
    int width = 0;
    int height = 0;
    std::string reason;  // the decoder's word for what it could not read
};

PictureProbe ProbePicture(const std::filesystem::path& path);
PictureProbe ProbePictureBytes(std::string_view bytes);

}  // namespace lumora
