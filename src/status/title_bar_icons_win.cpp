/*
 * Gives the icons their pictures and press actions. A radio icon flips its own flag and writes the
 * registers to match, while exit asks the main window to close.
 */
#include "status/title_bar_icons_win.h"

#include "status/title_bar.h"

namespace lumora {

CTitleBarIconDis::CTitleBarIconDis(const std::wstring& enabledPicture, const std::wstring& caption,
                                   const std::wstring& disabledPicture)
    : m_strCaption(caption)
{
    m_imgEnabled.SetPath(enabledPicture);
    m_imgDisabled.SetPath(disabledPicture);
}

int CTitleBarIconDis::LoadPicture(const std::wstring& path, bool enabledSide)
{
    CPictureOnDemand& picture = enabledSide ? m_imgEnabled : m_imgDisabled;
    picture.SetPath(path);
    // Get decodes the file now, which is how a failed load becomes known here.
    return picture.Get().IsNull() ? 0 : 1;
}

void CTitleBarIconWifi::Activate()
{
    // Flipped first, because the new flag is what the registers are set to.
    m_bEnabled = !m_bEnabled;
    SwitchWlan(m_ec, m_bEnabled != 0);
}

void CTitleBarIcon3G::Activate()
{
    m_bEnabled = !m_bEnabled;
    Switch3G(m_ec, m_bEnabled != 0);
}

void CTitleBarIconExit::Activate()
{
    HWND main = m_mainWindow ? m_mainWindow() : nullptr;
    if (main)
        SendMessageW(main, WM_CLOSE, 0, 0);
}

}  // namespace lumora
