#include "hooklib/hook_rules.h"

namespace tapwire {

bool ModifiersDown(uint16_t mask, IHookEnv& env)
{
    if ((mask & ZOOM_MOD_SHIFT) && !env.IsKeyDown(VKEY_SHIFT))
        return false;
    if ((mask & ZOOM_MOD_CTRL) && !env.IsKeyDown(VKEY_CONTROL))
        return false;
    if ((mask & ZOOM_MOD_ALT) && !env.IsKeyDown(VKEY_MENU))
        return false;
    return true;
}

static bool RunZoomTrigger(const ZoomTriggerSettings& zoom, IHookEnv& env)
{
    if (env.IsKeyDown(zoom.nKey) && ModifiersDown(zoom.nModifiers, env)) {
        env.ShowZoomWindow(!(zoom.bToggle && env.IsZoomWindowVisible()));
        return true;
    }
    if (!zoom.bToggle)
        env.ShowZoomWindow(false);
    return false;
}

bool RunKeyboardHook(int code, uint64_t wParam, int64_t lParam, int32_t& notifyKeySeen, const ZoomTriggerSettings& zoom,
                     IHookEnv& env)
{
    if (code != HOOK_CODE_ACTION)
        return false;

    const auto bits = static_cast<uint32_t>(lParam);
    const auto scan = static_cast<uint8_t>(bits >> 16);
    const bool repeatOrRelease = (bits & KEY_PREVIOUS_STATE) != 0;

    switch (scan) {
    case SCAN_BROWSER_KEY:
        if (repeatOrRelease)
            env.StartProgram(HotProgram::Browser);
        break;
    case SCAN_NOTIFY_KEY:
        if (!notifyKeySeen) {
            env.NotifyHost(NOTIFY_DEVICE_KEY);
            notifyKeySeen = 1;
        } else if (repeatOrRelease) {
            env.NotifyHost(NOTIFY_DEVICE_KEY);
        }
        break;
    case SCAN_OSK_KEY:
        env.StartProgram(HotProgram::Osk);
        break;
    default:
        break;
    }
    if (static_cast<uint8_t>(wParam) == VKEY_F10 && repeatOrRelease)
        env.NotifyHost(NOTIFY_F10_KEY);

    return zoom.bEnabled && env.HasZoomWindow() && RunZoomTrigger(zoom, env);
}

}  // namespace tapwire
