#pragma once
// What the keyboard hook does with one event. The hook procedure runs inside
// every program that reads keyboard input, so a key that matches nothing
// costs a few comparisons here: no allocation, no I/O, no system call. The
// platform is reached only through IHookEnv, for a hot key or while the zoom
// trigger is armed.
#include <cstdint>

namespace tapwire {

constexpr int HOOK_CODE_ACTION = 0;  // HC_ACTION

// Hardware keys, by scan code (bits 16 to 23 of the hook's lParam).
constexpr uint8_t SCAN_BROWSER_KEY = 0x59;
constexpr uint8_t SCAN_NOTIFY_KEY = 0x60;
constexpr uint8_t SCAN_OSK_KEY = 0x64;

constexpr uint8_t VKEY_F10 = 0x79;
constexpr uint16_t VKEY_SHIFT = 0x10;
constexpr uint16_t VKEY_CONTROL = 0x11;
constexpr uint16_t VKEY_MENU = 0x12;

// lParam of the WM_COPY notifications sent to the host.
constexpr int NOTIFY_F10_KEY = 1;
constexpr int NOTIFY_DEVICE_KEY = 2;

// Modifier mask of the zoom trigger; other bits are ignored.
constexpr uint16_t ZOOM_MOD_SHIFT = 1;
constexpr uint16_t ZOOM_MOD_CTRL = 2;
constexpr uint16_t ZOOM_MOD_ALT = 4;

// Bit 30 of lParam: set on releases and auto-repeats, clear on a first key-down.
constexpr uint32_t KEY_PREVIOUS_STATE = 0x40000000u;

enum class HotProgram : uint8_t { Browser, Osk };

// Where a key's state is read. The state of the calling thread's input
// queue (GetKeyState) is what the program under the hook saw; where the hook
// is called on another thread, only the physical state (GetAsyncKeyState)
// says anything about the keys typed into that program.
enum class KeySource : uint8_t { Thread, Async };

class IKeyState {
public:
    // The key's state has bit 0x80 set (Thread) or the key is down now (Async).
    virtual bool IsKeyDown(uint16_t vk, KeySource source) = 0;

protected:
    ~IKeyState() = default;
};

// The platform as the rules see it. The shim implements it over the real
// calls; tests record what is asked.
class IHookEnv : public IKeyState {
public:
    // Starts the browser maximised or the on-screen keyboard hidden; the
    // result is not looked at.
    virtual void StartProgram(HotProgram program) = 0;
    // WM_COPY with wParam 0 and lParam `code` to the host window.
    virtual void NotifyHost(int code) = 0;
    // The hook runs on the thread of the program that has the focus. The
    // system calls it on the installing (host) thread instead for programs
    // it cannot load the library into: those of the other bitness, and
    // Store apps.
    virtual bool IsFocusThread() = 0;
    // The zoom window exists (asked only while the trigger is armed): without
    // one the trigger is an ordinary key.
    virtual bool HasZoomWindow() = 0;
    virtual bool IsZoomWindowVisible() = 0;
    virtual void ShowZoomWindow(bool show) = 0;

protected:
    ~IHookEnv() = default;
};

struct ZoomTriggerSettings {
    bool bEnabled = false;
    uint16_t nKey = 0;
    uint16_t nModifiers = 0;
    bool bToggle = false;
};

// False as soon as a key the mask requires is up, tested Shift, Ctrl, Alt.
bool ModifiersDown(uint16_t mask, IKeyState& keys, KeySource source = KeySource::Thread);

// On the zoom window's own timer, while the hold trigger keeps it shown: true
// once the combination reads up. A release typed where the hook does not run
// (an elevated program, the secure desktop) would never hide it otherwise.
[[nodiscard]] bool HoldTriggerReleased(const ZoomTriggerSettings& zoom, bool heldByTrigger, IKeyState& keys);

// How long the combination must read up on the timer before the window goes.
// A release the hook sees hides it at once; the timer is for the releases it
// never sees, and must not race the hook for the ones it does.
constexpr uint32_t HOLD_RELEASE_GRACE_MS = 1000;

// The zoom window's timer ticks while the hold trigger keeps it shown.
class CHoldReleaseWatch {
public:
    // True when the window is to be hidden now: the combination has read up
    // (`released`) on every tick for the grace period.
    [[nodiscard]] bool Tick(bool released, uint32_t nowMs);
    // The window was shown or hidden: a new watch begins.
    void Reset() { m_bUp = false; }

private:
    bool m_bUp = false;
    uint32_t m_nUpSince = 0;
};

// One call of the hook procedure: hot keys first, then the zoom trigger while
// it is armed. True when the event is to be discarded (the hook answers 1
// and neither the next hook nor the program sees it). `notifyKeySeen` is the
// shared flag that lets the very first event of the notify key through
// whatever its previous-state bit says.
[[nodiscard]] bool RunKeyboardHook(int code, uint64_t wParam, int64_t lParam, int32_t& notifyKeySeen,
                                   const ZoomTriggerSettings& zoom, IHookEnv& env);

}  // namespace tapwire
