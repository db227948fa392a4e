#pragma once
// Stand-ins for what the windows of the home screen are given: the controller,
// the shell, the power source, the clocks, the mute state and the fatal sink,
// for the native tests, the Win32 tests and the benchmarks alike; under Wine
// also a guard that leaves the session's mixer as a test found it, an
// in-process output endpoint, a mixer without devices, the file dialog, and
// the windows around the one under test: the main window, the owner of the
// add/delete menu, a view's parent, the pop-up's view and a scroll bar's
// parent.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "home/app_context.h"
#include "home/clock.h"
#include "home/ec.h"
#include "home/mute.h"
#include "home/power.h"

#ifdef _WIN32
#include <atomic>
#include <thread>

#include "framework/window_win.h"
#include "shortcut/icon_picture_win.h"
#include "status/endpoint_volume_win.h"
#include "status/volscreen_popup_win.h"
#include "status/volume_win.h"
#endif

namespace lumora::test {

// Registers in memory, 0 until written. Every access is appended to `trace`,
// such as "R FC29" and "W FC29=0008", unless `tracing` is off (benchmarks).
class MemoryEc : public IEcAccess {
public:
    std::map<uint16_t, uint16_t> regs;
    std::vector<std::string> trace;
    bool tracing = true;

    uint16_t Read(uint16_t address) override
    {
        if (tracing)
            trace.push_back(Fmt("R %04X", address));
        return regs[address];
    }
    void Write(uint16_t address, uint16_t value) override
    {
        if (tracing)
            trace.push_back(Fmt("W %04X=", address) + Fmt("%04X", value));
        regs[address] = value;
    }

private:
    static std::string Fmt(const char* format, unsigned value)
    {
        char text[32];
        std::snprintf(text, sizeof text, format, value);
        return text;
    }
};

// Records what it is asked to open as "verb|file|params|show".
class RecordingShell : public IShellLauncher {
public:
    bool Open(std::wstring_view file, std::wstring_view params, std::wstring_view verb, int show, void* owner) override
    {
        opened.push_back(std::wstring(verb) + L"|" + std::wstring(file) + L"|" + std::wstring(params) + L"|" +
                         std::to_wstring(show));
        owners.push_back(owner);
        return true;
    }
    std::vector<std::wstring> opened;
    std::vector<void*> owners;  // one for each of `opened`
};

// Launches are only counted: a recorded list would grow with a long run.
class CountingShell : public IShellLauncher {
public:
    bool Open(std::wstring_view, std::wstring_view, std::wstring_view, int, void*) override
    {
        ++launches;
        return true;
    }
    long launches = 0;
};

// On mains power with an unknown charge unless told otherwise, as Wine
// reports, on a machine with standby. Sleeps are counted, displays turned off
// remembered by window.
class FakePower : public IPower {
public:
    int percent = 255;
    int acLine = 1;
    bool available = true;
    SleepStates sleepStates{false, false, true};  // S3
    bool sleepStatesKnown = true;
    int suspends = 0;
    std::vector<void*> displaysOff;
    bool GetPowerStatus(int& p, int& ac) override
    {
        p = percent;
        ac = acLine;
        return available;
    }
    bool GetSleepStates(SleepStates& states) override
    {
        states = sleepStates;
        return sleepStatesKnown;
    }
    void Suspend() override { ++suspends; }
    void TurnDisplayOff(void* window) override { displaysOff.push_back(window); }
};

// Shows whatever the test sets, backwards too.
class SetClock : public IClock {
public:
    int64_t now = 0;
    LocalTime local;
    int64_t Now() override { return now; }
    LocalTime Local() override { return local; }
};

// Milliseconds that move only when the test moves them.
class SetTicks : public IMilliClock {
public:
    uint32_t now = 1000;
    uint32_t Milliseconds() override { return now; }
};

// The speakers muted or not, as the test sets; counts the questions and
// keeps the line each one asked about.
class CountingMute : public IMuteQuery {
public:
    bool muted = false;
    int queries = 0;
    std::vector<int> kinds;  // one for each query
    bool IsLineMuted(int kind) override
    {
        kinds.push_back(kind);
        ++queries;
        return muted;
    }
};

// Records each fatal report and returns, as the program's sink never does.
// `during`, when set, runs inside each report, as the program's message
// box runs its own message loop.
class RecordingFatalSink : public IFatalSink {
public:
    std::vector<std::wstring> messages;
    int depth = 0;    // reports running now
    int deepest = 0;  // the most that ran one inside another
    std::function<void()> during;
    void Report(const std::wstring& message) override
    {
        messages.push_back(message);
        deepest = std::max(deepest, ++depth);
        if (during)
            during();
        --depth;
    }
};

#ifdef _WIN32
// Answers only when the test lets it, as a hung audio stack would not.
class HeldMute : public IMuteQuery {
public:
    HeldMute() : m_release(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~HeldMute() { CloseHandle(m_release); }
    HeldMute(const HeldMute&) = delete;
    HeldMute& operator=(const HeldMute&) = delete;
    bool IsLineMuted(int) override
    {
        // Bounded, so a broken view cannot hang the suite.
        WaitForSingleObject(m_release, 20000);
        answered = true;
        return true;
    }
    void Release() { SetEvent(m_release); }
    std::atomic<bool> answered{false};

private:
    HANDLE m_release;
};

// Remembers the session mixer's volume and mute and puts them back.
class MixerState {
public:
    MixerState()
    {
        CVolumeOutMaster v;
        m_level = v.GetLevel();
        m_muted = CMixer().IsLineMuted(MIXER_LINE_SPEAKERS);
    }
    ~MixerState()
    {
        CVolumeOutMaster v;
        if (m_level >= 0)
            v.SetLevel(static_cast<uint32_t>(m_level));
        if (m_muted)
            v.SwitchOff();
        else
            v.SwitchOn();
    }
    MixerState(const MixerState&) = delete;
    MixerState& operator=(const MixerState&) = delete;

private:
    int m_level = -1;
    bool m_muted = false;
};

// A default output endpoint's volume control in memory, as Vista and later
// have one. `setResult` is what setting the level returns (Wine: E_NOTIMPL).
class StandInEndpoint : public IAudioEndpointVolume {
public:
    float level = 0.5f;
    BOOL muted = FALSE;
    HRESULT setResult = S_OK;
    std::atomic<IAudioEndpointVolumeCallback*> listener{nullptr};
    std::atomic<long> references{0};

