#pragma once
// Installations for the shortcut bar, drawer and add/delete tests: the
// desktop fixture plus "ShotCutConfig.ini", bar pictures in "pic" and a bar
// background as wide as the demo's, and the environment a view is given.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "desktop/lumora_view_win.h"
#include "desktop_fixture.h"
#include "framework/ini_store.h"
#include "home/app_context.h"
#include "home/fatal_win.h"
#include "input_harness.h"
#include "message_box_catcher.h"
#include "picture_loading.h"
#include "stand_ins.h"
#include "win_test_util.h"

namespace lumora::test {

// The prefix's notepad has an icon.
inline const wchar_t NOTEPAD_EXE[] = L"C:\\windows\\system32\\notepad.exe";

struct DockIcon {
    std::wstring image = L"icon.png";
    std::wstring caption = L"Tool";
    std::wstring exe = L"C:\\tools\\tool.exe";
    int readOnly = 0;
};

constexpr int BAR_WIDTH = 480;

class ShortcutInstall {
public:
    ShortcutInstall() { desktop.pages = 1; }

    DesktopFixture desktop;
    std::vector<DockIcon> dock;

    bool Write()
    {
        if (!desktop.Write())
            return false;
        const Folders f = desktop.GetFolders();
        bool ok = WriteOpaque(f.resolution + L"shotcutback.JPG", BAR_WIDTH, look::H,
                              [](int, int) { return Opaque(90, 90, 90); });
        ok &= CopyFileW((f.desktopPic + L"icon.png").c_str(), (f.pic + L"icon.png").c_str(), FALSE) != 0;
        IniStore ini(f.program + L"ShotCutConfig.ini");
        ini.SetInt(L"SHOTCUT", L"SHOTCUT_ICONTOTALNUMBER", static_cast<int>(dock.size()));
        for (size_t i = 0; i < dock.size(); ++i) {
            const std::wstring n = std::to_wstring(i);
            ini.SetString(L"SHOTCUT", L"SHOTCUT_ICON_IMAGEPATH_" + n, dock[i].image);
            ini.SetString(L"SHOTCUT", L"SHOTCUT_ICON_TEXT_" + n, dock[i].caption);
            ini.SetString(L"SHOTCUT", L"SHOTCUT_ICON_EXEPATH_" + n, dock[i].exe);
            ini.SetString(L"SHOTCUT", L"SHOTCUT_ICON_PARAM_" + n, L"");
            ini.SetInt(L"SHOTCUT", L"SHOTCUT_ICON_READONLY_" + n, dock[i].readOnly);
        }
        return ini.Save() && ok;
    }
    Folders GetFolders() const { return desktop.GetFolders(); }
    std::wstring Program() const { return desktop.Path(); }
    IniStore Dock() const { return IniStore(desktop.Path() + L"ShotCutConfig.ini"); }
    IniStore Icons() const { return IniStore(desktop.Path() + L"IconConfig.ini"); }
};

// What the windows of the home screen are given, and the shared pictures,
// loaded before any window is made. Gestures are timed by `ticks`, which
// moves only when the test moves it.
class Environment {
public:
    explicit Environment(const ShortcutInstall& install)
        : context{install.GetFolders(), ec, shell, shared, nullptr, nullptr, nullptr, &ticks}
    {
        EnsureGdiplus();
        // A broken fixture ends the run as a broken installation ends the program.
        const std::wstring failure = LoadEveryPicture(context.folders, shared);
        if (!failure.empty())
            FatalSinkOf(context).Report(failure);
    }

    MemoryEc ec;
    RecordingShell shell;
    SharedPictures shared;
    SetTicks ticks;
    AppContext context;
};

inline bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A 32-bit copy of a window's client area, 0x00RRGGBB row after row.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// What the window draws, not what the screen shows: windows over it do not matter.
inline Screenshot CaptureClient(HWND hwnd)
{
    test::Drain(hwnd);
    Screenshot shot;
    RECT rc{};
    GetClientRect(hwnd, &rc);
    shot.width = rc.right;
    shot.height = rc.bottom;
    shot.pixels = test::PrintedPixels(hwnd, shot.width, shot.height);
    return shot;
}

// The key lines of one section of an INI file, as written (ASCII files only).
inline std::vector<std::string> SectionLines(const std::wstring& path, const std::string& section)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inside = line == "[" + section + "]";
            continue;
        }
        if (inside && !line.empty())
            lines.push_back(line);
    }
    return lines;
}

}  // namespace lumora::test
