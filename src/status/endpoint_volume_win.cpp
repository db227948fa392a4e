/*
 * Reads and sets the speakers' volume and mute through the default render endpoint, with the mixer
 * as the other source. A short probe picks the source, and both OpenSpeakerVolume and CSpeakerMute
 * start from that choice. While a CEndpointVolume lives, level changes travel from the endpoint's
 * thread as a posted message to the object's window and from there to the registered callback,
 * which therefore runs on the thread that made the object.
 */
#include "status/endpoint_volume_win.h"

#include <mmdeviceapi.h>

#include <cmath>

namespace lumora {

namespace {

const wchar_t kMsgWndClass[] = L"Endpoint Volume Msg Wnd Class";
constexpr UINT WM_LEVEL_NOTIFIED = WM_APP + 1;

// COM on this thread for the life of the object; a thread that has it in
// another mode (the window thread's single-threaded one) keeps that.
class ComScope {
public:
    ComScope() : m_hr(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
    ~ComScope()
    {
        // S_FALSE, for a thread already in this mode, counts as success and needs its matching
        // uninitialise. A refused mode change took no reference, so undoing it would end someone
        // else's.
        if (SUCCEEDED(m_hr))
            CoUninitialize();
    }
    ComScope(const ComScope&) = delete;
    ComScope& operator=(const ComScope&) = delete;

private:
    HRESULT m_hr;
};

template <class T>
void Release(T*& p)
{
    if (p)
        p->Release();
    p = nullptr;
}

int LevelOf(float scalar)
{
    // Rounds to the nearest step: 0.5 gives 32767.5, which lround takes to 32768.
    const long level = std::lround(scalar * CEndpointVolume::LEVEL_MAX);
    return static_cast<int>(level < 0 ? 0 : level > CEndpointVolume::LEVEL_MAX ? CEndpointVolume::LEVEL_MAX : level);
}

IAudioEndpointVolume* OpenEndpoint(const VolumeApi& api)
{
    return api.openEndpoint ? api.openEndpoint() : OpenSystemEndpointVolume();
}

VolumeSource ProbeSource(const VolumeApi& api)
{
    ComScope com;
    IAudioEndpointVolume* volume = OpenEndpoint(api);
    const EndpointProbe probe = ProbeEndpoint(volume);
    // Released before com leaves scope, since COM may shut down on this thread there.
    Release(volume);
    return ChooseVolumeSource(probe);
}

}  // namespace

// Registered with the endpoint, which calls it on a thread of its own.
class CEndpointVolume::Notifications : public IAudioEndpointVolumeCallback {
public:
    explicit Notifications(HWND target) : m_hTarget(target) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IAudioEndpointVolumeCallback)) {
            *out = static_cast<IAudioEndpointVolumeCallback*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Owned by the volume object, which unregisters it before it goes.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnNotify(PAUDIO_VOLUME_NOTIFICATION_DATA data) override
    {
        // Posting keeps the audio thread from waiting on the window's thread. The level travels
        // inside wParam, so nothing of data is needed after this call returns.
        if (data)
            PostMessageW(m_hTarget, WM_LEVEL_NOTIFIED, static_cast<WPARAM>(LevelOf(data->fMasterVolume)), 0);
        return S_OK;
    }

private:
    HWND m_hTarget;
};

IAudioEndpointVolume* OpenSystemEndpointVolume()
{
    // Before Vista the class is not registered and this fails.
    IMMDeviceEnumerator* devices = nullptr;
    if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IMMDeviceEnumerator), reinterpret_cast<void**>(&devices))))
        return nullptr;
    IMMDevice* device = nullptr;
    IAudioEndpointVolume* volume = nullptr;
    // When there is no default device the second call is skipped, and Release accepts the null
    // pointer left behind.
    if (SUCCEEDED(devices->GetDefaultAudioEndpoint(eRender, eMultimedia, &device)) &&
        FAILED(device->Activate(__uuidof(IAudioEndpointVolume), CLSCTX_INPROC_SERVER, nullptr,
                                reinterpret_cast<void**>(&volume))))
        volume = nullptr;
    Release(device);
    Release(devices);
    return volume;
}

EndpointProbe ProbeEndpoint(IAudioEndpointVolume* volume)
{
    EndpointProbe probe;
    probe.opened = volume != nullptr;
    float level = 0;
    probe.levelRead = probe.opened && SUCCEEDED(volume->GetMasterVolumeLevelScalar(&level));
    if (!probe.levelRead)
        return probe;
    // Writing back the level just read tries the write path without moving the volume.
    probe.writeResult = static_cast<int32_t>(volume->SetMasterVolumeLevelScalar(level, nullptr));
    BOOL muted = FALSE;
    probe.muteRead = SUCCEEDED(volume->GetMute(&muted));
    return probe;
}

