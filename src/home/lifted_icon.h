#pragma once
// The picture of a lifted icon: its own picture a little larger, over a soft
// shadow, transparent around both, as premultiplied BGRA ready to lay over
// the composed desktop with BlendOver.
#include "framework/pixels.h"

namespace lumora {

// How much larger a lifted icon shows, and how far its shadow falls.
constexpr int LIFTED_GROWTH = 12;
constexpr int LIFTED_SHADOW = 5;
constexpr uint32_t LIFTED_SHADOW_ALPHA = 96;

// `picture` (premultiplied BGRA) scaled to `size` x `size`. A picture without
// alpha leaves its `key` pixels out, as the icon layer does. The result is
// size + LIFTED_SHADOW on each side.
PixelBuffer MakeLiftedPicture(PixelSpan picture, bool hasAlpha, uint32_t key, int size);

}  // namespace lumora
