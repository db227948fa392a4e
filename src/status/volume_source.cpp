#include "status/volume_source.h"

namespace lumora {

VolumeSource ChooseVolumeSource(const EndpointProbe& probe)
{
    // A success code other than 0 (S_FALSE) still set the level.
    const bool settable = probe.opened && probe.levelRead && probe.writeResult >= 0;
    return settable && probe.muteRead ? VolumeSource::Endpoint : VolumeSource::Mixer;
}

}  // namespace lumora