VolumeSource ChosenVolumeSource(const VolumeApi& api)
{
    // A supplied endpoint is probed on every call; the cached answer below stands only for the
    // system's.
    if (api.openEndpoint)
        return ProbeSource(api);
    // Which one the system offers does not change while the program runs.
    static const VolumeSource system = ProbeSource(api);
    return system;
}

// Members initialise in declaration order, so m_hrCom must stay declared ahead of m_pVolume: COM
// has to be up before the endpoint is opened.
CEndpointVolume::CEndpointVolume(const VolumeApi& api)
    : m_hrCom(CoInitializeEx(nullptr, COINIT_MULTITHREADED)), m_pVolume(OpenEndpoint(api))
{
    if (!m_pVolume)
        return;
    // A second instance finds the class registered.
    (void)CWnd::RegisterWindowClass(kMsgWndClass, 0, nullptr, nullptr);
    // Without the window or the registration the object still reads and sets the level; only the
    // change callbacks stay away.
    if (!m_wndMsg.CreateEx(0, kMsgWndClass, L"", 0, RECT{}, HWND_MESSAGE))
        return;
    m_pNotifications = std::make_unique<Notifications>(m_wndMsg.GetSafeHwnd());
    if (FAILED(m_pVolume->RegisterControlChangeNotify(m_pNotifications.get())))
        m_pNotifications.reset();
}

// Must run on the thread that made the object, because both DestroyWindow and CoUninitialize act
// for the calling thread.
CEndpointVolume::~CEndpointVolume()
{
    // No notification may come once the callback object is gone.
    if (m_pNotifications)
        m_pVolume->UnregisterControlChangeNotify(m_pNotifications.get());
    Release(m_pVolume);
    // The window goes after the callback is unregistered, so no notification is posted to a
    // destroyed handle.
    m_wndMsg.DestroyWindow();
    if (SUCCEEDED(m_hrCom))
        CoUninitialize();
}

void CEndpointVolume::SwitchOn()
{
    if (m_pVolume)
        m_pVolume->SetMute(FALSE, nullptr);
}

void CEndpointVolume::SwitchOff()
{
    if (m_pVolume)
        m_pVolume->SetMute(TRUE, nullptr);
}

int CEndpointVolume::GetLevel()
{
    float scalar = 0;
    if (!m_pVolume || FAILED(m_pVolume->GetMasterVolumeLevelScalar(&scalar)))
        return -1;
    return LevelOf(scalar);
}

void CEndpointVolume::SetLevel(uint32_t value)
{
    // Values beyond the range are dropped, not clamped: 65536 leaves the volume as it was.
    if (!m_pVolume || value > static_cast<uint32_t>(LEVEL_MAX))
        return;
    m_pVolume->SetMasterVolumeLevelScalar(static_cast<float>(value) / LEVEL_MAX, nullptr);
}

bool CEndpointVolume::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM, LRESULT& result)
{
    if (msg != WM_LEVEL_NOTIFIED)
        return false;
    OnLevelNotified(static_cast<int>(wParam));
    result = 0;
    return true;
}

void CEndpointVolume::OnLevelNotified(int level)
{
    if (m_pfnChange)
        m_pfnChange(level, m_pChangeData);
}

std::unique_ptr<IVolume> OpenSpeakerVolume(const VolumeApi& api)
{
    if (ChosenVolumeSource(api) == VolumeSource::Endpoint) {
        auto endpoint = std::make_unique<CEndpointVolume>(api);
        if (endpoint->IsUsable())
            return endpoint;
    }
    return std::make_unique<CVolumeOutMaster>(api.mixer);
}

bool CSpeakerMute::IsLineMuted(int lineKind)
{
    // Every kind but these three counts as the speakers, including values not named here.
    const bool speakers = lineKind != MIXER_LINE_WAVEOUT && lineKind != MIXER_LINE_SYNTHESIZER &&
                          lineKind != MIXER_LINE_WAVEIN;
    if (!speakers || ChosenVolumeSource(m_api) != VolumeSource::Endpoint)
        return m_mixer.IsLineMuted(lineKind);
    // Opening the endpoint afresh for each query follows the current default device and shares no
    // interface pointer between threads.
    ComScope com;
    IAudioEndpointVolume* volume = OpenEndpoint(m_api);
    BOOL muted = FALSE;
    // A failed open or query reads as not muted; the mixer is not asked instead.
    const bool read = volume && SUCCEEDED(volume->GetMute(&muted));
    Release(volume);
    return read && muted;
}

}  // namespace lumora
