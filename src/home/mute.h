#pragma once
// Whether a line of the audio mixer is muted: the title bar shows the
// speakers'. The system's answer is in status/volume_win.h.
namespace lumora {

// The line kinds of IsLineMuted.
enum MixerLineKind : int {
    MIXER_LINE_SPEAKERS = 0,  // also any value not listed
    MIXER_LINE_WAVEOUT = 1,
    MIXER_LINE_SYNTHESIZER = 2,
    MIXER_LINE_WAVEIN = 3,
};

class IMuteQuery {
public:
    virtual ~IMuteQuery() = default;
    virtual bool IsLineMuted(int lineKind) = 0;
};

}  // namespace lumora
