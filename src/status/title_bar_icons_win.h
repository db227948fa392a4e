#pragma once
// The seven status icons of the title bar. Each shows its enabled or its
// disabled picture and does its own thing when pressed; the decisions about
// registers, placement and press order are in title_bar.h.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/geometry.h"
#include "framework/picture_win.h"
#include "home/ec.h"
#include "home/power.h"
#include "status/battery.h"

namespace lumora {

class CTitleBarIconDis {
public:
    // Enabled. Each side's picture is decoded when it first shows (a failed
    // load leaves that side empty).
    CTitleBarIconDis(const std::wstring& enabledPicture, const std::wstring& caption,
                     const std::wstring& disabledPicture);
    virtual ~CTitleBarIconDis() = default;
    CTitleBarIconDis(const CTitleBarIconDis&) = delete;
    CTitleBarIconDis& operator=(const CTitleBarIconDis&) = delete;

    virtual void Activate() = 0;

    // Replaces the picture of one side, decoded now; 1 when the file loaded.
    int LoadPicture(const std::wstring& path, bool enabledSide);
    // Decoded with the codecs this thread keeps, when given, if it must be.
    const CPicture& GetPicture(const CPictureCodecs* codecs = nullptr) const
    {
        return (m_bEnabled ? m_imgEnabled : m_imgDisabled).Get(codecs);
    }
    void SetEnabled(int enabled) { m_bEnabled = enabled; }
    int IsEnabled() const { return m_bEnabled; }
    void SetRect(const Rect& rect) { m_rect = rect; }
    const Rect& GetRect() const { return m_rect; }
    bool HitTest(int x, int y) const { return m_rect.Contains({x, y}); }
    const std::wstring& GetCaption() const { return m_strCaption; }

protected:
    CPictureOnDemand m_imgEnabled;
    CPictureOnDemand m_imgDisabled;
    Rect m_rect;
    std::wstring m_strCaption;
    int m_bEnabled = 1;
};

// Wi-Fi and Bluetooth switch the same wireless LAN bits.
class CTitleBarIconWifi : public CTitleBarIconDis {
public:
    CTitleBarIconWifi(IEcAccess& ec, const std::wstring& enabled, const std::wstring& caption,
                      const std::wstring& disabled)
        : CTitleBarIconDis(enabled, caption, disabled), m_ec(ec)
    {
    }
    void Activate() override;

private:
    IEcAccess& m_ec;
};

class CTitleBarIconBlueTooth : public CTitleBarIconWifi {
public:
    using CTitleBarIconWifi::CTitleBarIconWifi;
};

class CTitleBarIcon3G : public CTitleBarIconDis {
public:
    CTitleBarIcon3G(IEcAccess& ec, const std::wstring& enabled, const std::wstring& caption,
                    const std::wstring& disabled)
        : CTitleBarIconDis(enabled, caption, disabled), m_ec(ec)
    {
    }
    void Activate() override;

private:
    IEcAccess& m_ec;
};

// Volume and screen open the pop-up instead; the view never activates them.
class CTitleBarIconVol : public CTitleBarIconDis {
public:
    using CTitleBarIconDis::CTitleBarIconDis;
    void Activate() override {}
};

class CTitleBarIconScreen : public CTitleBarIconVol {
public:
    using CTitleBarIconVol::CTitleBarIconVol;
};

// Sleeps as the machine can; where only the display going off puts it to
// sleep, that goes through the application's main window.
class CTitleBarIconSleep : public CTitleBarIconDis {
public:
    CTitleBarIconSleep(IPower& power, std::function<HWND()> mainWindow, const std::wstring& enabled,
                       const std::wstring& caption, const std::wstring& disabled)
        : CTitleBarIconDis(enabled, caption, disabled), m_power(power), m_mainWindow(std::move(mainWindow))
    {
    }
    void Activate() override { PutToSleep(m_power, m_mainWindow ? m_mainWindow() : nullptr); }

private:
    IPower& m_power;
    std::function<HWND()> m_mainWindow;
};

// Sends WM_CLOSE to the application's main window, which may destroy the
// view and this icon before the call returns.
class CTitleBarIconExit : public CTitleBarIconDis {
public:
    CTitleBarIconExit(std::function<HWND()> mainWindow, const std::wstring& enabled, const std::wstring& caption,
                      const std::wstring& disabled)
        : CTitleBarIconDis(enabled, caption, disabled), m_mainWindow(std::move(mainWindow))
    {
    }
    void Activate() override;

private:
    std::function<HWND()> m_mainWindow;
};

using TitleBarIcons = std::vector<std::unique_ptr<CTitleBarIconDis>>;

}  // namespace lumora
