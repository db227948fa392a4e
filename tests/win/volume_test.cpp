// The master volume and the mute query against the real mixer of the test
// session (a sound server with a null sink must run: tools/session.sh), and
// over an in-process output endpoint as Vista and later have one.
#include <gtest/gtest.h>

#include <cmath>

#include "stand_ins.h"
#include "status/endpoint_volume_win.h"
#include "status/volume_win.h"
#include "win_test_util.h"

using namespace lumora;

namespace {

// What a doctored volume control query returns; see the wrappers below.
enum class VolumeControl { Missing, Disabled, Narrow };
// Set by Doctored and read at each query, because a plain function pointer carries no state of its
// own. All doctored tables share it, so the latest call to Doctored decides.
VolumeControl g_doctor;

// Either refuses a by-type volume query or lets the system's mixer answer and then alters that
// answer. Queries for other controls pass through untouched, so the mute switch keeps working
// while the volume is broken.
MMRESULT WINAPI DoctoredLineControls(HMIXEROBJ mixer, LPMIXERLINECONTROLSW lc, DWORD flags)
{
    // The flags also carry the kind of handle, so the query kind is masked out before comparing.
    // The control type counts only in a by-type query.
    bool volumeByType = (flags & MIXER_GETLINECONTROLSF_QUERYMASK) == MIXER_GETLINECONTROLSF_ONEBYTYPE &&
                        lc->dwControlType == MIXERCONTROL_CONTROLTYPE_VOLUME;
    if (volumeByType && g_doctor == VolumeControl::Missing)
        return MIXERR_INVALCONTROL;
    MMRESULT r = MixerApi::System().getLineControls(mixer, lc, flags);
    if (r != MMSYSERR_NOERROR || !volumeByType)
        return r;
    if (g_doctor == VolumeControl::Disabled)
        lc->pamxctrl->fdwControl |= MIXERCONTROL_CONTROLF_DISABLED;
    // Only the reported bounds shrink. The control underneath still takes 0 to 65535, so 999 would
    // reach the mixer if CVolumeOutMaster did not refuse it.
    if (g_doctor == VolumeControl::Narrow) {
        lc->pamxctrl->Bounds.dwMinimum = 1000;
        lc->pamxctrl->Bounds.dwMaximum = 60000;
    }
    return r;
}

// Copies the system's table and replaces one entry, so every other call still reaches the
// session's mixer.
MixerApi Doctored(VolumeControl how)
{
    g_doctor = how;
    MixerApi api = MixerApi::System();
    api.getLineControls = DoctoredLineControls;
    return api;
}

// Put in place of getNumDevs in one table, it hides the mixer from objects made with that table,
// while others still see it.
UINT WINAPI NoDevices()
{
    return 0;
}

class VolumeTest : public testing::Test {
protected:
    // Records level and mute before the body runs, for tests that must show the mixer untouched. A
    // failed assertion here makes googletest skip the body.
    void SetUp() override
    {
        ASSERT_GT(mixerGetNumDevs(), 0u) << "no mixer: the tests need a sound server (tools/session.sh)";
        m_level = CVolumeOutMaster().GetLevel();
        m_muted = CMixer().IsLineMuted(MIXER_LINE_SPEAKERS);
    }

    // The session mixer's step: levels read back within it of what was set.
    static int Step()
    {
        // Measured on an undoctored control, so the narrowed test gets the mixer's true step too.
        // A span of 65535 in 100 steps, for example, gives (65535 + 99) / 100 = 656.
        CVolumeOutMaster v;
        return test::MixerStep(v.GetLowest(), v.GetHighest(), v.GetStepCount());
    }

