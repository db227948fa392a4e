#include "home/tap_launcher.h"

#include <utility>

namespace lumora {

void TapLauncher::Press()
{
    m_pTapLaunched = nullptr;
    m_bDoubleClickRelease = false;
}

bool TapLauncher::DoubleClick(Icon hit)
{
    if (!hit)
        return false;
    m_bDoubleClickRelease = true;
    return hit != m_pTapLaunched;
}

bool TapLauncher::Release(Icon selected, bool onSelected)
{
    if (std::exchange(m_bDoubleClickRelease, false) || !selected || !onSelected)
        return false;
    m_pTapLaunched = selected;
    return true;
}

void TapLauncher::Forget(Icon icon)
{
    if (m_pTapLaunched == icon)
        m_pTapLaunched = nullptr;
}

}  // namespace lumora
