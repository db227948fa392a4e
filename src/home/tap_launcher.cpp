/*
 * Remembers which icon the last tap launched, so that a double-click does not launch it twice.
 */
#include "home/tap_launcher.h"

#include <utility>

namespace lumora {

void TapLauncher::Press()
{
    m_nTapLaunched = 0;
    m_bDoubleClickRelease = false;
}

bool TapLauncher::DoubleClick(Icon hit)
{
    if (!hit)
        return false;
    m_bDoubleClickRelease = true;
    return hit != m_nTapLaunched;
}

bool TapLauncher::Release(Icon selected, bool onSelected)
{
    // The exchange stands first so that the flag is cleared whatever the other tests say;
    // otherwise it could swallow a later release.
    if (std::exchange(m_bDoubleClickRelease, false) || !selected || !onSelected)
        return false;
    m_nTapLaunched = selected;
    return true;
}

void TapLauncher::Forget(Icon icon)
{
    if (m_nTapLaunched == icon)
        m_nTapLaunched = 0;
}

}  // namespace lumora
