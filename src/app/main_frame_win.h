#pragma once
// The one top-level window: borderless, captionless and menu-less, exactly as
// large as the first wallpaper, parented to the desktop window and pinned in
// the Z order, with the desktop view filling it.
#include <functional>
#include <memory>

#include "desktop/lumora_view_win.h"
#include "framework/window_win.h"
#include "home/app_context.h"

namespace lumora {

class CShortCutDlg;

class CMainFrame : public CWnd, private IStartupHost {
public:
    // Commands the frame does not handle itself go to `onCommand` (the
    // application's command map); it answers whether it handled one.
    CMainFrame(const AppContext& context, std::function<bool(UINT)> onCommand);
    ~CMainFrame() override;

    // Creates the window, the view inside it and the drawer. False when any
    // of them could not be created.
    [[nodiscard]] bool Create();
    CLumoraView* GetView() const { return m_pView.get(); }
    // Null until start-up makes it, after the first paint.
    CShortCutDlg* GetDrawer() const { return m_dlgShortcut.get(); }

    bool PreTranslateMessage(MSG& msg) override;

    RECT m_rcScreen{};

protected:
    int OnCreate(CREATESTRUCTW& cs) override;
    void OnDestroy() override;
    void OnSize(UINT type, int cx, int cy) override;
    bool OnCommand(UINT id, UINT notifyCode, HWND control) override;
    void OnWindowPosChanging(WINDOWPOS& pos) override;
    void OnWindowPosChanged(WINDOWPOS& pos) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    // The view's start-up calls these after the first paint.
    void LoadControls() override;
    void CreateDrawer() override;
    bool CreateBarStep(bool wait, std::wstring& failure) override;

    const AppContext& m_context;
    std::function<bool(UINT)> m_onCommand;
    std::unique_ptr<CLumoraView> m_pView;
    std::unique_ptr<CShortCutDlg> m_dlgShortcut;
    HACCEL m_hAccel = nullptr;
};

}  // namespace lumora
