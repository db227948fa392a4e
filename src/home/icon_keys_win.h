#pragma once
// The keys the icon views act on, as the controller names them.
#include <windows.h>

#include <optional>

#include "home/icon_view_controller.h"

namespace lumora {

inline std::optional<IconKey> IconKeyOf(WPARAM vk)
{
    switch (vk) {
    case VK_ESCAPE:
        return IconKey::Escape;
    case VK_RETURN:
        return IconKey::Enter;
    case VK_LEFT:
        return IconKey::Left;
    case VK_RIGHT:
        return IconKey::Right;
    case VK_UP:
        return IconKey::Up;
    case VK_DOWN:
        return IconKey::Down;
    default:
        return std::nullopt;
    }
}

}  // namespace lumora
