/*
 * Builds a complete home screen on a scratch installation, plays numbered interactions on it and
 * measures the process's memory, handles and GUI objects. The caller checks that the rig is ready,
 * runs a warm-up, takes a sample, runs many more interactions and compares a second sample with
 * the first. Input is sent to the real windows, and slide and snap timers are ticked by message,
 * so a run does not wait for the clock. Steps that open, add or move something are paired with
 * steps that undo it, so growth between samples points to a leak.
 */
#pragma once
// The whole home screen on a scratch installation, driven through real
// messages by a fixed mix of interactions: taps and double taps, drags and
// snaps, arrow keys, the drawer in and out, bar scrolling and taps, the
// pop-up in and out, the right-press menu, and adds and deletes on the
// desktop and the bar. What the process holds is sampled between them.
#include <windows.h>

#include <psapi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/main_frame_win.h"
#include "desktop/lumora_view_win.h"
#include "input_harness.h"
#include "shortcut/add_shortcut_menu_win.h"
#include "shortcut/icon_picture_win.h"
#include "shortcut/shortcut_dlg_win.h"
#include "shortcut/shotcut_view_win.h"
#include "shortcut_fixture.h"
#include "status/volscreen_popup_win.h"

namespace lumora::test {

struct ResourceSample {
    size_t committedBytes = 0;
    DWORD handles = 0;
    DWORD gdiObjects = 0;  // 0 where the system does not count them
    DWORD userObjects = 0;
};

inline BOOL CALLBACK CountWindow(HWND hwnd, LPARAM count);

// The count travels as a pointer in the LPARAM, and returning TRUE keeps the enumeration going. No
// recursion is needed, because EnumChildWindows already visits grandchildren.
inline BOOL CALLBACK CountChildWindow(HWND, LPARAM count)
{
    ++*reinterpret_cast<DWORD*>(count);
    return TRUE;
}

// Adds a top-level window and its descendants: one with two children, one of which has a child
// itself, adds 4.
inline BOOL CALLBACK CountWindow(HWND hwnd, LPARAM count)
{
    ++*reinterpret_cast<DWORD*>(count);
    EnumChildWindows(hwnd, CountChildWindow, count);
    return TRUE;
}

// Where the system keeps no count (Wine reads 0 for the process's handles and
// its GUI objects), the handles are found by asking after every handle value
// a process of this size uses, and the USER objects are the thread's windows.
inline ResourceSample SampleResources()
{
    ResourceSample s;
    PROCESS_MEMORY_COUNTERS_EX pmc{};
    pmc.cb = sizeof pmc;
    // The extended structure goes in through the older type's pointer, and cb tells the system
    // which one it is. If the call fails, committedBytes stays 0.
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc), sizeof pmc))
        s.committedBytes = pmc.PrivateUsage ? pmc.PrivateUsage : pmc.PagefileUsage;
    // A successful call that reports 0 also counts as no answer, since a running process holds
    // handles.
    if (!GetProcessHandleCount(GetCurrentProcess(), &s.handles) || s.handles == 0) {
        s.handles = 0;
        DWORD flags;
        // Handle values are multiples of 4, so this probes 4 to 0xFFFC, 16383 values in all; the
        // query fails for a value that is not an open handle.
        for (uintptr_t value = 4; value < 0x10000; value += 4)
            s.handles += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) ? 1 : 0;
    }
    s.gdiObjects = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    s.userObjects = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    // This fallback sees only windows of the calling thread, so samples must be taken on the
    // thread that made them.
    if (s.userObjects == 0)
        EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&s.userObjects));
    return s;
}

class SoakRig {
public:
    SoakRig()
    {
        m_install.desktop.pages = 3;
        m_install.desktop.logon = 1;
        // The second argument is the first caption number, so the pages hold App0 to App4, App10
        // to App16 and App20 to App28, without a repeated name.
        m_install.desktop.icons = {Icons(5, 0), Icons(7, 10), Icons(9, 20)};
        for (int i = 0; i < 20; ++i)
            m_install.dock.push_back(DockIcon{L"icon.png", L"Tool" + std::to_wstring(i), L"C:\\tools\\t.exe"});
        m_ec.tracing = false;  // a trace would grow with the run
        m_bReady = m_install.Write();
        m_context = std::make_unique<AppContext>(AppContext{m_install.GetFolders(), m_ec, m_shell, m_pictures});
        m_frame = std::make_unique<CMainFrame>(*m_context, nullptr);
        m_bReady = m_bReady && m_frame->Create();
        // The frame object exists but has no usable window here, so callers must check Ready()
        // before Interact().
        if (!m_bReady)
            return;
        m_frame->GetView()->OnInitialUpdate();
        m_frame->GetView()->CompleteStartup();
        m_frame->ShowWindow(SW_SHOW);
        UpdateWindow(m_frame->GetSafeHwnd());
    }
    ~SoakRig()
    {
        // The frame goes first, while the context it was given still exists. A WM_QUIT left in the
        // queue by its closing is then removed, or it would end a later message loop on this
        // thread.
        m_frame.reset();
        MSG msg;
        PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
    }
    SoakRig(const SoakRig&) = delete;
    SoakRig& operator=(const SoakRig&) = delete;

