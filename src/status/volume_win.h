#pragma once
// The master output volume and the mute query over the system's audio mixer.
#include <windows.h>
#include <mmsystem.h>

#include "framework/window_win.h"
#include "status/volume.h"

namespace lumora {

// The mixer functions these classes call. System() is the real multimedia
// library, loaded at its first use; a test may copy it and replace one entry
// to show a mixer that lacks a control, without leaving the real mixer. An
// empty table stands for System(), loaded only when a function is called.
struct MixerApi {
    UINT(WINAPI* getNumDevs)();
    MMRESULT(WINAPI* waveOutOpen)(LPHWAVEOUT, UINT, LPCWAVEFORMATEX, DWORD_PTR, DWORD_PTR, DWORD);
    MMRESULT(WINAPI* waveOutClose)(HWAVEOUT);
    MMRESULT(WINAPI* getID)(HMIXEROBJ, UINT*, DWORD);
    MMRESULT(WINAPI* open)(LPHMIXER, UINT, DWORD_PTR, DWORD_PTR, DWORD);
    MMRESULT(WINAPI* close)(HMIXER);
    MMRESULT(WINAPI* getLineInfo)(HMIXEROBJ, LPMIXERLINEW, DWORD);
    MMRESULT(WINAPI* getLineControls)(HMIXEROBJ, LPMIXERLINECONTROLSW, DWORD);
    MMRESULT(WINAPI* getControlDetails)(HMIXEROBJ, LPMIXERCONTROLDETAILS, DWORD);
    MMRESULT(WINAPI* setControlDetails)(HMIXEROBJ, LPMIXERCONTROLDETAILS, DWORD);

    static const MixerApi& System();
    const MixerApi& Resolved() const { return getNumDevs ? *this : System(); }
};

// The speakers line of the mixer that belongs to the wave-out mapper, with
// its volume control and mute. Construction never fails; ask IsUsable().
class CVolumeOutMaster : public IVolume, private IMessageTarget {
public:
    explicit CVolumeOutMaster(const MixerApi& api = MixerApi{});
    ~CVolumeOutMaster() override;
    CVolumeOutMaster(const CVolumeOutMaster&) = delete;
    CVolumeOutMaster& operator=(const CVolumeOutMaster&) = delete;

    bool IsUsable() override { return m_bUsable; }
    void SwitchOn() override { SwitchLine(true); }
    void SwitchOff() override { SwitchLine(false); }
    int GetStepCount() override { return m_bUsable ? static_cast<int>(m_dwSteps) : -1; }
    int GetLowest() override { return m_bUsable ? static_cast<int>(m_dwMinimum) : -1; }
    int GetHighest() override { return m_bUsable ? static_cast<int>(m_dwMaximum) : -1; }
    int GetLevel() override;
    void SetLevel(uint32_t value) override;
    void SetChangeCallback(VolumeChangeCallback callback, void* data) override
    {
        m_pfnChange = callback;
        m_pChangeData = data;
    }

    // A control of the open mixer changed (MM_MIXM_CONTROL_CHANGE).
    void OnControlChange(DWORD controlId);

    // The mixer in use and its notification window, for tests.
    UINT GetMixerId() const { return m_uMixerId; }
    HWND GetMessageWindow() const { return m_wndMsg.GetSafeHwnd(); }

private:
    // The open mixer's reports, to the instance that opened it.
    bool OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    bool OpenMixer();
    bool FindSpeakerLine();
    void CloseMixer();
    void SwitchLine(bool on);

    MixerApi m_api;
    bool m_bOpened = false;
    bool m_bLineFound = false;
    bool m_bUsable = false;
    UINT m_uMixerId = 0;
    HMIXER m_hMixer = nullptr;
    DWORD m_dwLineId = 0;
    DWORD m_dwControlId = 0;
    int m_nChannels = 0;
    CMessageWnd m_wndMsg{*this};
    DWORD m_dwMinimum = 0xFFFFFFFF;
    DWORD m_dwMaximum = 0xFFFFFFFF;
    DWORD m_dwSteps = 0;
    VolumeChangeCallback m_pfnChange = nullptr;
    void* m_pChangeData = nullptr;
};

// One-shot mute query: opens mixer device 0, reads the line's mute control
// and closes it again, so it holds nothing between calls.
class CMixer : public IMuteQuery {
public:
    explicit CMixer(const MixerApi& api = MixerApi{}) : m_api(api) {}
    ~CMixer() override = default;

    // False when the mixer, the line or its mute control is missing; true when
    // the mute control is there but cannot be read.
    bool IsLineMuted(int lineKind) override;

private:
    MixerApi m_api;
};

}  // namespace lumora
