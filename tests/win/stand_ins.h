#pragma once
// Stand-ins for what the windows of the home screen are given: the controller,
// the shell, the power source and the clock, for the native tests, the Win32
// tests and the benchmarks alike; under Wine also a guard that leaves the
// session's mixer as a test found it.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "home/app_context.h"
#include "home/clock.h"
#include "home/ec.h"
#include "home/power.h"

#ifdef _WIN32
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

// On mains power with an unknown charge unless told otherwise, as Wine reports.
class FakePower : public IPower {
public:
    int percent = 255;
    int acLine = 1;
    bool available = true;
    int suspends = 0;
    bool GetPowerStatus(int& p, int& ac) override
    {
        p = percent;
        ac = acLine;
        return available;
    }
    void Suspend() override { ++suspends; }
};

// Shows whatever the test sets, backwards too.
class SetClock : public IClock {
public:
    int64_t now = 0;
    LocalTime local;
    int64_t Now() override { return now; }
    LocalTime Local() override { return local; }
};

#ifdef _WIN32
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
#endif

}  // namespace lumora::test