    // The opener a VolumeApi takes: each call hands out a reference.
    OpenEndpointFn Opener()
    {
        return [this]() -> IAudioEndpointVolume* {
            AddRef();
            return this;
        };
    }
    // Reports `scalar` as the system would: from a thread of its own.
    void NotifyFromAnotherThread(float scalar)
    {
        level = scalar;
        std::thread([this, scalar] {
            AUDIO_VOLUME_NOTIFICATION_DATA data{};
            data.fMasterVolume = scalar;
            data.bMuted = muted;
            data.nChannels = 1;
            data.afChannelVolumes[0] = scalar;
            if (IAudioEndpointVolumeCallback* l = listener.load())
                l->OnNotify(&data);
        }).join();
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (iid != __uuidof(IUnknown) && iid != __uuidof(IAudioEndpointVolume)) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        *out = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
    HRESULT STDMETHODCALLTYPE RegisterControlChangeNotify(IAudioEndpointVolumeCallback* notify) override
    {
        listener = notify;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE UnregisterControlChangeNotify(IAudioEndpointVolumeCallback* notify) override
    {
        IAudioEndpointVolumeCallback* expected = notify;
        return listener.compare_exchange_strong(expected, nullptr) ? S_OK : E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE GetChannelCount(UINT* count) override
    {
        *count = 2;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetMasterVolumeLevel(FLOAT, LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetMasterVolumeLevelScalar(FLOAT scalar, LPCGUID) override
    {
        if (FAILED(setResult))
            return setResult;
        if (scalar < 0 || scalar > 1)
            return E_INVALIDARG;
        level = scalar;
        return setResult;
    }
    HRESULT STDMETHODCALLTYPE GetMasterVolumeLevel(FLOAT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMasterVolumeLevelScalar(FLOAT* scalar) override
    {
        *scalar = level;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetChannelVolumeLevel(UINT, FLOAT, LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetChannelVolumeLevelScalar(UINT, FLOAT, LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetChannelVolumeLevel(UINT, FLOAT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetChannelVolumeLevelScalar(UINT, FLOAT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetMute(WINBOOL mute, LPCGUID) override
    {
        muted = mute ? TRUE : FALSE;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetMute(WINBOOL* mute) override
    {
        *mute = muted;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetVolumeStepInfo(UINT*, UINT*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE VolumeStepUp(LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE VolumeStepDown(LPCGUID) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE QueryHardwareSupport(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetVolumeRange(FLOAT*, FLOAT*, FLOAT*) override { return E_NOTIMPL; }
};

// A mixer API whose system has no mixer device.
inline UINT WINAPI NoMixerDevices()
{
    return 0;
}
inline MixerApi MixerWithoutDevices()
{
    MixerApi none = MixerApi::System();
    none.getNumDevs = NoMixerDevices;
    return none;
}

// The file dialog the add menu opens: answers `chosen`, or cancels while it
// is empty, and counts the questions. The menu takes a plain function.
struct StandInFileDialog {
    static inline std::wstring chosen;
    static inline int asked = 0;
    static bool Choose(HWND, std::wstring& path)
    {
        ++asked;
        path = chosen;
        return !chosen.empty();
    }
    static void Reset()
    {
        chosen.clear();
        asked = 0;
    }
};

// The main window: counts WM_CLOSE and runs `onClose` inside each, then goes
// as the frame's default handling makes it go, or with `staysOpen` lives
// on; records each system command as "command/lParam" and carries out none.
class StandInMainWindow : public CWnd {
public:
    int closes = 0;
    bool staysOpen = false;
    std::function<void()> onClose;
    std::vector<std::string> systemCommands;

    [[nodiscard]] bool Create(const RECT& rect, DWORD style = WS_POPUP, DWORD exStyle = 0)
    {
        static const bool registered = RegisterWindowClass(L"LumoraStandInMain");
        return registered && CreateEx(exStyle, L"LumoraStandInMain", L"", style, rect, nullptr);
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_CLOSE) {
            ++closes;
            if (onClose)
                onClose();
            if (staysOpen)
                return 0;
        }
        if (msg == WM_SYSCOMMAND) {
            char text[40];
            std::snprintf(text, sizeof text, "%04X/%d", static_cast<unsigned>(wParam & 0xFFF0),
                          static_cast<int>(lParam));
            systemCommands.push_back(text);
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// The window a view is the child of, as the frame or the drawer is: counts
// the context menus its children's default handling passes up to it.
class StandInParent : public CWnd {
public:
    int contextMenus = 0;

    [[nodiscard]] bool Create(const RECT& rect)
    {
        static const bool registered = RegisterWindowClass(L"LumoraStandInParent");
        return registered &&
               CreateEx(WS_EX_TOOLWINDOW, L"LumoraStandInParent", L"", WS_POPUP | WS_CLIPCHILDREN, rect, nullptr);
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_CONTEXTMENU)
            ++contextMenus;
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// The owner of the add/delete menu: records what the menu sends it, as
// "add <path>" or "delete".
class RecordingMenuOwner : public CWnd {
public:
    std::vector<std::wstring> received;

    [[nodiscard]] bool Create(const RECT& rect)
    {
        static const bool registered = RegisterWindowClass(L"LumoraMenuOwner");
        return registered && CreateEx(WS_EX_TOOLWINDOW, L"LumoraMenuOwner", L"", WS_POPUP | WS_VISIBLE, rect, nullptr);
    }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_ADD_SHORTCUT) {
            received.push_back(L"add " + std::wstring(reinterpret_cast<const wchar_t*>(lParam)));
            return 0;
        }
        if (msg == WM_DELETE_SHORTCUT) {
            received.push_back(L"delete");
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// The desktop view as the volume and brightness pop-up knows it: the
// pop-up's parent, whose TIMER_POPUP_SLIDE drives the slide of `popup`.
class PopupViewStandIn : public CWnd {
public:
    explicit PopupViewStandIn(const RECT& rect)
    {
        static const bool registered = RegisterWindowClass(L"LumoraPopupViewStandIn");
        created = registered && CreateEx(0, L"LumoraPopupViewStandIn", L"", WS_POPUP, rect, nullptr);
    }
    CVolAndScreenProgressDlg* popup = nullptr;
    bool created = false;

protected:
    void OnTimer(UINT_PTR id) override
    {
        if (id == TIMER_POPUP_SLIDE && popup)
            popup->OnSlideTimer();
        Default();
    }
};

// A scroll bar's parent: a top-level window at a fixed place on the screen
// that records the scroll notifications of its children.
class ScrollRecorder : public CWnd {
public:
    struct Scroll {
        UINT msg;
        UINT code;
        int pos;
        HWND bar;
    };
    std::vector<Scroll> scrolls;

    explicit ScrollRecorder(const RECT& rect, bool visible = true)
    {
        static const bool registered = RegisterWindowClass(L"LumoraScrollRecorder", 0,
                                                           static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        created = registered && CreateEx(WS_EX_TOPMOST, L"LumoraScrollRecorder", L"",
                                         WS_POPUP | (visible ? WS_VISIBLE : 0), rect, nullptr);
    }
    bool created = false;

protected:
    void OnHScroll(UINT code, int pos, HWND bar) override { scrolls.push_back({WM_HSCROLL, code, pos, bar}); }
    void OnVScroll(UINT code, int pos, HWND bar) override { scrolls.push_back({WM_VSCROLL, code, pos, bar}); }
};
#endif

}  // namespace lumora::test
