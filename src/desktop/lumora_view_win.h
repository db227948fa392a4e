#pragma once
// CLumoraView: the desktop. N wallpaper pages side by side, each W pixels
// wide, scrolled horizontally so that one shows at a time; icon grids on every
// page, the search bar on the home page, the title bar over whichever page shows.
//
// The constructor reads "IconConfig.ini" and "search.ini" and starts loading
// the pictures (CDesktopPictures), which also fills the context's set of
// shared pictures unless it is filled already. Create takes what the windows
// size themselves from; a page's own pictures are taken before it shows or is
// built. What the first paint does not need comes after it in small steps
// between messages, in the order of a StartupPlan (CompleteStartup). A broken
// installation is reported to the fatal sink with the message of its first
// broken file in load order.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/desktop_painter_win.h"
#include "desktop/desktop_pictures_win.h"
#include "desktop/paging.h"
#include "desktop/search_box_win.h"
#include "framework/accessible_win.h"
#include "framework/window_win.h"
#include "home/app_context.h"
#include "home/clock_win.h"
#include "home/fatal_win.h"
#include "home/icon_carry.h"
#include "home/icon_item_win.h"
#include "home/icon_view_controller.h"
#include "home/page_layout.h"
#include "home/shared_pictures_win.h"
#include "home/startup_plan.h"
#include "shortcut/icon_view_win.h"
#include "status/endpoint_volume_win.h"
#include "status/power_win.h"
#include "status/title_bar_win.h"
#include "status/volscreen_popup_win.h"

namespace lumora {

class CAddShortCutMenu;

// The frame's part of the view's start-up, done when the plan says.
class IStartupHost {
public:
    virtual ~IStartupHost() = default;
    // The common controls, before the first dialog.
    virtual void LoadControls() = 0;
    // The drawer, closed.
    virtual void CreateDrawer() = 0;
    // One step towards the drawer's bar; false once it is made or has
    // failed, with the message in `failure`. `wait`: all steps at once.
    virtual bool CreateBarStep(bool wait, std::wstring& failure) = 0;
};

class CLumoraView : public CIconView {
public:
    // The pictures decode from here on, while the frame makes its own window.
    explicit CLumoraView(const AppContext& context);
    ~CLumoraView() override;

    // The view as the frame's child window filling `rect` (client coordinates).
    [[nodiscard]] bool Create(HWND parent, const RECT& rect);
    // Scroll range and start page, layout, timers; the search box follows
    // the first paint.
    void OnInitialUpdate();
    // What start-up left for after the first paint, done now: the search
    // box, the host's controls and drawer, every picture loaded and checked,
    // the speakers' mute state shown, the pop-up, the add/delete menu, then
    // the host's bar. Does nothing once start-up has failed, nor inside a
    // step that is still running (a message box's loop).
    void CompleteStartup();
    bool IsStartupComplete() const { return m_plan.IsComplete(); }
    bool HasStartupFailed() const { return m_plan.HasFailed(); }
    // The frame, which makes the drawer and its bar in the view's start-up;
    // before OnInitialUpdate.
    void SetStartupHost(IStartupHost* host) { m_pStartupHost = host; }
    // The start-up timer's tick, as the timer gives it.
    static constexpr UINT TIMER_STARTUP = 17;
    // Width and height of the first wallpaper: the size of the frame. Takes
    // what the windows size themselves from, if Create has not.
    SIZE FirstWallpaperSize();

    // The horizontal scroll position P: a plain offset that runs from 0 to
    // (N - 1) * W. Setting it limits it to that range.
    int GetScrollPos() const { return m_nScrollPos; }
    void SetScrollPos(int pos, bool redraw = true);
    // The range a scroll bar would report: 0 and N * W - 1.
    void GetScrollRange(int& min, int& max) const;
    int GetPageCount() const { return m_nPageCount; }
    int GetPageWidth() const { return m_nPageWidth; }
    int GetHomePage() const { return m_nHomePage; }

    // Icon rectangles of one page, or of every page with icons, for a client
    // rectangle `rc`. Pages without a list are left alone.
    void LayoutPage(const RECT& rc, int page);
    void LayoutAllPages(const RECT& rc);

    // The icons' look may have changed (selection, add, delete): repaint.
    // Only what changed is drawn again.
    void RefreshIcons() override;
    // Force a redraw of what an icon, or every icon of a page, covers.
    void InvalidatePageIcons(int page);
    // The title bar's live items changed in a way their pictures do not show.
    void InvalidateStatus();

    // Hooks for the title bar's live items: the battery gauge (drawn first,
    // its bottom edge ends the clock) and the status icons, in drawing order.
    void SetBatteryItem(std::function<const CPicture*()> picture, const Rect& rect);
    void AddStatusItem(std::function<const CPicture*()> picture, const Rect& rect);

    // A left press in the title bar (client coordinates), in the title bar's
    // press order. True when it was the exit icon: the main window has been
    // closed, so the caller must do nothing more.
    bool OnTitleBarPress(POINT pt);
    const TitleBarIcons& GetTitleIcons() const { return m_titleBar.Icons(); }
    const CBatteryGauge& GetBattery() const { return *m_titleBar.Battery(); }

    IconPages& GetPages() { return m_icons.All(); }

