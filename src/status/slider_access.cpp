#include "status/slider_access.h"

#include <algorithm>

namespace lumora {

AccNode SliderAccessTree(const std::wstring& name, int pos, int range)
{
    AccNode node;
    node.role = AccRole::Slider;
    node.name = name;
    node.state = ACC_FOCUSABLE;
    // Wide enough for any int position times 100.
    const long long percent = range > 0 ? static_cast<long long>(std::clamp(pos, 0, range)) * 100 / range : 0;
    node.value = std::to_wstring(percent) + L"%";
    return node;
}

}  // namespace lumora
