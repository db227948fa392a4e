#pragma once
// The launch-once rule that the desktop and the shortcut bar share.
#include <cstdint>

namespace lumora {

// Taps and double taps on icons start a program once per gesture. The view
// says what each press and release lies on; the answers say whether to launch.
// Icons are told apart by serial; 0 is no icon.
class TapLauncher {
public:
    using Icon = uint64_t;

    // Every first press, wherever it lands. What the last gesture did is
    // forgotten here, since its closing release may have gone to another
    // window (a program started by the tap opens under the finger).
    void Press();
    // The second press of a double-click, on `hit` (0: on no icon).
    // True: launch `hit`, which the double-click's first release did not.
    [[nodiscard]] bool DoubleClick(Icon hit);
    // A release that ends no drag. `selected`: the icon the press selected
    // (0: none); `onSelected`: the release lies on it. True: launch it.
    [[nodiscard]] bool Release(Icon selected, bool onSelected);
    // `icon` is deleted.
    void Forget(Icon icon);

private:
    Icon m_nTapLaunched = 0;
    bool m_bDoubleClickRelease = false;
};

}  // namespace lumora
