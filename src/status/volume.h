#pragma once
// The speaker volume and mute as the pop-up and the title bar see them. The
// Win32 classes over the system's audio mixer are in volume_win.h; tests and
// code without a mixer use their own implementations of these interfaces.
#include <cstdint>

#include "home/mute.h"

namespace lumora {

// Called with the new volume when the mixer reports a change of it.
typedef void (*VolumeChangeCallback)(int level, void* data);

class IVolume {
public:
    virtual ~IVolume() = default;
    virtual bool IsUsable() = 0;
    // Unmute the line and select every item of its list controls; SwitchOff the reverse.
    virtual void SwitchOn() = 0;
    virtual void SwitchOff() = 0;
    // -1 from each while no usable volume control was found; GetLevel also on a failed read.
    virtual int GetStepCount() = 0;
    virtual int GetLowest() = 0;
    virtual int GetHighest() = 0;
    virtual int GetLevel() = 0;
    // Values outside the control's bounds are ignored.
    virtual void SetLevel(uint32_t value) = 0;
    virtual void SetChangeCallback(VolumeChangeCallback callback, void* data) = 0;
};

}  // namespace lumora
