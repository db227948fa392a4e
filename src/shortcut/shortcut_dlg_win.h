#pragma once
// CShortCutDlg: the sliding drawer at the right edge of the screen. It hangs
// from the bottom of the title bar, pushed off the screen but for its handle;
// a tap on the handle slides it in to uncover the shortcut bar it hosts, and
// slides it out again. The handle can be dragged sideways too.
#include <windows.h>

#include <memory>
#include <string>

#include "framework/accessible_win.h"
#include "framework/window_win.h"
#include "home/app_context.h"
#include "shortcut/drawer_slide.h"

namespace lumora {

class CShotCutView;

class CShortCutDlg : public CDialog, private IAccessibleSource {
public:
    explicit CShortCutDlg(const AppContext& context);
    ~CShortCutDlg() override;

    // The drawer window from its template, owned by the main window `frame`;
    // `desktop` is the desktop view, repainted at once while the drawer moves.
    [[nodiscard]] bool Create(HWND frame, HWND desktop);
    // The shortcut bar inside it, in steps between messages: start-up leaves
    // it for after the first paint, since the closed drawer shows only its
    // handle. True while steps are left; `wait`: take no more steps. A
    // picture that cannot be loaded ends the steps and is put in `failure`.
    bool CreateBarStep(bool wait, std::wstring& failure);
    // Where the main frame puts the closed drawer (screen coordinates).
    DrawerGeometry Geometry() const;
    void SetSlideRect(const Rect& rc);

    CShotCutView* GetDock() const { return m_pDock.get(); }
    const DrawerSlide& GetSlide() const { return m_slide; }

    bool PreTranslateMessage(MSG& msg) override;

    // Puts the drawer back directly above its frame when the frame has come up
    // over it; the frame calls it after anything that may have raised it.
    void KeepAboveFrame();

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    bool OnCommand(UINT id, UINT notifyCode, HWND control) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnTimer(UINT_PTR id) override;
    void OnCaptureChanged(HWND newCapture) override;
    void OnCancelMode() override;
    void OnWindowPosChanging(WINDOWPOS& pos) override;
    void OnWindowPosChanged(WINDOWPOS& pos) override;

private:
    void MoveToSlideRect();
    void InvalidateHandle();
    void EndLostCapture();
    // Alt+F4 and Esc: the drawer belongs to the shell and only slides shut.
    void SlideShut();
    void PinPosition(WINDOWPOS& pos) const;
    // Screen readers (shortcut_access_win.cpp): the handle, tapped as a finger taps it.
    AccNode AccessibleTree() override;
    void DoAccessibleAction(int action, int item) override;

    const AppContext& m_context;
    HWND m_hFrame = nullptr;
    HWND m_hDesktop = nullptr;
    DrawerSlide m_slide;
    HRGN m_rgnShape = nullptr;  // the window's, once it took it
    std::unique_ptr<CShotCutView> m_pDock;
    bool m_bBarMade = false;
    Rect m_rcHandle;
    // Set while KeepAboveFrame moves the drawer: the one Z-order change let through.
    bool m_bRestacking = false;
    CAccessibleHost m_access{*this};
};

}  // namespace lumora
