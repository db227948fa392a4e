#include "desktop/lumora_view_win.h"

#include <algorithm>

#include "desktop/desktop_access.h"
#include "home/config.h"
#include "home/fatal_win.h"
#include "home/icon_rules.h"
#include "home/load_order.h"
#include "home/page_layout.h"
#include "home/shared_pictures_win.h"
#include "shortcut/add_shortcut_menu_win.h"
#include "status/title_bar.h"

namespace lumora {

namespace {

const wchar_t VIEW_CLASS[] = L"LumoraView";
constexpr UINT_PTR VIEW_ID = 0xE900;  // the first pane of a frame
// Builds the pages beside the shown one while nothing else is to do, so that
// the first drag onto them does not wait for their pictures.
constexpr UINT TIMER_PREBUILD = 16;
constexpr UINT PREBUILD_DELAY_MS = 50;
// Start-up after the first paint: a timer, so input and paints go first.
constexpr UINT STARTUP_STEP_MS = USER_TIMER_MINIMUM;

// While it lives, windows are made after the frame showed. A hidden dialog made
// then would take the keyboard focus (and with it the activation) from the
// frame: Alt+F4 would close it instead.
class KeepFocus {
public:
    KeepFocus() : m_active(GetActiveWindow()), m_focus(GetFocus()) {}
    ~KeepFocus()
    {
        if (m_active && GetActiveWindow() != m_active)
            SetActiveWindow(m_active);
        if (m_focus && GetFocus() != m_focus)
            ::SetFocus(m_focus);
    }
    KeepFocus(const KeepFocus&) = delete;
    KeepFocus& operator=(const KeepFocus&) = delete;

private:
    HWND m_active;
    HWND m_focus;
};

}  // namespace

// The desktop takes Enter and its right press, and turns its pages near the
// left and right edges while an icon is carried.
CLumoraView::CLumoraView(const AppContext& context)
    : CIconView(context, IconViewTraits{false, false, IconCarry::EdgeMode::TurnPages},
                std::make_unique<DesktopIconFile>(context.folders.program + L"IconConfig.ini"),
                context.folders.desktopPic),
      m_popup(context.ec),
      m_titleBar(Clock(), context.mute)
{
    const Folders& folders = context.folders;
    const DesktopConfig config = ReadDesktopConfig(folders.program + L"IconConfig.ini");
    const std::wstring configFailure = DesktopConfigFailure(config);
    if (!configFailure.empty()) {
        // Reported when the window would be made: nothing is loaded.
        (void)m_plan.Fail(configFailure);
        return;
    }
    m_nStartPage = config.startPage;
    m_nPageCount = config.pageCount;
    m_nHomePage = config.pageCount / 2;
    m_bHelpersAfterPaint = !HelpersBesideFirstPaint(UsableCoreCount(SystemLogicalProcessorQuery()));
    // Opening the mixer the first time is slow: the mute state is read while
    // the pictures load (on one core once the home page has painted),
    // and shown from the first paint if it is known.
    if (!m_bHelpersAfterPaint)
        m_titleBar.StartMuteRead();

    m_icons.All() = CreateDesktopIcons(config, folders);
    m_pPictures = std::make_unique<CDesktopPictures>(config, folders, m_icons.All(), context.pictures,
                                                     m_bHelpersAfterPaint);
    // Reported when the window would be made, as the configuration's.
    if (!m_pPictures->Failure().empty())
        (void)m_plan.Fail(m_pPictures->Failure());

    const SearchConfig search = ReadSearchConfig(folders.resolution + L"search.ini");
    m_search.Place(search);
}

void CLumoraView::TakeFirstPictures()
{
    if (m_bFirstPicturesTaken || m_plan.HasFailed())
        return;
    m_bFirstPicturesTaken = true;
    // Every window sizes itself from these before anything shows. The
    // drawer's come before it is made, the add/delete menus' with the rest,
    // before the steps that make the menus.
    m_pPictures->TakeFirst();
    if (CheckPictures())
        return;
    const SharedPictures& pictures = m_context.pictures;
    m_nPageWidth = pictures.FirstWallpaperSize().cx;

    // Measured during start-up, with the codecs its pictures are decoded with.
    const TitleBarEnv env{m_context.ec, Power(), [this] { return GetAncestor(m_hWnd, GA_ROOT); },
                          &m_pPictures->Codecs()};
    m_titleBar.Create(Rect{0, 0, pictures.TitleBar().Width(), pictures.TitleBar().Height()},
                      m_context.folders.resolution, m_nPageWidth, env);
    m_paging = PageScroller(m_nPageWidth, m_nPageCount);
}

CLumoraView::~CLumoraView()
{
    // No more pictures for icons about to go.
    m_pPictures.reset();
    // The window goes before what its messages would reach.
    DestroyWindow();
    m_pAddMenu.reset();
    m_pPainter.reset();
    m_icons.All().clear();
}

bool CLumoraView::OnTitleBarPress(POINT pt)
{
    const TitlePress press = m_titleBar.Press(Point{pt.x, pt.y}, m_context.folders.program + L"IconConfig.ini",
                                              m_nScrollPos, m_nPageWidth);
    switch (press.action) {
    case TitlePressAction::Exit:
        return true;
    case TitlePressAction::OpenVolume:
        CreatePopup();
        m_popup.Open(POPUP_MODE_VOLUME, pt);
        return false;
    case TitlePressAction::OpenBrightness:
        CreatePopup();
        m_popup.Open(POPUP_MODE_BRIGHTNESS, pt);
        return false;
    case TitlePressAction::Activate:
        InvalidateStatus();
        break;
    case TitlePressAction::Miss:
        break;
    }
    m_popup.SlideOut();
    return false;
}

void CLumoraView::ShowMuteStateAtStart(bool wait)
{
    if (m_titleBar.ShowMuteStateAtStart(wait))
        InvalidateStatus();
}

void CLumoraView::CreatePopup()
{
    // Parked hidden past the right edge, just below the title bar. Without it
    // the desktop still works; the icons simply open nothing. Its volume
    // control opens the mixer, which the start-up read must not share.
    ShowMuteStateAtStart(true);
    if (!m_popup.GetSafeHwnd())
        static_cast<void>(m_popup.Create(m_hWnd, m_nPageWidth, m_context.pictures.TitleBar().Height()));
}

void CLumoraView::CreateAddMenu()
{
    // Without it the desktop still works; a right press shows nothing.
    if (!m_pAddMenu)
        m_pAddMenu = CreateAddShortCutMenu(m_hWnd, m_context.pictures);
}

void CLumoraView::TakePagePictures(int page)
{
    if (!m_pPictures || page < 0)
        return;
    m_pPictures->TakeWallpaper(page);
    // Icons of a full page's neighbour may reach into it.
    const Rect area{page * m_nPageWidth, 0, (page + 1) * m_nPageWidth, m_context.pictures.FirstWallpaperSize().cy};
    for (IconItem* icon : m_icons.Every()) {
        if (!Intersect(IconBounds(*icon), area).IsEmpty())
            m_pPictures->TakeIcon(*icon);
    }
    CheckPictures();
}

void CLumoraView::TakeShownPictures()
{
    if (!m_pPictures || m_nPageWidth <= 0)
        return;
    const int width = m_hWnd ? static_cast<int>(GetClientRect().right) : m_nPageWidth;
    const int last = std::min((m_nScrollPos + std::max(width, 1) - 1) / m_nPageWidth, m_nPageCount - 1);
    for (int page = std::max(m_nScrollPos / m_nPageWidth, 0); page <= last; ++page)
        TakePagePictures(page);
    for (IconItem* icon : m_icons.Every()) {
        if (icon->IsSelected())
            m_pPictures->TakeIcon(*icon);
    }
    CheckPictures();
}

bool CLumoraView::CheckPictures()
{
    if (!m_pPictures || m_pPictures->Failure().empty())
        return false;
    FailStartup(m_pPictures->Failure());
    return true;
}

void CLumoraView::FailStartup(const std::wstring& message)
{
    (void)m_plan.Fail(message);
    ReportFailure();
}

void CLumoraView::ReportFailure()
{
    if (!m_plan.HasFailed() || m_bFailureReported)
        return;
    m_bFailureReported = true;
    Fatal().Report(m_plan.Failure());
}

void CLumoraView::CompleteStartup()
{
    ReportFailure();
    for (StartupAction action = m_plan.Force(); action != StartupAction::None; action = m_plan.Force())
        RunStartup(action, true);
}

void CLumoraView::RunStartup(StartupAction action, bool wait)
{
    if (action == StartupAction::None)
        return;
    const bool finished = ApplyStartup(action, wait);
    m_plan.Done(finished);
}

bool CLumoraView::ApplyStartup(StartupAction action, bool wait)
{
    switch (action) {
    case StartupAction::None:
        return true;
    case StartupAction::ReportFatal:
        ReportFailure();
        return true;
    case StartupAction::StartHelpers:
        if (m_pPictures)
            m_pPictures->StartWorker();
        m_titleBar.StartMuteRead();
        return true;
    case StartupAction::CreateSearchBox:
    case StartupAction::LoadControls:
    case StartupAction::CreateDrawer: {
        if (m_pPictures) {
            m_pPictures->TakeShared(NeededBy::Drawer);
            CheckPictures();
        }
        if (m_plan.HasFailed())
            return true;
        const KeepFocus keep;
        if (action == StartupAction::CreateSearchBox)
            m_search.Create(m_hWnd);
        else if (m_pStartupHost && action == StartupAction::LoadControls)
            m_pStartupHost->LoadControls();
        else if (m_pStartupHost)
            m_pStartupHost->CreateDrawer();
        return true;
    }
    case StartupAction::AdoptPictures: {
        if (!m_pPictures)
            return true;
        const bool complete = m_pPictures->AdoptLoaded(m_icons.Every(), wait);
        if (CheckPictures() || !complete)
            return false;
        m_pPictures.reset();
        // Wallpapers of another width than the first reach into their
        // neighbours' pages, which may have shown before they were loaded.
        for (const auto& wallpaper : m_context.pictures.Wallpapers()) {
            if (wallpaper->Width() != m_nPageWidth && m_pPainter) {
                m_pPainter.reset();
                Invalidate(false);
                break;
            }
        }
        return true;
    }
    case StartupAction::ShowMuteState: {
        const KeepFocus keep;
        // Shown by the first paint when the mixer had answered by then.
        ShowMuteStateAtStart(wait);
        return true;
    }
    case StartupAction::CreatePopup: {
        const KeepFocus keep;
        CreatePopup();
        return true;
    }
    case StartupAction::CreateAddMenu: {
        const KeepFocus keep;
        CreateAddMenu();
        return true;
    }
    case StartupAction::CreateBar: {
        if (!m_pStartupHost)
            return true;
        const KeepFocus keep;
        std::wstring failure;
        const bool more = m_pStartupHost->CreateBarStep(wait, failure);
        if (!failure.empty())
            FailStartup(failure);
        return !more;
    }
    case StartupAction::Finish:
        KillTimer(TIMER_STARTUP);
        if (m_pPainter)
            SetTimer(TIMER_PREBUILD, PREBUILD_DELAY_MS);
        return true;
    }
    return true;
}

bool CLumoraView::Create(HWND parent, const RECT& rect)
{
    TakeFirstPictures();
    // A failure found while the configuration was read and the files checked.
    if (m_plan.HasFailed()) {
        ReportFailure();
        return false;
    }
    // No border; children (the search box) are not painted over.
    return RegisterWindowClass(VIEW_CLASS, CS_DBLCLKS) &&
           CreateEx(0, VIEW_CLASS, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, VIEW_ID);
}

int CLumoraView::OnCreate(CREATESTRUCTW& cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    return 0;
}

SIZE CLumoraView::FirstWallpaperSize()
{
    TakeFirstPictures();
    return m_context.pictures.FirstWallpaperSize();
}

void CLumoraView::GetScrollRange(int& min, int& max) const
{
    min = 0;
    max = m_nPageCount * m_nPageWidth - 1;
}

void CLumoraView::SetScrollPos(int pos, bool redraw)
{
    // A scroll bar whose page is W limits its position to max - W + 1.
    m_nScrollPos = std::clamp(pos, 0, std::max((m_nPageCount - 1) * m_nPageWidth, 0));
    TakeShownPictures();
    if (redraw && m_hWnd)
        Invalidate(false);
}

void CLumoraView::OnInitialUpdate()
{
    const RECT rc = GetClientRect();
    m_nScrollPos = 0;
    LayoutAllPages(rc);
    SetScrollPos(StartScrollPos(m_nStartPage, m_nPageCount, m_nPageWidth), true);

    SetTimer(TIMER_STATUS, STATUS_PERIOD_MS);
    SetTimer(TIMER_CLOCK, CLOCK_PERIOD_MS);
    SetTimer(TIMER_STARTUP, STARTUP_STEP_MS);

    // The search box stays hidden until the pointer comes over the search
    // bar: it is made just after the first paint, before anything else.
    if (!m_plan.HasFailed())
        m_plan = StartupPlan(StartupShape{m_pStartupHost != nullptr, m_bHelpersAfterPaint});
}

PageGeometry CLumoraView::Geometry(const RECT& rc) const
{
    PageGeometry g;
    g.clientWidth = rc.right - rc.left;
    g.clientHeight = rc.bottom - rc.top;
    g.pageWidth = m_nPageWidth;
    g.homePage = m_nHomePage;
    g.handleWidth = m_context.pictures.DragOn().Width();
    g.metrics = m_metrics;
    return g;
}

void CLumoraView::LayoutPage(const RECT& rc, int page)
{
    if (m_icons.HasPage(page))
        LayoutPageItems(Geometry(rc), page, m_icons.Page(page));
}

void CLumoraView::LayoutAllPages(const RECT& rc)
{
    LayoutPages(Geometry(rc), m_icons.All());
    m_controller.SetCarryGrid(std::make_shared<DesktopCarryGrid>(Geometry(rc), m_nPageCount),
                              Point{rc.right, rc.bottom});
}

void CLumoraView::EnsurePainter()
{
    if (m_pPainter)
        return;
    DesktopScene scene;
    scene.pages = &m_icons.All();
    scene.pageWidth = m_nPageWidth;
    scene.pictures = &m_context.pictures;
    scene.clock = &Clock();
    scene.height = FirstWallpaperSize().cy;
    scene.pageCount = m_nPageCount;
    scene.homePage = m_nHomePage;
    scene.searchPicture = m_search.PictureRect();
    scene.battery = &m_titleBar.BatteryItem();
    scene.statusItems = &m_titleBar.StatusItems();
    m_pPainter = std::make_unique<CDesktopPainter>(scene);
    // A painter made again (start-up's end may drop the first) keeps
    // drawing the icon being carried.
    if (m_icons.Lifted() && m_controller.Carry())
        m_pPainter->LiftIcon(*m_icons.Lifted(), m_controller.Carry()->LiftedOrigin());
}

void CLumoraView::OnPaint()
{
    LARGE_INTEGER start, end, frequency;
    QueryPerformanceCounter(&start);
    PAINTSTRUCT ps;
    // Not waiting: a slow audio stack must not hold the home page back.
    ShowMuteStateAtStart(false);
    // Nothing new once the scroll position took them, unless the window grew.
    TakeShownPictures();
    HDC hdc = BeginPaint(m_hWnd, &ps);
    EnsurePainter();
    const RECT client = GetClientRect();
    m_pPainter->Paint(hdc, SIZE{client.right, client.bottom}, m_nScrollPos, ps.rcPaint);
    EndPaint(m_hWnd, &ps);
    QueryPerformanceCounter(&end);
    QueryPerformanceFrequency(&frequency);
    m_dLastPaintMs = static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 /
                     static_cast<double>(frequency.QuadPart);
    m_plan.FirstPaint();
    // Not while start-up runs: the neighbours' pictures may not be loaded yet.
    if (IsStartupComplete() && m_pPainter->UnbuiltNeighbour(m_nScrollPos, client.right) >= 0)
        SetTimer(TIMER_PREBUILD, PREBUILD_DELAY_MS);
}

void CLumoraView::OnPrintClient(HDC hdc)
{
    ShowMuteStateAtStart(false);
    TakeShownPictures();
    EnsurePainter();
    const RECT client = GetClientRect();
    m_pPainter->Paint(hdc, SIZE{client.right, client.bottom}, m_nScrollPos, client);
}

void CLumoraView::OnTimer(UINT_PTR id)
{
    if (id == TIMER_PAGE_SNAP) {
        OnSnapTick();
        return;
    }
    if (id == TIMER_ICON_CARRY) {
        Apply(m_controller.Tick(Ticks().Milliseconds(), GetScrollPos(), m_paging.IsIdle()));
        return;
    }
    if (id == TIMER_POPUP_SLIDE) {
        m_popup.OnSlideTimer();
        Default();
        return;
    }
    if (id == TIMER_STARTUP) {
        RunStartup(m_plan.Tick(), false);
        return;
    }
    if (id == TIMER_PREBUILD) {
        KillTimer(TIMER_PREBUILD);
        const RECT client = GetClientRect();
        if (!m_pPainter)
            return;
        TakePagePictures(m_pPainter->UnbuiltNeighbour(m_nScrollPos, client.right));
        if (m_pPainter->BuildNeighbour(m_nScrollPos, client.right))
            SetTimer(TIMER_PREBUILD, PREBUILD_DELAY_MS);
        return;
    }
    if (id == TIMER_STATUS) {
        if (m_titleBar.PollStatus(Power(), m_context.ec))
            InvalidateStatus();
    } else if (id == TIMER_CLOCK) {
        // The start-up read of the mute state is over before the mixer is used here.
        if (m_titleBar.PollClock())
            InvalidateStatus();
    }
    Default();
}

void CLumoraView::RefreshIcons()
{
    TakeShownPictures();
    // Before the first paint there is nothing drawn to mend.
    if (!m_pPainter)
        return;
    // Only the parts of the window that changed are painted again.
    for (const Rect& area : m_pPainter->FindIconChanges())
        InvalidateContent(area);
}

void CLumoraView::InvalidateContent(const Rect& area)
{
    const RECT rc{area.left - m_nScrollPos, area.top, area.right - m_nScrollPos, area.bottom};
    InvalidateRect(m_hWnd, &rc, FALSE);
}

Rect CLumoraView::IconBounds(const IconItem& icon)
{
    // Selected or not, whichever it was drawn as.
    return SelectedIconBounds(icon.GetRect(), icon.GetImageRect(), icon.GetCaptionRect(),
                              CaptionLineCount(icon.GetCaption()));
}

void CLumoraView::InvalidatePageIcons(int page)
{
    if (!m_pPainter)
        return;
    // The page, and its icons where they reach past it.
    Rect area{page * m_nPageWidth, 0, (page + 1) * m_nPageWidth, FirstWallpaperSize().cy};
    if (const ViewIcons::List* icons = m_icons.Find(page)) {
        for (const auto& icon : *icons)
            area = Union(area, IconBounds(*icon));
    }
    m_pPainter->InvalidateIconArea(area);
    InvalidateContent(area);
}

void CLumoraView::InvalidateStatus()
{
    if (m_pPainter)
        m_pPainter->InvalidateStatus();
    Invalidate(false);
    for (const long id : DesktopStateChildIds(AccessibleTree()))
        CAccessibleHost::Notify(EVENT_OBJECT_STATECHANGE, m_hWnd, id);
}

void CLumoraView::SetBatteryItem(std::function<const CPicture*()> picture, const Rect& rect)
{
    m_titleBar.SetBatteryItem(StatusItem{std::move(picture), rect});
    if (m_pPainter)
        m_pPainter->InvalidateStatus();
}

void CLumoraView::AddStatusItem(std::function<const CPicture*()> picture, const Rect& rect)
{
    m_titleBar.AddStatusItem(StatusItem{std::move(picture), rect});
    if (m_pPainter)
        m_pPainter->InvalidateStatus();
}

size_t CLumoraView::PaintMemoryBytes() const
{
    return m_pPainter ? m_pPainter->MemoryBytes() : 0;
}

}  // namespace lumora
