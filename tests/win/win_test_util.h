#pragma once
// Helpers shared by the Win32 tests: fixture paths, private temporary
// folders and waiting on the message queue with a deadline.
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "framework/picture_win.h"

namespace lumora::test {

// A path below the source tree ($LUMORA_SOURCE, a Unix path under Wine).
inline std::wstring SourcePath(const std::wstring& relative)
{
    const char* root = std::getenv("LUMORA_SOURCE");
    std::wstring path;
    if (root && root[0] == '/')
        path = L"Z:";
    for (const char* p = root ? root : "."; *p; ++p)
        path += *p == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*p));
    path += L'\\';
    for (wchar_t c : relative)
        path += c == L'/' ? L'\\' : c;
    return path;
}

// One step of a mixer control spanning lowest..highest in `steps` steps: the
// most a mixer may move a level it was given (Wine's 32-bit mixer rounds 40000
// to 39999), and less than any wrong value a test should catch.
inline int MixerStep(int lowest, int highest, int steps)
{
    const int span = highest - lowest;
    return steps > 0 && span > steps ? (span + steps - 1) / steps : 1;
}

// A fresh folder, deleted with everything in it when the object goes.
class TempDir {
public:
    TempDir()
    {
        wchar_t base[MAX_PATH];
        GetTempPathW(MAX_PATH, base);
        for (unsigned n = GetTickCount() ^ GetCurrentProcessId();; ++n) {
            m_path = std::wstring(base) + L"lumora-test-" + std::to_wstring(n) + L"\\";
            if (CreateDirectoryW(m_path.c_str(), nullptr))
                break;
        }
    }
    ~TempDir() { Remove(m_path); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Folder path with its trailing backslash.
    const std::wstring& Path() const { return m_path; }
    std::wstring operator/(const std::wstring& name) const { return m_path + name; }

private:
    static void Remove(const std::wstring& dir)
    {
        WIN32_FIND_DATAW fd;
        HANDLE find = FindFirstFileW((dir + L"*").c_str(), &fd);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = fd.cFileName;
                if (name == L"." || name == L"..")
                    continue;
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    Remove(dir + name + L"\\");
                else
                    DeleteFileW((dir + name).c_str());
            } while (FindNextFileW(find, &fd));
            FindClose(find);
        }
        RemoveDirectoryW(dir.c_str());
    }
    std::wstring m_path;
};

// Copies the folder `from` (a path without trailing backslash) with all it
// holds into `to` (created when missing).
inline bool CopyTree(const std::wstring& from, const std::wstring& to)
{
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW fd;
    HANDLE find = FindFirstFileW((from + L"\\*").c_str(), &fd);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    do {
        const std::wstring name = fd.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::wstring src = from + L"\\" + name, dst = to + L"\\" + name;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ok = CopyTree(src, dst) && ok;
        else
            ok = CopyFileW(src.c_str(), dst.c_str(), FALSE) && ok;
    } while (FindNextFileW(find, &fd));
    FindClose(find);
    return ok;
}

// Dispatches messages until `done` is true or `timeoutMs` passes; true when done.
inline bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs = 10000)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeoutMs)
            return false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// Folder of the test program (the build's bin folder, with the DLLs), with a
// trailing backslash.
// A hidden window of this thread that takes the pointer capture away from
// whoever holds it, the way a window opening under the finger would.
class CaptureThief {
public:
    CaptureThief()
        : m_hwnd(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr))
    {
    }
    ~CaptureThief()
    {
        if (GetCapture() == m_hwnd)
            ReleaseCapture();
        DestroyWindow(m_hwnd);
    }
    CaptureThief(const CaptureThief&) = delete;
    CaptureThief& operator=(const CaptureThief&) = delete;
    void Steal() { SetCapture(m_hwnd); }
    HWND Hwnd() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

// True when the cursor may go anywhere on the screen.
inline bool CursorIsFree()
{
    RECT clip{};
    GetClipCursor(&clip);
    return clip.right - clip.left == GetSystemMetrics(SM_CXVIRTUALSCREEN) &&
           clip.bottom - clip.top == GetSystemMetrics(SM_CYVIRTUALSCREEN);
}

inline std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

// Sets a variable of the process's environment for the object's lifetime and
// puts back what was there, also when an assertion ends the test early.
class EnvironmentVariable {
public:
    EnvironmentVariable(const std::wstring& name, const std::wstring& value) : m_name(name)
    {
        const DWORD n = GetEnvironmentVariableW(name.c_str(), nullptr, 0);
        m_had = n > 0;
        if (m_had) {
            m_old.resize(n);
            m_old.resize(GetEnvironmentVariableW(name.c_str(), &m_old[0], n));
        }
        SetEnvironmentVariableW(name.c_str(), value.c_str());
    }
    ~EnvironmentVariable() { SetEnvironmentVariableW(m_name.c_str(), m_had ? m_old.c_str() : nullptr); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    std::wstring m_name;
    std::wstring m_old;
    bool m_had = false;
};

// Paints what `hwnd` has pending and handles every message already queued,
// without waiting for timers to come due.
inline void Drain(HWND hwnd)
{
    for (int round = 0; round < 100; ++round) {
        UpdateWindow(hwnd);
        bool handled = false;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            handled = true;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (!handled && !GetUpdateRect(hwnd, nullptr, FALSE))
            return;
    }
}

// A window's client pixels as it prints them itself (WM_PRINTCLIENT),
// 0x00RRGGBB row after row: what covers it on the screen does not matter.
inline std::vector<uint32_t> PrintedPixels(HWND hwnd, int width, int height)
{
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    const BITMAPINFO bmi = TopDownDibInfo(width, height);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC mem = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(mem, dib);
    SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = p[i] & 0xFFFFFF;
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
    return pixels;
}

// Starts GDI+ once for the whole test program.
inline void EnsureGdiplus()
{
    static CGdiplusSession session;
}

}  // namespace lumora::test
