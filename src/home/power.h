#pragma once
// Power status and sleep of the machine, so the polls and the sleep icon run
// without it.

namespace lumora {

// What the system can sleep into, from its power capabilities.
struct SleepStates {
    bool s1 = false, s2 = false, s3 = false;  // the standby states
    bool hibernate = false;
    // Always-on standby: no standby state, the machine sleeps when its
    // display goes off.
    bool aoac = false;
};

class IPower {
public:
    virtual ~IPower() = default;
    // False when the system gave no status.
    [[nodiscard]] virtual bool GetPowerStatus(int& percent, int& acLineStatus) = 0;
    // False when the system gave no capabilities.
    [[nodiscard]] virtual bool GetSleepStates(SleepStates& states) = 0;
    // Sleep (not hibernate), forced, wake events allowed; the result is not used.
    virtual void Suspend() = 0;
    // Turns the display off through `window`'s (an HWND's) own system command,
    // never through every window.
    virtual void TurnDisplayOff(void* window) = 0;
};

enum class SleepAction { Suspend, DisplayOff, None };

// Standby where the machine has a standby state; the display off where it
// only has always-on standby, since a suspend there does nothing or
// hibernates; nothing where it has neither. Unknown states (null) suspend.
SleepAction ChooseSleep(const SleepStates* states);

// Puts the machine to sleep as ChooseSleep says; `window` is the frame.
void PutToSleep(IPower& power, void* window);

}  // namespace lumora