    // Input (lumora_view_input_win.cpp). The first icon of the page shown
    // whose hit rectangle holds the content point, or nullptr.
    IconItem* HitTestIcon(Point content) const;
    int ShownPage() const { return m_nScrollPos / m_nPageWidth; }
    // 0 left, 1 right, 2 up, 3 down: through the columns, and on to the next page.
    void MoveSelection(int direction) override;
    // Enter and the arrow keys.
    bool PreTranslateMessage(MSG& msg) override;
    bool IsPageIdle() const { return m_paging.IsIdle(); }
    bool IsPageDragging() const { return m_paging.IsDragging(); }
    // Bytes the painter keeps (pages, layers, frame) and the time the last
    // paint took from BeginPaint to EndPaint, for the benchmarks.
    size_t PaintMemoryBytes() const;
    double LastPaintMilliseconds() const { return m_dLastPaintMs; }

    // The volume and brightness pop-up, made after the first paint. A press on the
    // volume or screen icon opens it (Open), any other left press on the
    // desktop but on an icon slides it out (SlideOut); TIMER_POPUP_SLIDE moves it.
    CVolAndScreenProgressDlg& Popup() { return m_popup; }

    // Moving icons by touch (lumora_view_carry_win.cpp): a held press lifts
    // an icon, the drop puts it in its new place and saves. Adding and
    // deleting icons (lumora_view_shortcut_win.cpp): the right press shows
    // the add/delete menu, which sends WM_ADD_SHORTCUT and WM_DELETE_SHORTCUT
    // back here.

protected:
    int OnCreate(CREATESTRUCTW& cs) override;
    void OnPaint() override;
    // The whole client area, from what the painter has composed.
    void OnPrintClient(HDC hdc) override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnTimer(UINT_PTR id) override;
    // Swallowed: not passed on.
    void OnRButtonUp(UINT, POINT) override {}
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;
    void OnLButtonDblClk(UINT flags, POINT pt) override;
    void OnCaptureChanged(HWND newCapture) override;
    void OnCancelMode() override;
    void OnRButtonDown(UINT flags, POINT pt) override;
    LRESULT OnAddShortcut(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDeleteShortcut(WPARAM wParam, LPARAM lParam) override;

private:
    PageGeometry Geometry(const RECT& rc) const;
    static Rect IconBounds(const IconItem& icon);
    // Repaints the part of the window that shows `area` (content coordinates).
    void InvalidateContent(const Rect& area);
    void EnsurePainter();
    IPower& Power() { return m_context.power ? *m_context.power : m_systemPower; }
    IClock& Clock() { return m_context.clock ? *m_context.clock : m_systemClock; }
    void CreatePopup();
    void CreateAddMenu();
    // The mute state read at start-up, once it is known; `wait`: until it is.
    void ShowMuteStateAtStart(bool wait);
    IFatalSink& Fatal() const { return FatalSinkOf(m_context); }

    // Carries out the plan's action; false when it is to be given again.
    // `wait`: load what is not loaded yet rather than come back later.
    bool ApplyStartup(StartupAction action, bool wait);
    // Carries out `action` and tells the plan it is over.
    void RunStartup(StartupAction action, bool wait);
    // A failure found anywhere in start-up goes to the plan, and its first to the sink.
    void FailStartup(const std::wstring& message);
    // The plan's failure to the sink, once.
    void ReportFailure();
    // The loader's failure, if it has one, to the plan; true when there was one.
    bool CheckPictures();
    // The first wallpaper and the shared pictures the first paint needs, then
    // what depends on their sizes; once.
    void TakeFirstPictures();
    // The pictures a page shows (its wallpaper and every icon reaching into it).
    void TakePagePictures(int page);
    // The pictures of the pages the window shows, and the selected pictures
    // of the icons selected now: the painter only paints what it is given.
    void TakeShownPictures();

    // Input helpers.
    void ApplyPaging(const PagingStep& step);
    void OnSnapTick();
    // Where a press meets the add/delete menu.
    void HideAddMenu();

    // Carry helpers.
    void ApplyCarry(const CarryStep& step) override;
    void LiftIcon(const IconSlot& from);
    void EndCarry(const CarryStep& step);
    void InvalidateClient(const Rect& area);

    // Screen readers (lumora_view_access_win.cpp).
    AccNode AccessibleTree() override;
    void DoAccessibleAction(int action, int item) override;
    // Focus to the selected icon, or to the page when a turn showed another.
    void NotifySelection() override;
    void NotifyPageShown();

    CSystemPower m_systemPower;
    // Keeps the slide's own state: m_rcPopup, m_ptPopupTarget, m_bPopupIn, m_nPopupStep.
    CVolAndScreenProgressDlg m_popup;

    CTitleBar m_titleBar;
    // The icon, caption and cell sizes every page is laid out with.
    IconMetrics m_metrics;
    int m_nPageWidth = 0;
    int m_nHomePage = 0;
    int m_nStartPage = 0;
    CSearchBox m_search;
    // Drag and snap state: m_bPageDrag, m_ptLastDrag, m_ptPress, m_bPageIdle, m_bSnapForward.
    PageScroller m_paging;

    int m_nPageCount = 0;  // N
    int m_nScrollPos = 0;
    std::unique_ptr<CDesktopPainter> m_pPainter;
    double m_dLastPaintMs = 0;
    std::unique_ptr<CAddShortCutMenu> m_pAddMenu;

    // Null once every picture is in place.
    std::unique_ptr<CDesktopPictures> m_pPictures;
    bool m_bFirstPicturesTaken = false;
    // On one core the picture worker and the mixer's read wait for the first paint.
    bool m_bHelpersAfterPaint = false;
    StartupPlan m_plan;
    IStartupHost* m_pStartupHost = nullptr;
    bool m_bFailureReported = false;
    int m_nAnnouncedPage = -1;
};

}  // namespace lumora