    // Leaves the session's mixer as the test found it.
    test::MixerState m_mixerState;
    int m_level = -1;
    bool m_muted = false;
};

TEST_F(VolumeTest, FindsTheSpeakersVolumeAndSetsIt)
{
    CVolumeOutMaster v;
    ASSERT_TRUE(v.IsUsable());
    EXPECT_NE(v.GetMessageWindow(), nullptr);
    EXPECT_EQ(v.GetLowest(), 0);
    EXPECT_EQ(v.GetHighest(), 65535);
    EXPECT_GT(v.GetStepCount(), 0);

    const int step = Step();
    v.SetLevel(40000);
    const int kept = v.GetLevel();
    EXPECT_NEAR(kept, 40000, step);
    v.SetLevel(65536);  // above the bounds: nothing changes
    EXPECT_EQ(v.GetLevel(), kept);
    // As a signed int this would be -1, so the bounds have to hold for the full unsigned range.
    v.SetLevel(0xFFFFFFFFu);
    EXPECT_EQ(v.GetLevel(), kept);
    v.SetLevel(0);
    EXPECT_EQ(v.GetLevel(), 0);
}

TEST_F(VolumeTest, SetLevelOutsideNarrowBoundsChangesNothing)
{
    MixerApi api = Doctored(VolumeControl::Narrow);
    CVolumeOutMaster v(api);
    ASSERT_TRUE(v.IsUsable());
    EXPECT_EQ(v.GetLowest(), 1000);
    EXPECT_EQ(v.GetHighest(), 60000);
    const int step = Step();
    v.SetLevel(1000);
    // The mixer may round 1000, so the refused levels below are compared with what it kept, not
    // with 1000 itself.
    const int kept = v.GetLevel();
    EXPECT_NEAR(kept, 1000, step);
    v.SetLevel(999);
    EXPECT_EQ(v.GetLevel(), kept);
    v.SetLevel(60001);
    EXPECT_EQ(v.GetLevel(), kept);
    v.SetLevel(60000);
    EXPECT_NEAR(v.GetLevel(), 60000, step);
}

TEST_F(VolumeTest, SwitchOffAndOnSetTheMuteControl)
{
    CVolumeOutMaster v;
    CMixer mixer;
    v.SwitchOff();
    EXPECT_TRUE(mixer.IsLineMuted(MIXER_LINE_SPEAKERS));
    v.SwitchOn();
    EXPECT_FALSE(mixer.IsLineMuted(MIXER_LINE_SPEAKERS));
    // Muted again first, so that an unknown kind answered with a plain false would fail the next
    // check.
    v.SwitchOff();
    EXPECT_TRUE(mixer.IsLineMuted(99));  // an unknown kind means the speakers
}

TEST_F(VolumeTest, MissingOrDisabledVolumeControlGivesMinusOneButStillMutes)
{
    for (VolumeControl how : {VolumeControl::Missing, VolumeControl::Disabled}) {
        MixerApi api = Doctored(how);
        CVolumeOutMaster v(api);
        EXPECT_FALSE(v.IsUsable());
        EXPECT_EQ(v.GetStepCount(), -1);
        EXPECT_EQ(v.GetLowest(), -1);
        EXPECT_EQ(v.GetHighest(), -1);
        EXPECT_EQ(v.GetLevel(), -1);
        v.SetLevel(100);
        // Read through a fresh, undoctored object, since v itself answers -1 whatever the mixer
        // holds.
        EXPECT_EQ(CVolumeOutMaster().GetLevel(), m_level) << "the level must not change";

        // The line is there, so the mute switch still acts on it.
        v.SwitchOff();
        EXPECT_TRUE(CMixer().IsLineMuted(MIXER_LINE_SPEAKERS));
        v.SwitchOn();
        EXPECT_FALSE(CMixer().IsLineMuted(MIXER_LINE_SPEAKERS));
    }
}

TEST_F(VolumeTest, WithoutMixerNothingIsUsableAndNothingFails)
{
    MixerApi api = MixerApi::System();
    api.getNumDevs = NoDevices;
    CVolumeOutMaster v(api);
    EXPECT_FALSE(v.IsUsable());
    EXPECT_EQ(v.GetLevel(), -1);
    EXPECT_EQ(v.GetHighest(), -1);
    EXPECT_EQ(v.GetMessageWindow(), nullptr);
    v.SwitchOff();
    v.SetLevel(5);
    // A plain CMixer still reaches the session's mixer, which shows that SwitchOff on the object
    // without devices muted nothing.
    EXPECT_EQ(CMixer().IsLineMuted(MIXER_LINE_SPEAKERS), m_muted);
}

TEST_F(VolumeTest, DestroyedInstanceNoLongerReceivesNotifications)
{
    // Declared outside the block so that the handle can still be tested after the object that
    // owned the window is gone.
    HWND wnd;
    {
        CVolumeOutMaster v;
        wnd = v.GetMessageWindow();
        ASSERT_TRUE(IsWindow(wnd));
        EXPECT_FALSE(IsWindowVisible(wnd));
    }
    EXPECT_FALSE(IsWindow(wnd));
}

// What OnChange last received. Tests zero only the count, so the level and data mean something
// only once the count has risen.
int g_calls;
int g_lastLevel;
void* g_lastData;

// The data pointer comes back as it was registered, so comparing it with a tag's address tells
// whose callback ran.
void OnChange(int level, void* data)
{
    g_calls++;
    g_lastLevel = level;
    g_lastData = data;
}

// Asks the first mixer device directly, without the classes under test: it finds the speakers
// line, then that line's one control of the given type. The ID is needed because a control change
// message carries it in lParam. A failed call is reported but does not stop the helper, and the
// zeroed structure then yields 0.
DWORD SpeakersControlId(DWORD type)
{
    HMIXER h = nullptr;
    EXPECT_EQ(mixerOpen(&h, 0, 0, 0, MIXER_OBJECTF_MIXER), MMSYSERR_NOERROR);
    MIXERLINEW line = {};
    line.cbStruct = sizeof line;
    line.dwComponentType = MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
    EXPECT_EQ(mixerGetLineInfoW((HMIXEROBJ)h, &line, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE),
              MMSYSERR_NOERROR);
    MIXERCONTROLW control = {};
    control.cbStruct = sizeof control;
    MIXERLINECONTROLSW lc = {};
    lc.cbStruct = sizeof lc;
    lc.dwLineID = line.dwLineID;
    lc.dwControlType = type;
    lc.cControls = 1;
    // The size of one element of the array, not of the whole array; the mixer API uses it to check
    // the structure.
    lc.cbmxctrl = sizeof control;
    lc.pamxctrl = &control;
    EXPECT_EQ(mixerGetLineControlsW((HMIXEROBJ)h, &lc, MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE),
              MMSYSERR_NOERROR);
    mixerClose(h);
    return control.dwControlID;
}

// Wine's mixer sends no change notifications, so the test delivers the one a
// mixer would post to the notification window.
TEST_F(VolumeTest, ForwardsVolumeControlChangesToTheCallback)
{
    CVolumeOutMaster v;
    ASSERT_TRUE(v.IsUsable());
    // Only the address is used, as a mark to recognise; the value is never read.
    int tag;
    g_calls = 0;
    v.SetChangeCallback(OnChange, &tag);
    v.SetLevel(23456);

    SendMessageW(v.GetMessageWindow(), MM_MIXM_CONTROL_CHANGE, 0, SpeakersControlId(MIXERCONTROL_CONTROLTYPE_MUTE));
    EXPECT_EQ(g_calls, 0) << "a change of another control is not a volume change";

    SendMessageW(v.GetMessageWindow(), MM_MIXM_CONTROL_CHANGE, 0, SpeakersControlId(MIXERCONTROL_CONTROLTYPE_VOLUME));
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(g_lastLevel, v.GetLevel()) << "the level the mixer kept";
    EXPECT_NEAR(g_lastLevel, 23456, Step());
    EXPECT_EQ(g_lastData, &tag);

    // A second instance made later takes nothing from the first: each hears its own window.
    CVolumeOutMaster second;
    int otherTag;
    second.SetChangeCallback(OnChange, &otherTag);
    SendMessageW(v.GetMessageWindow(), MM_MIXM_CONTROL_CHANGE, 0, SpeakersControlId(MIXERCONTROL_CONTROLTYPE_VOLUME));
    EXPECT_EQ(g_calls, 2);
    EXPECT_EQ(g_lastData, &tag);
}

// Replaces just the way an endpoint is opened. The endpoint stays with the test, which can set its
// fields beforehand and read them afterwards.
VolumeApi OverEndpoint(test::StandInEndpoint& endpoint)
{
    VolumeApi api;
    api.openEndpoint = endpoint.Opener();
    return api;
}

// The inner block ends the volume and mute objects first, so that the listener and reference
// checks after it see what they left behind.
TEST_F(VolumeTest, AnEndpointWhoseLevelCanBeSetCarriesVolumeMuteAndNotifications)
{
    test::StandInEndpoint endpoint;
    endpoint.level = 0.5f;
    const VolumeApi api = OverEndpoint(endpoint);
    ASSERT_EQ(ChosenVolumeSource(api), VolumeSource::Endpoint);
    {
        std::unique_ptr<IVolume> v = OpenSpeakerVolume(api);
        auto* overEndpoint = dynamic_cast<CEndpointVolume*>(v.get());
        ASSERT_NE(overEndpoint, nullptr);
        ASSERT_TRUE(v->IsUsable());
        EXPECT_EQ(v->GetLowest(), 0);
        EXPECT_EQ(v->GetHighest(), 65535);
        // 0.5 * 65535 is 32767.5, which rounds up to 32768.
        EXPECT_EQ(v->GetLevel(), 32768);

        // Every level of the slider goes through unchanged; outside the bounds nothing changes.
        for (uint32_t level : {0u, 1u, 23456u, 65534u, 65535u}) {
            v->SetLevel(level);
            // Scales the endpoint's fraction back to the slider's range. A float has 24
            // significant bits, enough to tell all 65536 levels apart.
            EXPECT_EQ(std::lround(endpoint.level * 65535), static_cast<long>(level));
            EXPECT_EQ(v->GetLevel(), static_cast<int>(level));
        }
        v->SetLevel(65536);
        EXPECT_EQ(v->GetLevel(), 65535);

        // The title bar and the mute box read the endpoint, not the mixer.
        CSpeakerMute mute(api);
        v->SwitchOff();
        EXPECT_TRUE(endpoint.muted);
        EXPECT_TRUE(mute.IsLineMuted(MIXER_LINE_SPEAKERS));
        v->SwitchOn();
        EXPECT_FALSE(endpoint.muted);
        EXPECT_FALSE(mute.IsLineMuted(MIXER_LINE_SPEAKERS));
        EXPECT_EQ(CMixer().IsLineMuted(MIXER_LINE_SPEAKERS), m_muted) << "the session's mixer is left alone";

        // The endpoint reports from a thread of its own; the callback runs on this one.
        int tag;
        g_calls = 0;
        v->SetChangeCallback(OnChange, &tag);
        endpoint.NotifyFromAnotherThread(0.25f);
        // No messages have been dispatched since the report, so a count above zero would mean a
        // direct call instead of one handed over through this thread's queue.
        EXPECT_EQ(g_calls, 0) << "not called on the endpoint's thread";
        ASSERT_TRUE(test::PumpUntil([] { return g_calls == 1; }));
        // 0.25 * 65535 is 16383.75, rounded to 16384.
        EXPECT_EQ(g_lastLevel, 16384);
        EXPECT_EQ(g_lastData, &tag);
        EXPECT_NE(endpoint.listener.load(), nullptr);
    }
    EXPECT_EQ(endpoint.listener.load(), nullptr) << "unregistered when it goes";
    EXPECT_EQ(endpoint.references.load(), 0) << "every reference given back";
}

TEST_F(VolumeTest, AnEndpointThatCannotSetItsLevelLeavesTheMixerInCharge)
{
    // Wine's endpoints, for one: the system's under this test is such a one.
    EXPECT_EQ(ChosenVolumeSource(VolumeApi{}), VolumeSource::Mixer);

    test::StandInEndpoint endpoint;
    // The endpoint opens but refuses to have its level set, and that refusal alone must send the
    // choice back to the mixer.
    endpoint.setResult = E_NOTIMPL;
    // The opposite of the mixer's state, so that a mute query answered by the wrong source fails
    // the check below.
    endpoint.muted = !m_muted;
    const VolumeApi api = OverEndpoint(endpoint);
    EXPECT_EQ(ChosenVolumeSource(api), VolumeSource::Mixer);
    std::unique_ptr<IVolume> v = OpenSpeakerVolume(api);
    EXPECT_NE(dynamic_cast<CVolumeOutMaster*>(v.get()), nullptr);
    EXPECT_EQ(CSpeakerMute(api).IsLineMuted(MIXER_LINE_SPEAKERS), m_muted);
    // Released before the count is read, so that a reference still held by the volume object
    // cannot be mistaken for a leaked one.
    v.reset();
    EXPECT_EQ(endpoint.references.load(), 0);
}

}  // namespace
