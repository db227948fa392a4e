#pragma once
// The colours every layer of the home screen agrees on.
#include <cstdint>

#include "framework/pixels.h"

namespace lumora {

// As COLORREF values (0x00BBGGRR): the transparent key of the icon and
// title-bar layers, and the highlight of a selected icon.
constexpr uint32_t KEY_COLOUR = 0xCCCCCC;
constexpr uint32_t SELECTED_FILL = 0x1763FF;
constexpr uint32_t KEY_PIXEL = PixelFromColorRef(KEY_COLOUR);

}  // namespace lumora
