#pragma once
// What the desktop and the bar share as windows of icons: the lists, the
// controller that decides for both, the file their edits are saved in, the
// add/delete menu's messages and the screen readers' host. A view derives
// from it and keeps its own geometry, scrolling and paint; where the two
// differ, IconViewTraits says so.
#include <windows.h>

#include <memory>

#include "framework/accessible_win.h"
#include "framework/window_win.h"
#include "home/app_context.h"
#include "home/clock_win.h"
#include "home/icon_view_controller.h"
#include "shortcut/icon_edits_win.h"

namespace lumora {

class CIconView : public CWnd, protected IAccessibleSource {
public:
    IconItem* GetSelected() const { return m_icons.Get(m_controller.Selected()); }
    IconItem* GetMenuTarget() const { return m_icons.Get(m_controller.MenuTarget()); }
    bool IsCarrying() const { return m_controller.IsCarrying(); }
    // The icon being carried, out of its list while it is, or nullptr.
    IconItem* GetLifted() const { return m_icons.Lifted(); }

protected:
    // `file` records the icons, whose pictures are made in `pictureFolder`.
    CIconView(const AppContext& context, IconViewTraits traits, std::unique_ptr<IIconFile> file,
              const std::wstring& pictureFolder);

    // Carries out what the controller decided: the highlight, the focus, the
    // carry's timer and then the rest of its step, the launch.
    void Apply(const IconViewStep& step);
    // A key down for the icons; true when it is taken.
    bool OnIconKey(WPARAM vk);
    IconEdits Edits();
    IMilliClock& Ticks() { return m_context.ticks ? *m_context.ticks : m_systemClock; }

    // The icons' look changed: repaint what changed.
    virtual void RefreshIcons() = 0;
    // Tell screen readers where the selection is now.
    virtual void NotifySelection() = 0;
    // The carry's step but its timer.
    virtual void ApplyCarry(const CarryStep& step) = 0;
    // An arrow key, by the view's own geometry (a SelectionDirection).
    virtual void MoveSelection(int direction) = 0;
    // The add/delete menu's two messages.
    virtual LRESULT OnAddShortcut(WPARAM wParam, LPARAM lParam) = 0;
    virtual LRESULT OnDeleteShortcut(WPARAM wParam, LPARAM lParam) = 0;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    const AppContext& m_context;
    CSystemClock m_systemClock;
    ViewIcons m_icons;
    IconViewController m_controller;

private:
    std::unique_ptr<IIconFile> m_pFile;
    const std::wstring& m_strPictureFolder;
    CAccessibleHost m_access{*this};
};

}  // namespace lumora