    bool Ready() const { return m_bReady; }
    // Lets a test prove that taps really reached icons; a run that hit nothing would hold flat
    // figures too.
    long Launches() const { return m_shell.launches; }

    // Interaction `i` of the mix; the mix repeats every 20.
    void Interact(long i)
    {
        // Steps undo each other within a cycle: 2 and 15 drag opposite ways, 3 and 16 press
        // opposite arrows, 10 to 13 add and then delete. A run of 1000 is 50 cycles, so a leak of
        // one object in any step shows at least 50 times.
        switch (i % 20) {
        case 0:
        case 17:
            TapIcon(false);
            break;
        case 1:
        case 18:
            TapIcon(true);
            break;
        case 2:
            DragPages(-400);
            break;
        case 15:
            DragPages(400);
            break;
        case 3:
            Key(VK_RIGHT);
            break;
        case 16:
            Key(VK_LEFT);
            break;
        case 4:
        case 7:
            ToggleDrawer();
            break;
        case 5:
            ScrollBar(-120);
            break;
        case 19:
            ScrollBar(120);
            break;
        case 6:
            TapBarIcon();
            break;
        case 8:
            View().Popup().Open(POPUP_MODE_VOLUME, POINT{900, 10});
            RunTimer(ViewHwnd(), TIMER_POPUP_SLIDE, 40);
            break;
        case 9:
            To(ViewHwnd()).Tap(EmptyPoint());
            RunTimer(ViewHwnd(), TIMER_POPUP_SLIDE, 40);
            break;
        case 10:
            // SendMessageW returns only when the add has been handled, so the delete in the next
            // step finds its result.
            SendMessageW(ViewHwnd(), WM_ADD_SHORTCUT, 0, reinterpret_cast<LPARAM>(NOTEPAD_EXE));
            break;
        case 11:
            DeleteLastDesktopIcon();
            break;
        case 12:
            SendMessageW(BarHwnd(), WM_ADD_SHORTCUT, 0, reinterpret_cast<LPARAM>(NOTEPAD_EXE));
            break;
        case 13:
            DeleteLastBarIcon();
            break;
        case 14:
            To(ViewHwnd()).RightPress(EmptyPoint());
            To(ViewHwnd()).Tap(EmptyPoint());
            break;
        }
        // Posted messages and pending paints are worked off here, so they do not spill into the
        // next step or a sample.
        Pump();
    }

private:
    static std::vector<FixtureIcon> Icons(int count, int first)
    {
        std::vector<FixtureIcon> icons;
        for (int i = 0; i < count; ++i)
            icons.push_back(FixtureIcon{L"icon.png", L"App" + std::to_wstring(first + i), L"C:\\apps\\a.exe", L""});
        return icons;
    }

    CLumoraView& View() { return *m_frame->GetView(); }
    HWND ViewHwnd() { return View().GetSafeHwnd(); }
    CShortCutDlg& Drawer() { return *m_frame->GetDrawer(); }
    CShotCutView& Bar() { return *Drawer().GetDock(); }
    HWND BarHwnd() { return Bar().GetSafeHwnd(); }

