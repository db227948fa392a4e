#pragma once
// The size a picture file declares in its header, read without decoding it:
// PNG, JPEG and BMP, told apart by their bytes.
#include <cstddef>
#include <string_view>

namespace lumora {

struct PictureSize {
    int width = 0;
    int height = 0;
};

// Enough of a file's start for every PNG and BMP header, and for the frame
// header of a JPEG whose metadata is not larger.
constexpr size_t PICTURE_HEADER_BYTES = 64 * 1024;

// False for other formats, a header cut short within `bytes`, and a size that
// is empty or does not fit an int: the caller then asks a decoder.
[[nodiscard]] bool ReadHeaderSize(std::string_view bytes, PictureSize& size);

}  // namespace lumora
