// A process of its own for what a test must do from outside the host and the
// target:
//
//   tapwire_probe.exe keys TOKEN...   SendInput, as a device's keyboard would:
//       "sd59"/"su59" scan code 0x59 down/up (KEYEVENTF_SCANCODE, no virtual
//       key), "vd79"/"vu79" virtual key 0x79 down/up; a repeated down is an
//       auto-repeat.
//   tapwire_probe.exe mouse           prints SPI_GETMOUSE as "mouse a b c".
//       Wine caches these values in each process that has read them, so only
//       a fresh process sees what another process set.
//   tapwire_probe.exe hung            prints "hung 1" once the system counts
//       the test host's window as hung (IsHungAppWindow), "hung 0" before,
//       "hung none" without a host.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

static int InjectKeys(int count, char** tokens)
{
    std::vector<INPUT> inputs;
    for (int i = 0; i < count; ++i) {
        const char* t = tokens[i];
        if ((t[0] != 's' && t[0] != 'v') || (t[1] != 'd' && t[1] != 'u')) {
            fprintf(stderr, "bad token %s\n", t);
            return 2;
        }
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        const auto code = static_cast<WORD>(strtoul(t + 2, nullptr, 16));
        if (t[0] == 's') {
            in.ki.wScan = code;
            in.ki.dwFlags = KEYEVENTF_SCANCODE;
        } else {
            in.ki.wVk = code;
            in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(code, MAPVK_VK_TO_VSC));
        }
        if (t[1] == 'u')
            in.ki.dwFlags |= KEYEVENTF_KEYUP;
        inputs.push_back(in);
    }
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    return sent == inputs.size() ? 0 : 1;
}

int main(int argc, char** argv)
{
    if (argc >= 2 && !strcmp(argv[1], "keys"))
        return InjectKeys(argc - 2, argv + 2);
    if (argc == 2 && !strcmp(argv[1], "mouse")) {
        int m[3] = {-1, -1, -1};
        SystemParametersInfoW(SPI_GETMOUSE, 0, m, 0);
        printf("mouse %d %d %d\n", m[0], m[1], m[2]);
        return 0;
    }
    if (argc == 2 && !strcmp(argv[1], "hung")) {
        HWND host = FindWindowW(L"TapwireTestHost", L"Tapwire test host");
        if (!host)
            printf("hung none\n");
        else
            printf("hung %d\n", IsHungAppWindow(host) ? 1 : 0);
        return 0;
    }
    fprintf(stderr, "usage: tapwire_probe keys TOKEN... | tapwire_probe mouse | tapwire_probe hung\n");
    return 2;
}
