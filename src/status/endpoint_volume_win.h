#pragma once
// The speakers' volume and mute over the default render endpoint (Vista on),
// and the choice between it and the legacy mixer (volume_source.h).
#include <windows.h>

#include <endpointvolume.h>

#include <functional>
#include <memory>

#include "framework/window_win.h"
#include "status/volume_source.h"
#include "status/volume_win.h"

namespace lumora {

// The default render endpoint's volume control with a reference for the
// caller, or null where there is none (XP, no output device). The calling
// thread has COM initialised.
using OpenEndpointFn = std::function<IAudioEndpointVolume*()>;
IAudioEndpointVolume* OpenSystemEndpointVolume();

// The system's audio controls unless a test shows others. An empty
// `openEndpoint` stands for the system's endpoint.
struct VolumeApi {
    VolumeApi() = default;
    // Implicit: a mixer alone still goes with the system's endpoint.
    VolumeApi(const MixerApi& mixerApi) : mixer(mixerApi) {}
    MixerApi mixer{};
    OpenEndpointFn openEndpoint;
};

// Asks `volume` what ChooseVolumeSource needs. Writes back the level it read.
EndpointProbe ProbeEndpoint(IAudioEndpointVolume* volume);
// The source `api` gives: the system's is probed once per process.
VolumeSource ChosenVolumeSource(const VolumeApi& api);

// The endpoint's volume as 0..65535, like the mixer's, and its mute.
// Change notifications come on a system thread and are handed to the
// thread that made the object through a message window.
class CEndpointVolume : public IVolume, private IMessageTarget {
public:
    // Opens the endpoint of `api`; not usable when there is none. Keeps COM
    // on the calling thread while it lives.
    explicit CEndpointVolume(const VolumeApi& api);
    ~CEndpointVolume() override;
    CEndpointVolume(const CEndpointVolume&) = delete;
    CEndpointVolume& operator=(const CEndpointVolume&) = delete;

    bool IsUsable() override { return m_pVolume != nullptr; }
    void SwitchOn() override;
    void SwitchOff() override;
    int GetStepCount() override { return m_pVolume ? LEVEL_MAX : -1; }
    int GetLowest() override { return m_pVolume ? 0 : -1; }
    int GetHighest() override { return m_pVolume ? LEVEL_MAX : -1; }
    int GetLevel() override;
    void SetLevel(uint32_t value) override;
    void SetChangeCallback(VolumeChangeCallback callback, void* data) override
    {
        m_pfnChange = callback;
        m_pChangeData = data;
    }

    // The level a notification carried, on the object's own thread.
    void OnLevelNotified(int level);
    HWND GetMessageWindow() const { return m_wndMsg.GetSafeHwnd(); }

    static constexpr int LEVEL_MAX = 65535;

private:
    class Notifications;
    // The levels the notifications carry, on this object's thread.
    bool OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    HRESULT m_hrCom;
    IAudioEndpointVolume* m_pVolume = nullptr;
    std::unique_ptr<Notifications> m_pNotifications;
    CMessageWnd m_wndMsg{*this};
    VolumeChangeCallback m_pfnChange = nullptr;
    void* m_pChangeData = nullptr;
};

// The speakers' volume from the chosen source: the endpoint's, or the
// mixer's (also when the endpoint is chosen but cannot be opened now).
std::unique_ptr<IVolume> OpenSpeakerVolume(const VolumeApi& api = VolumeApi{});

// The mute query from the same source as OpenSpeakerVolume; the other line
// kinds always ask the mixer. Callable from any thread.
class CSpeakerMute : public IMuteQuery {
public:
    explicit CSpeakerMute(const VolumeApi& api = VolumeApi{}) : m_api(api), m_mixer(api.mixer) {}
    bool IsLineMuted(int lineKind) override;

private:
    VolumeApi m_api;
    CMixer m_mixer;
};

}  // namespace lumora