    static InputHarness To(HWND hwnd) { return InputHarness(hwnd); }
    static void Pump()
    {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // Ticks a window's timer by message until it has stopped moving things.
    static void RunTimer(HWND hwnd, UINT_PTR id, int ticks)
    {
        // Runs the full count without asking whether the slide has ended, so the count must cover
        // the longest slide.
        for (int k = 0; k < ticks; ++k)
            To(hwnd).Tick(id);
    }

    POINT EmptyPoint() const { return POINT{950, 450}; }

    // The middle of an icon of the page shown, or nullptr-like {-1, -1}.
    POINT IconOnPage(size_t pick)
    {
        // Pages are keyed by number, and icon rectangles count from the start of the first page.
        // With pages 1000 wide and a scroll position of 2000, page 2 is shown, and an icon centred
        // at 2100 is tapped at 100.
        const int pos = View().GetScrollPos();
        auto it = View().GetPages().find(pos / View().GetPageWidth());
        if (it == View().GetPages().end() || it->second.empty())
            return POINT{-1, -1};
        const Rect rc = it->second[pick % it->second.size()]->GetImageRect();
        return POINT{(rc.left + rc.right) / 2 - pos, (rc.top + rc.bottom) / 2};
    }

    void TapIcon(bool doubleTap)
    {
        // The counter moves on with each tap and wraps by the page's icon count, so different
        // icons get their turn.
        const POINT pt = IconOnPage(static_cast<size_t>(++m_nPick));
        if (pt.x < 0)
            return To(ViewHwnd()).Tap(EmptyPoint());
        if (doubleTap)
            To(ViewHwnd()).DoubleTap(pt);
        else
            To(ViewHwnd()).Tap(pt);
    }

    void Snap()
    {
        // The limit of 100 ticks keeps a page that never settles from hanging the run. Settling
        // matters because IconOnPage divides the scroll position to find the page.
        for (int k = 0; k < 100 && !View().IsPageIdle(); ++k)
            To(ViewHwnd()).Tick(TIMER_PAGE_SNAP);
    }

    void DragPages(int dx)
    {
        const POINT from = EmptyPoint();
        To(ViewHwnd()).Drag(from, POINT{from.x + dx, from.y}, std::abs(dx) / 8);
        Snap();
    }

    void Key(UINT vk)
    {
        To(ViewHwnd()).Key(vk);
        Snap();
    }

    void ToggleDrawer()
    {
        HWND drawer = Drawer().GetSafeHwnd();
        const int handleY = 250;
        To(drawer).Tap(POINT{10, handleY});
        RunTimer(drawer, TIMER_SLIDE, 20);
    }

    void ScrollBar(int dy)
    {
        // x = 5 lies left of the first icon column, so the press takes hold of the list and not of
        // an icon.
        const POINT from{5, 300};
        To(BarHwnd()).Drag(from, POINT{from.x, from.y + dy}, std::abs(dy) / 4);
    }

    POINT BarIconPoint(const IconItem& icon)
    {
        // Icon rectangles are in list coordinates; subtracting the scroll offset gives the point
        // in the window.
        const Rect rc = icon.GetImageRect();
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 - Bar().GetScrollY()};
    }

    void TapBarIcon()
    {
        const auto& icons = Bar().GetIcons();
        if (!icons.empty())
            To(BarHwnd()).Tap(BarIconPoint(*icons[static_cast<size_t>(++m_nPick) % icons.size()]));
    }

    void DeleteLastDesktopIcon()
    {
        const int pos = View().GetScrollPos();
        auto it = View().GetPages().find(pos / View().GetPageWidth());
        if (it == View().GetPages().end() || it->second.empty())
            return;
        const Rect rc = it->second.back()->GetImageRect();
        // The delete message names no icon, so the right press has to come first to make this one
        // the target.
        To(ViewHwnd()).RightPress(POINT{(rc.left + rc.right) / 2 - pos, (rc.top + rc.bottom) / 2});
        SendMessageW(ViewHwnd(), WM_DELETE_SHORTCUT, 0, 0);
    }

    void DeleteLastBarIcon()
    {
        const auto& icons = Bar().GetIcons();
        if (icons.empty())
            return;
        To(BarHwnd()).RightPress(BarIconPoint(*icons.back()));
        SendMessageW(BarHwnd(), WM_DELETE_SHORTCUT, 0, 0);
        // The delete is sent straight to the bar instead of through the menu's button, so the menu
        // opened by the right press is put away here.
        if (Bar().GetMenu())
            Bar().GetMenu()->Hide();
    }

    // Members are destroyed in reverse order, so the context goes before the pictures, shell and
    // installation it was built from; keep the frame and context below them.
    ShortcutInstall m_install;
    MemoryEc m_ec;
    CountingShell m_shell;
    SharedPictures m_pictures;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<CMainFrame> m_frame;
    bool m_bReady = false;
    long m_nPick = 0;
};

}  // namespace lumora::test
