#pragma once
// A bitmap slider as a screen reader reads it: named, with its position as a
// percentage of its range.
#include <string>

#include "framework/accessible_tree.h"

namespace lumora {

// `pos` runs from 0 to `range`.
AccNode SliderAccessTree(const std::wstring& name, int pos, int range);

}  // namespace lumora
