// Which control the speakers' volume goes through, from what the default
// output endpoint answered.
#include <gtest/gtest.h>

#include "status/volume_source.h"

using namespace lumora;

namespace {

// HRESULTs are 32 bits wide everywhere.
constexpr int32_t S_OK_ = 0, S_FALSE_ = 1;
// Failure codes have the top bit set and so are negative as int32_t, while S_FALSE_ is 1 and
// counts as success.
constexpr int32_t E_NOTIMPL_ = static_cast<int32_t>(0x80004001u), E_FAIL_ = static_cast<int32_t>(0x80004005u);

struct SourceCase {
    const char* system;
    EndpointProbe probe;
    VolumeSource source;
};

// The endpoint is chosen when all four answers are good; one bad answer is enough for the mixer.
// The setter's result is judged by its sign, not compared with 0, so 1 passes and E_NOTIMPL_ does
// not, even with level and mute readable.
const SourceCase SOURCE_CASES[] = {
    {"XP, or no output device", {false, false, -1, false}, VolumeSource::Mixer},
    {"level cannot be read", {true, false, -1, false}, VolumeSource::Mixer},
    {"Wine: the setter is not implemented", {true, true, E_NOTIMPL_, true}, VolumeSource::Mixer},
    {"the setter fails", {true, true, E_FAIL_, true}, VolumeSource::Mixer},
    {"mute cannot be read", {true, true, S_OK_, false}, VolumeSource::Mixer},
    {"Vista and later", {true, true, S_OK_, true}, VolumeSource::Endpoint},
    {"a success code other than 0", {true, true, S_FALSE_, true}, VolumeSource::Endpoint},
};

}  // namespace

TEST(VolumeSource, EndpointOnlyWhereItsLevelAndMuteWork)
{
    for (const SourceCase& c : SOURCE_CASES)
        EXPECT_EQ(ChooseVolumeSource(c.probe), c.source) << c.system;
}
