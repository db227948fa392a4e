#pragma once
// CShotCutView: the shortcut bar inside the drawer. A vertical panel of
// program icons, six to a row, from "ShotCutConfig.ini" with pictures from the
// "pic" folder; it scrolls when the rows do not fit, launches on a tap, opens
// its own add/delete menu on a right press and walks the icons with the arrow keys.
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/geometry.h"
#include "framework/picture_win.h"
#include "home/app_context.h"
#include "home/icon_carry.h"
#include "home/startup_pictures_win.h"
#include "shortcut/dock_layout.h"
#include "shortcut/icon_view_win.h"

namespace lumora {

class CAddShortCutMenu;
class CIconPainter;

constexpr UINT DOCK_VIEW_ID = 123;

class CShotCutView : public CIconView {
public:
    // Reads "ShotCutConfig.ini" and loads every icon; a picture that cannot
    // be loaded is the failure. `staged`: the pictures are decoded on a
    // worker thread and put in place by TakePictures.
    explicit CShotCutView(const AppContext& context, bool staged = false);
    ~CShotCutView() override;

    // A visible child of `parent` with id DOCK_VIEW_ID filling `rect`. A
    // failure found so far goes to the fatal sink, and no window is made.
    [[nodiscard]] bool Create(HWND parent, const RECT& rect);
    // Sizes from the shared pictures, layout, and the add/delete menu.
    void OnInitialUpdate();
    // Puts the staged pictures in place once all of them are loaded, or now
    // with `wait`; true when they are in place or one has failed.
    bool TakePictures(bool wait);
    // The first picture that could not be loaded, as start-up reports it; empty when none.
    std::wstring Failure() const;

    void LayoutIcons();
    // `pt` in layer coordinates (client y + the scroll offset).
    IconItem* HitTestIcon(Point pt) const;
    IconItem* FirstIconBelow(int y) const;
    // The icon layer is drawn again at the next paint.
    void RefreshIcons() override;
    void HideMenu();
    void MoveSelection(int direction) override;

    bool PreTranslateMessage(MSG& msg) override;

    const ViewIcons::List& GetIcons() const { return m_icons.All().at(0); }
    int GetScrollY() const { return m_scroller.ScrollY(); }
    int GetContentHeight() const { return m_layout.contentHeight; }
    SIZE GetVisibleSize() const { return m_sizeVisible; }
    CAddShortCutMenu* GetMenu() const { return m_pAddMenu.get(); }

protected:
    void OnPaint() override;
    void OnPrintClient(HDC hdc) override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnLButtonDblClk(UINT flags, POINT pt) override;
    void OnCaptureChanged(HWND newCapture) override;
    void OnCancelMode() override;
    void OnRButtonDown(UINT flags, POINT pt) override;
    void OnTimer(UINT_PTR id) override;

    LRESULT OnAddShortcut(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDeleteShortcut(WPARAM wParam, LPARAM lParam) override;

private:
    int IndexOf(uint64_t serial) const { return m_icons.SlotOf(serial).index; }
    void NotifySelection() override;
    // A drag of the list or of an icon: the menu goes, the pointer stays
    // with the bar and the cursor inside it.
    void CapturePointer();
    // Ends a drag scroll whose release will not come.
    void EndLostDrag();
    // The layered drawing: background, icon layer and the frame shown last.
    void EnsureLayers(HDC hdc);
    void ComposeFrame();

    // Moving icons by touch (shotcut_view_carry_win.cpp), as on the desktop.
    void ApplyCarry(const CarryStep& step) override;
    void EndCarry(const CarryStep& step);
    // The lifted icon over the composed frame.
    void PaintLifted();
    // Screen readers (shortcut_access_win.cpp).
    AccNode AccessibleTree() override;
    void DoAccessibleAction(int action, int item) override;

    // Null once the pictures are in place: icon k's normal and selected
    // pictures are jobs 2k and 2k + 1.
    std::unique_ptr<CStartupPictures> m_pStartup;
    std::wstring m_strFailure;
    IconMetrics m_metrics;
    int m_nPanelWidth = 0;
    int m_nColumnHeight = 0;  // screen height - title-bar height
    DockLayout m_layout;
    DockScroller m_scroller;
    SIZE m_sizeVisible{};

    std::unique_ptr<CPicture> m_pIconLayer;
    std::unique_ptr<CPicture> m_pBackground;
    // What the window shows: kept between paints, since pixels of the key
    // colour leave the screen as it was.
    std::unique_ptr<CPicture> m_pFrame;
    std::unique_ptr<CIconPainter> m_pPainter;

    std::unique_ptr<CAddShortCutMenu> m_pAddMenu;
    CPicture m_lifted;  // the carried icon's picture
};

}  // namespace lumora
