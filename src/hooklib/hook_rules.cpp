/*
 * Turns one keyboard event into requests to the environment and a verdict on discarding it.
 * RunKeyboardHook handles the hot keys first, then lets RunZoomTrigger read the combination and
 * show or hide the window. HoldTriggerReleased and CHoldReleaseWatch cover the timer path, where a
 * release must last before it counts.
 */
#include "hooklib/hook_rules.h"

namespace tapwire {

// Extra modifiers do not matter: mask 5 needs Shift and Alt and ignores Ctrl, and mask 0 passes at
// once.
bool ModifiersDown(uint16_t mask, IKeyState& keys, KeySource source)
{
    if ((mask & ZOOM_MOD_SHIFT) && !keys.IsKeyDown(VKEY_SHIFT, source))
        return false;
    if ((mask & ZOOM_MOD_CTRL) && !keys.IsKeyDown(VKEY_CONTROL, source))
        return false;
    if ((mask & ZOOM_MOD_ALT) && !keys.IsKeyDown(VKEY_MENU, source))
        return false;
    return true;
}

static bool CombinationDown(const ZoomTriggerSettings& zoom, IKeyState& keys, KeySource source)
{
    return keys.IsKeyDown(zoom.nKey, source) && ModifiersDown(zoom.nModifiers, keys, source);
}

bool HoldTriggerReleased(const ZoomTriggerSettings& zoom, bool heldByTrigger, IKeyState& keys)
{
    return heldByTrigger && zoom.bEnabled && !zoom.bToggle && !CombinationDown(zoom, keys, KeySource::Async);
}

bool CHoldReleaseWatch::Tick(bool released, uint32_t nowMs)
{
    if (!released) {
        m_bUp = false;
        return false;
    }
    // Only the first tick that reads up sets the start: up at 5000, it returns true from 6000 on.
    if (!m_bUp) {
        m_bUp = true;
        m_nUpSince = nowMs;
    }
    // Unsigned difference: the tick count wraps after 49.7 days.
    return nowMs - m_nUpSince >= HOLD_RELEASE_GRACE_MS;
}

static bool RunZoomTrigger(const ZoomTriggerSettings& zoom, IHookEnv& env)
{
    const KeySource source = env.IsFocusThread() ? KeySource::Thread : KeySource::Async;
    if (CombinationDown(zoom, env, source)) {
        // In toggle mode a visible window is hidden; in every other case the combination shows it.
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
    // The cast drops bits 24 to 31: lParam 0xC0640001 gives scan code 0x64.
    const auto scan = static_cast<uint8_t>(bits >> 16);
    const bool repeatOrRelease = (bits & KEY_PREVIOUS_STATE) != 0;

    switch (scan) {
    case SCAN_BROWSER_KEY:
        if (repeatOrRelease)
            env.StartProgram(HotProgram::Browser);
        break;
    case SCAN_NOTIFY_KEY:
        // The first press notifies and sets the flag, its release notifies again, and the second
        // press, with bit 30 clear, does not.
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

    // Hot keys alone never discard the event; only a matched zoom combination does.
    return zoom.bEnabled && env.HasZoomWindow() && RunZoomTrigger(zoom, env);
}

}  // namespace tapwire
