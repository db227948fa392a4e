#pragma once
// Which control the speakers' volume and mute go through. From Vista on, the
// legacy mixer's controls are virtualised per application: they move only the
// program's own session, so the default output endpoint's volume is used
// wherever it can be set. XP has no endpoints; Wine has them, but cannot set
// their volume.
#include <cstdint>

namespace lumora {

enum class VolumeSource { Endpoint, Mixer };

// What the default render endpoint's volume control answered, in the order it
// was asked; a step that failed leaves the later ones false.
struct EndpointProbe {
    bool opened = false;       // the endpoint and its volume control were found
    bool levelRead = false;    // its level could be read
    int32_t writeResult = -1;  // the result of writing that level back (an HRESULT)
    bool muteRead = false;     // its mute could be read
};

VolumeSource ChooseVolumeSource(const EndpointProbe& probe);

}  // namespace lumora
