/*
 * Controls the speakers' volume and mute through the winmm mixer functions, reached by way of a
 * MixerApi table. Constructing CVolumeOutMaster opens the mixer with a hidden message window, then
 * stores the ids, bounds and channel count of the speakers line. Reading, setting and switching
 * work from those stored values and give up early when the flags say that nothing was found.
 * Changes made elsewhere arrive as messages at that window and reach the listener after the level
 * is read back. CMixer shares none of this state and opens mixer device 0 anew for a mute query.
 */
#include "status/volume_win.h"

#include <type_traits>
#include <vector>

#include "framework/system_library_win.h"

namespace lumora {

namespace {

const wchar_t kMsgWndClass[] = L"Master Output Volume Msg Wnd Class";
const wchar_t kMsgWndTitle[] = L"Master Output Volume Msg Wnd";

HMIXEROBJ Obj(HMIXER h)
{
    return reinterpret_cast<HMIXEROBJ>(h);
}

// The mixer of a wave-out device, opened for the purpose and closed again.
bool MixerOfWaveOut(const MixerApi& api, UINT device, UINT& mixerId)
{
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = 22050;
    format.wBitsPerSample = 16;
    // PCM ties these two to the fields above: 1 channel of 16 bits is 2 bytes a sample, and 22050
    // samples of 2 bytes make 44100 bytes a second.
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = 44100;
    HWAVEOUT wave = nullptr;
    if (api.waveOutOpen(&wave, device, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
        return false;
    MMRESULT r = api.getID(reinterpret_cast<HMIXEROBJ>(wave), &mixerId, MIXER_OBJECTF_HWAVEOUT);
    // The id is a plain number, so the wave device can be closed before the result is looked at,
    // and it is closed when the query failed too.
    api.waveOutClose(wave);
    return r == MMSYSERR_NOERROR;
}

DWORD ComponentTypeOf(int lineKind)
{
    switch (lineKind) {
    case MIXER_LINE_WAVEOUT:
        return MIXERLINE_COMPONENTTYPE_SRC_WAVEOUT;
    case MIXER_LINE_SYNTHESIZER:
        return MIXERLINE_COMPONENTTYPE_SRC_SYNTHESIZER;
    case MIXER_LINE_WAVEIN:
        return MIXERLINE_COMPONENTTYPE_DST_WAVEIN;
    default:
        return MIXERLINE_COMPONENTTYPE_DST_SPEAKERS;
    }
}

bool FindLine(const MixerApi& api, HMIXER mixer, DWORD componentType, MIXERLINEW& line)
{
    line = {};
    line.cbStruct = sizeof line;
    line.dwComponentType = componentType;
    return api.getLineInfo(Obj(mixer), &line, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_COMPONENTTYPE) ==
           MMSYSERR_NOERROR;
}

bool FindControl(const MixerApi& api, HMIXER mixer, DWORD lineId, DWORD controlType, MIXERCONTROLW& control)
{
    control = {};
    control.cbStruct = sizeof control;
    MIXERLINECONTROLSW lc = {};
    lc.cbStruct = sizeof lc;
    lc.dwLineID = lineId;
    lc.dwControlType = controlType;
    // ONEBYTYPE asks for one control of the given type, written straight into the caller's
    // structure. The call fails when the line has none, and the callers then leave the structure
    // unused.
    lc.cControls = 1;
    lc.cbmxctrl = sizeof control;
    lc.pamxctrl = &control;
    return api.getLineControls(Obj(mixer), &lc, MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ONEBYTYPE) ==
           MMSYSERR_NOERROR;
}

// Details of one control addressing `values` entries of `size` bytes at `buffer`.
MIXERCONTROLDETAILS Details(DWORD controlId, DWORD channels, DWORD items, DWORD size, void* buffer)
{
    // The buffer must hold channels times items entries, or one per channel when items is 0, as
    // for a control that is not a list.
    MIXERCONTROLDETAILS d = {};
    d.cbStruct = sizeof d;
    d.dwControlID = controlId;
    d.cChannels = channels;
    d.cMultipleItems = items;
    d.cbDetails = size;
    d.paDetails = buffer;
    return d;
}

UINT WINAPI NoDevices()
{
    return 0;
}

MMRESULT WINAPI NoMixer(LPHMIXER, UINT, DWORD_PTR, DWORD_PTR, DWORD)
{
    return MMSYSERR_NODRIVER;
}

MixerApi LoadSystemMixerApi()
{
    const auto get = [](auto& entry, const char* name) {
        entry = SystemFunction<std::remove_reference_t<decltype(entry)>>(L"winmm.dll", name);
        return entry != nullptr;
    };
    MixerApi api{};
    const bool all = get(api.getNumDevs, "mixerGetNumDevs") && get(api.waveOutOpen, "waveOutOpen") &&
                     get(api.waveOutClose, "waveOutClose") && get(api.getID, "mixerGetID") &&
                     get(api.open, "mixerOpen") && get(api.close, "mixerClose") &&
                     get(api.getLineInfo, "mixerGetLineInfoW") && get(api.getLineControls, "mixerGetLineControlsW") &&
                     get(api.getControlDetails, "mixerGetControlDetailsW") &&
                     get(api.setControlDetails, "mixerSetControlDetails");
    if (!all) {
        // No devices and no mixer to open: the callers go no further.
        api = MixerApi{};
        // getNumDevs must not stay null, or Resolved() would take this table for an empty one.
        api.getNumDevs = NoDevices;
        api.open = NoMixer;
    }
    return api;
}

}  // namespace

const MixerApi& MixerApi::System()
{
    static const MixerApi api = LoadSystemMixerApi();
    return api;
}

// A mixer without a speakers line is closed again at once. One whose line has no volume control
// stays open: IsUsable() is then false, yet SwitchOn and SwitchOff still act on the line.
CVolumeOutMaster::CVolumeOutMaster(const MixerApi& api) : m_api(api.Resolved())
{
    m_bOpened = OpenMixer();
    if (m_bOpened && !FindSpeakerLine())
        CloseMixer();
}

CVolumeOutMaster::~CVolumeOutMaster()
{
    if (m_bOpened)
        CloseMixer();
}

bool CVolumeOutMaster::OpenMixer()
{
    if (m_api.getNumDevs() == 0)
        return false;
    // Some systems (Wine among them) give no mixer for a handle opened on the
    // wave-out mapper. Then take wave-out device 0's mixer, asked for by device
    // id: Wine maps an open device's handle to another device's mixer when
    // there are several, while the id gives mixer 0, the one the mute query reads.
    if (!MixerOfWaveOut(m_api, WAVE_MAPPER, m_uMixerId) &&
        m_api.getID(reinterpret_cast<HMIXEROBJ>(static_cast<UINT_PTR>(0)), &m_uMixerId, MIXER_OBJECTF_WAVEOUT) !=
            MMSYSERR_NOERROR)
        return false;

    // A second instance finds the class registered.
    (void)CWnd::RegisterWindowClass(kMsgWndClass, 0, nullptr, nullptr);
    // The window has to exist before the mixer is opened, because its handle is what
    // CALLBACK_WINDOW sends the change messages to.
    if (!m_wndMsg.CreateEx(0, kMsgWndClass, kMsgWndTitle, WS_POPUP | WS_DISABLED, RECT{}, nullptr))
        return false;
    m_wndMsg.ShowWindow(SW_HIDE);

    if (m_api.open(&m_hMixer, m_uMixerId, reinterpret_cast<DWORD_PTR>(m_wndMsg.GetSafeHwnd()), 0,
                   MIXER_OBJECTF_MIXER | CALLBACK_WINDOW) != MMSYSERR_NOERROR) {
        // The destructor skips CloseMixer when opening failed, so the window is taken down here.
        m_wndMsg.DestroyWindow();
        m_hMixer = nullptr;
        return false;
    }
    return true;
}

// Returns whether the line exists; whether its volume can be used goes to m_bUsable. A missing or
// disabled volume control therefore still gives true.
bool CVolumeOutMaster::FindSpeakerLine()
{
    if (!m_bOpened)
        return false;
    MIXERLINEW line;
    if (!FindLine(m_api, m_hMixer, MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, line))
        return false;
    MIXERCONTROLW control;
    bool found = FindControl(m_api, m_hMixer, line.dwLineID, MIXERCONTROL_CONTROLTYPE_VOLUME, control);
    m_bUsable = found && !(control.fdwControl & MIXERCONTROL_CONTROLF_DISABLED);
    m_nChannels = static_cast<int>(line.cChannels);
    m_dwLineId = line.dwLineID;
    m_dwControlId = found ? control.dwControlID : 0;
    m_dwMinimum = found ? control.Bounds.dwMinimum : 0;
    m_dwMaximum = found ? control.Bounds.dwMaximum : 0;
    m_dwSteps = found ? control.Metrics.cSteps : 0;
    m_bLineFound = true;
    return true;
}

void CVolumeOutMaster::CloseMixer()
{
    // Closed before the window goes, so the mixer does not report to a destroyed window. The
    // cleared flags turn later calls into early returns and keep the destructor from closing
    // twice.
    m_api.close(m_hMixer);
    m_hMixer = nullptr;
    m_wndMsg.DestroyWindow();
    m_bLineFound = false;
    m_bOpened = false;
    m_bUsable = false;
}

int CVolumeOutMaster::GetLevel()
{
    // A line without channels has no first value to report.
    if (!m_bUsable || m_nChannels < 1)
        return -1;
    // One value per channel, as the mixer expects; the first channel's value stands for the whole
    // line.
    std::vector<MIXERCONTROLDETAILS_UNSIGNED> values(static_cast<size_t>(m_nChannels));
    MIXERCONTROLDETAILS d = Details(m_dwControlId, m_nChannels, 0, sizeof values[0], values.data());
    int level = -1;
    if (m_api.getControlDetails(Obj(m_hMixer), &d, MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_VALUE) ==
        MMSYSERR_NOERROR)
        level = static_cast<int>(values[0].dwValue);
    return level;
}

// Out-of-range values are dropped, not clamped: with bounds 0 to 65535, 70000 leaves the level as
// it was. A negative position cast to unsigned, such as -1 becoming 4294967295, is dropped by the
// same test.
void CVolumeOutMaster::SetLevel(uint32_t value)
{
    if (!m_bUsable || value < m_dwMinimum || value > m_dwMaximum || m_nChannels < 1)
        return;
    std::vector<MIXERCONTROLDETAILS_UNSIGNED> values(static_cast<size_t>(m_nChannels));
    // The same value goes to all channels, so a difference between left and right is levelled out.
    for (auto& v : values)
        v.dwValue = value;
    MIXERCONTROLDETAILS d = Details(m_dwControlId, m_nChannels, 0, sizeof values[0], values.data());
    m_api.setControlDetails(Obj(m_hMixer), &d, MIXER_OBJECTF_HMIXER | MIXER_SETCONTROLDETAILSF_VALUE);
}

void CVolumeOutMaster::SwitchLine(bool on)
{
    if (!m_bLineFound)
        return;
    MIXERLINEW line = {};
    line.cbStruct = sizeof line;
    line.dwLineID = m_dwLineId;
    if (m_api.getLineInfo(Obj(m_hMixer), &line, MIXER_OBJECTF_HMIXER | MIXER_GETLINEINFOF_LINEID) != MMSYSERR_NOERROR)
        return;
    if (line.cControls == 0)
        return;

    std::vector<MIXERCONTROLW> controls(line.cControls);
    MIXERLINECONTROLSW lc = {};
    lc.cbStruct = sizeof lc;
    lc.dwLineID = line.dwLineID;
    lc.cControls = line.cControls;
    lc.cbmxctrl = sizeof(MIXERCONTROLW);
    lc.pamxctrl = controls.data();
    if (m_api.getLineControls(Obj(m_hMixer), &lc, MIXER_OBJECTF_HMIXER | MIXER_GETLINECONTROLSF_ALL) !=
        MMSYSERR_NOERROR)
        return;

    for (DWORD c = 0; c < line.cControls; ++c) {
        const MIXERCONTROLW& control = controls[c];
        LONG value;
        // A mute works the other way round from a list: switching on clears the mute but selects
        // the list's items.
        switch (control.dwControlType) {
        case MIXERCONTROL_CONTROLTYPE_MUTE:
            value = on ? 0 : 1;
            break;
        case MIXERCONTROL_CONTROLTYPE_SINGLESELECT:
        case MIXERCONTROL_CONTROLTYPE_MUX:
        case MIXERCONTROL_CONTROLTYPE_MULTIPLESELECT:
        case MIXERCONTROL_CONTROLTYPE_MIXER:
            value = on ? 1 : 0;
            break;
        default:
            continue;
        }
        DWORD channels = (control.fdwControl & MIXERCONTROL_CONTROLF_UNIFORM) ? 1 : line.cChannels;
        DWORD items = (control.fdwControl & MIXERCONTROL_CONTROLF_MULTIPLE) ? control.cMultipleItems : 0;
        // A uniform mute takes 1 value; a list of 4 items on a stereo line that is not uniform
        // takes 2 * 4 = 8.
        DWORD count = channels * (items ? items : 1);
        if (count == 0)
            continue;
        std::vector<MIXERCONTROLDETAILS_BOOLEAN> values(count);
        for (auto& v : values)
            v.fValue = value;
        MIXERCONTROLDETAILS d = Details(control.dwControlID, channels, items, sizeof values[0], values.data());
        m_api.setControlDetails(Obj(m_hMixer), &d, MIXER_OBJECTF_HMIXER | MIXER_SETCONTROLDETAILSF_VALUE);
    }
}

bool CVolumeOutMaster::OnWindowMessage(UINT msg, WPARAM, LPARAM lParam, LRESULT&)
{
    if (msg == MM_MIXM_CONTROL_CHANGE)
        OnControlChange(static_cast<DWORD>(lParam));
    // Every message, this one too, goes on to the default processing.
    return false;
}

// The window hears of changes to the mixer's other controls too, such as a mute; those are
// filtered out by id.
void CVolumeOutMaster::OnControlChange(DWORD controlId)
{
    // Nobody listening: no need to read the level back.
    if (controlId != m_dwControlId || !m_pfnChange)
        return;
    const int level = GetLevel();
    if (level != -1)
        m_pfnChange(level, m_pChangeData);
}

bool CMixer::IsLineMuted(int lineKind)
{
    const MixerApi& api = m_api.Resolved();
    HMIXER mixer = nullptr;
    if (api.open(&mixer, 0, 0, 0, MIXER_OBJECTF_MIXER) != MMSYSERR_NOERROR)
        return false;
    bool muted = false;
    MIXERLINEW line;
    MIXERCONTROLW control;
    if (FindLine(api, mixer, ComponentTypeOf(lineKind), line) &&
        FindControl(api, mixer, line.dwLineID, MIXERCONTROL_CONTROLTYPE_MUTE, control)) {
        MIXERCONTROLDETAILS_BOOLEAN value = {};
        MIXERCONTROLDETAILS d = Details(control.dwControlID, 1, 0, sizeof value, &value);
        // On a failed read -1 is stored, and the test below takes it as muted like other non-zero
        // values.
        if (api.getControlDetails(Obj(mixer), &d, MIXER_OBJECTF_HMIXER | MIXER_GETCONTROLDETAILSF_VALUE) !=
            MMSYSERR_NOERROR)
            value.fValue = -1;
        muted = value.fValue != 0;
    }
    api.close(mixer);
    return muted;
}

}  // namespace lumora
