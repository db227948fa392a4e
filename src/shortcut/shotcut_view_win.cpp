/*
 * Runs the shortcut bar's window: it builds the icon list from ShotCutConfig.ini, lays it out with
 * a scroll offset, paints it from cached layers and turns input into controller steps that go
 * through Apply. In a staged start the pictures arrive later, so TakePictures has to return true
 * with Failure empty before Create, and OnInitialUpdate follows Create. Icons are hit-tested in
 * content coordinates, the window's y plus the scroll offset. A change to the icons drops the icon
 * layer and the next paint rebuilds it, while scrolling only recomposes the frame.
 */
#include "shortcut/shotcut_view_win.h"

#include <gdiplus.h>

#include <algorithm>

#include "framework/gdi_win.h"
#include "home/colours.h"
#include "home/config.h"
#include "home/fatal_win.h"
#include "home/icon_item_win.h"
#include "home/icon_rules.h"
#include "home/load_order.h"
#include "home/selection_menu.h"
#include "home/shared_pictures_win.h"
#include "shortcut/add_shortcut_menu_win.h"
#include "shortcut/icon_list.h"
#include "shortcut/icon_picture_win.h"

namespace lumora {

namespace {

const wchar_t DOCK_CLASS[] = L"LumoraShotCutView";

}  // namespace

// The bar lets Enter and its right press go on to the default handling,
// scrolls its list near the top and bottom edges while an icon is carried,
// and keeps the selection over a press on empty space.
CShotCutView::CShotCutView(const AppContext& context, bool staged)
    : CIconView(context, IconViewTraits{true, true, IconCarry::EdgeMode::ScrollList, true},
                std::make_unique<DockIconFile>(context.folders.program + L"ShotCutConfig.ini"), context.folders.pic)
{
    ViewIcons::List& icons = m_icons.Page(0);
    const std::vector<IconRecord> dock = ReadDockConfig(context.folders.program + L"ShotCutConfig.ini");
    std::vector<LoadJob> jobs;
    for (const LoadStep& step : DockLoadSteps(dock, context.folders)) {
        const IconRecord& icon = dock[step.index];
        if (staged) {
            icons.push_back(IconItem::CreateWithoutPictures(step.path, icon.caption, icon.exePath, icon.params,
                                                            icon.readOnly ? 1 : 0));
            // Two jobs per icon, normal picture then selected one, give icon k the jobs 2k and 2k
            // + 1: icon 3 owns jobs 6 and 7. TakePictures depends on this order, so no icon may be
            // added here without both jobs.
            jobs.push_back(LoadJob{step.path, step.failure});
            jobs.push_back(LoadJob{SelectedImagePath(step.path), L""});
            continue;
        }
        std::unique_ptr<IconItem> item = IconItem::Create(step.path, icon.caption, icon.exePath, icon.params,
                                                          icon.readOnly ? 1 : 0);
        if (!item) {
            // Loading stops at the first picture that fails; the icons before it stay in the list,
            // and Failure passes this text on.
            m_strFailure = step.failure;
            break;
        }
        icons.push_back(std::move(item));
    }
    if (staged)
        m_pStartup = std::make_unique<CStartupPictures>(std::move(jobs));
}

// True means there is nothing left to wait for, either because the pictures are in place or
// because loading failed; the caller tells the two apart through Failure. False comes back only
// when `wait` is not set and the loader is still busy.
bool CShotCutView::TakePictures(bool wait)
{
    if (!m_pStartup || !m_pStartup->Failure().empty())
        return true;
    if (!wait && !m_pStartup->Poll())
        return !m_pStartup->Failure().empty();
    const ViewIcons::List& icons = GetIcons();
    for (size_t k = 0; k < icons.size(); ++k) {
        icons[k]->AdoptImage(m_pStartup->Take(2 * k));
        icons[k]->AdoptSelectedImage(m_pStartup->Take(2 * k + 1));
    }
    // On a failure the loader is kept, since Failure reads the text from it. On success it is
    // dropped, and later calls return true at once.
    if (!m_pStartup->Failure().empty())
        return true;
    m_pStartup.reset();
    return true;
}

std::wstring CShotCutView::Failure() const
{
    return m_pStartup && !m_pStartup->Failure().empty() ? m_pStartup->Failure() : m_strFailure;
}

CShotCutView::~CShotCutView()
{
    // No more pictures for icons about to go.
    m_pStartup.reset();
    // The menu and the window go before the icons their messages reach.
    m_pAddMenu.reset();
    // Done here and not left to a base class: the object is still a CShotCutView, so messages sent
    // while the window is destroyed reach these overrides.
    DestroyWindow();
}

bool CShotCutView::Create(HWND parent, const RECT& rect)
{
    const std::wstring failure = Failure();
    if (!failure.empty()) {
        FatalSinkOf(m_context).Report(failure);
        return false;
    }
    // Without CS_DBLCLKS Windows would send a second WM_LBUTTONDOWN and OnLButtonDblClk would not
    // run.
    return RegisterWindowClass(DOCK_CLASS, CS_DBLCLKS) &&
           CreateEx(0, DOCK_CLASS, L"", WS_CHILD | WS_VISIBLE, rect, parent, DOCK_VIEW_ID);
}

void CShotCutView::OnInitialUpdate()
{
    m_sizeVisible = SIZE{m_context.pictures.ShortcutBack().Width(),
                         m_context.pictures.ShortcutBack().Height() - m_context.pictures.TitleBar().Height()};
    m_nPanelWidth = m_context.pictures.ShortcutBack().Width();
    // The column height comes from the wallpaper, the visible height from the bar's own picture: a
    // wallpaper 600 high under a title bar of 30 gives columns of 570. These sizes must be set
    // before LayoutIcons, which reads them.
    m_nColumnHeight = m_context.pictures.FirstWallpaperSize().cy - m_context.pictures.TitleBar().Height();
    LayoutIcons();
    m_scroller.SetScrollY(0);

    m_pAddMenu = CreateAddShortCutMenu(m_hWnd, m_context.pictures);
}

void CShotCutView::LayoutIcons()
{
    const ViewIcons::List& icons = GetIcons();
    m_layout = LayoutDockIcons(static_cast<int>(icons.size()), m_nPanelWidth, m_nColumnHeight, m_metrics);
    const size_t n = std::min(icons.size(), m_layout.icons.size());
    for (size_t i = 0; i < n; ++i)
        PlaceItem(*icons[i], m_layout.icons[i]);
    // The scroller needs the new content height before anything scrolls to the bottom or clamps
    // against its range.
    m_scroller.SetHeights(m_layout.contentHeight, m_sizeVisible.cy);
    if (m_hWnd) {
        const RECT rc = GetClientRect();
        // The grid is built from the icon count and the sizes, so each layout replaces it; an old
        // one would describe slots for a different number of icons.
        m_controller.SetCarryGrid(
            std::make_shared<DockCarryGrid>(static_cast<int>(icons.size()), m_nPanelWidth, m_nColumnHeight, m_metrics),
            Point{rc.right, rc.bottom});
    }
}

IconItem* CShotCutView::HitTestIcon(Point pt) const
{
    const int i = m_icons.HitTest(0, pt);
    return i < 0 ? nullptr : GetIcons()[static_cast<size_t>(i)].get();
}

IconItem* CShotCutView::FirstIconBelow(int y) const
{
    std::vector<Rect> hits;
    for (const auto& icon : GetIcons())
        hits.push_back(icon->GetRect());
    // The qualifier reaches the free function; unqualified, the name would find this member.
    const int i = lumora::FirstIconBelow(hits, y);
    return i < 0 ? nullptr : GetIcons()[static_cast<size_t>(i)].get();
}

void CShotCutView::RefreshIcons()
{
    m_pIconLayer.reset();
    if (m_hWnd)
        Invalidate(false);
}

void CShotCutView::HideMenu()
{
    if (m_pAddMenu)
        m_pAddMenu->Hide();
}

void CShotCutView::CapturePointer()
{
    // ClipCursor works in screen coordinates, so the client rectangle is mapped as two points
    // before it is used.
    RECT rc = GetClientRect();
    MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
    HideMenu();
    SetCapture();
    ClipCursor(&rc);
}

void CShotCutView::NotifySelection()
{
    CAccessibleHost::Notify(EVENT_OBJECT_FOCUS, m_hWnd, IndexOf(m_controller.Selected()) + 1);
}

// ---------------------------------------------------------------- drawing

void CShotCutView::EnsureLayers(HDC hdc)
{
    // Each layer is made when it is missing and then kept, so resetting its pointer is how it is
    // marked stale. The background and the frame cover the visible area; the icon layer covers the
    // whole content height, which lets the bar scroll without drawing icons again.
    const int w = m_sizeVisible.cx, h = m_sizeVisible.cy;
    if (!m_pBackground) {
        m_pBackground = std::make_unique<CPicture>();
        if (m_pBackground->Create(w, h, RGB(0, 0, 0))) {
            const CMemoryDC mem(m_pBackground->Bitmap(), hdc);
            m_context.pictures.ShortcutBack().Draw(mem, 0, 0);
        }
    }
    if (!m_pFrame) {
        m_pFrame = std::make_unique<CPicture>();
        (void)m_pFrame->Create(w, h, RGB(0, 0, 0));
    }
    if (!m_pIconLayer) {
        m_pIconLayer = std::make_unique<CPicture>();
        // Filled with the key colour, so that ComposeFrame lets the background through wherever no
        // icon or caption is drawn.
        if (m_pIconLayer->Create(m_nPanelWidth, m_layout.contentHeight, KEY_COLOUR)) {
            if (!m_pPainter)
                m_pPainter = std::make_unique<CIconPainter>();
            const CMemoryDC mem(m_pIconLayer->Bitmap(), hdc);
            SetBkMode(mem, TRANSPARENT);
            {
                Gdiplus::Graphics graphics(mem);
                graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
                // The selected icon goes on top of its neighbours.
                const IconItem* selected = nullptr;
                for (const auto& icon : GetIcons()) {
                    if (icon->IsSelected())
                        selected = icon.get();
                    else
                        m_pPainter->PaintIcon(*icon, mem, graphics);
                }
                if (selected)
                    m_pPainter->PaintSelectedIcon(*selected, mem, graphics);
            }
        }
    }
}

// The background, then the icon layer from the scroll offset, each without
// its KEY_COLOUR pixels: where both are the key, the window keeps what it showed.
void CShotCutView::ComposeFrame()
{
    if (!m_pFrame || m_pFrame->IsNull() || !m_pBackground || m_pBackground->IsNull())
        return;
    const PixelSpan frame = m_pFrame->Span();
    MergeKeyed(frame, {0, 0}, m_pBackground->Span(), frame.Bounds(), KEY_PIXEL);
    if (m_pIconLayer && !m_pIconLayer->IsNull()) {
        const int scrollY = m_scroller.ScrollY();
        // The source rectangle moves down by the offset while the target stays at the top: with an
        // offset of 120 and a frame 480 high, layer rows 120 to 599 land on frame rows 0 to 479.
        MergeKeyed(frame, {0, 0}, m_pIconLayer->Span(), frame.Bounds().Offset(0, scrollY), KEY_PIXEL);
    }
}

void CShotCutView::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    OnPrintClient(hdc);
    EndPaint(m_hWnd, &ps);
}

void CShotCutView::OnPrintClient(HDC hdc)
{
    if (m_sizeVisible.cx > 0 && m_sizeVisible.cy > 0) {
        // The lifted icon is blended into the frame after composition, not into the icon layer, so
        // moving it leaves the cached layers intact. The window then gets one finished copy,
        // without showing the stages between.
        EnsureLayers(hdc);
        ComposeFrame();
        PaintLifted();
        if (m_pFrame && !m_pFrame->IsNull()) {
            const CMemoryDC mem(m_pFrame->Bitmap(), hdc);
            BitBlt(hdc, 0, 0, m_pFrame->Width(), m_pFrame->Height(), mem, 0, 0, SRCCOPY);
        }
    }
}

// ---------------------------------------------------------------- input

void CShotCutView::OnLButtonDown(UINT, POINT pt)
{
    // The keys go to the bar however the drawer was opened (a hand-dragged
    // drawer never runs the slide that hands the focus over).
    HWND focus = GetFocus();
    if (focus != m_hWnd && !IsChild(m_hWnd, focus))
        SetFocus(m_hWnd);
    const int scrollY = m_scroller.ScrollY();
    // The controller gets the point twice, in content coordinates and in window coordinates: with
    // an offset of 200, a press at y 50 is passed as 250 and as 50.
    const IconViewStep step = m_controller.Press(0, {pt.x, pt.y + scrollY}, true, {pt.x, pt.y}, scrollY,
                                                 Ticks().Milliseconds());
    Apply(step);
    // Only a press on empty space starts a scroll drag; one that has just cancelled a carry starts
    // nothing more.
    if (!step.cancelledCarry && !step.onIcon) {
        m_scroller.Press({pt.x, pt.y});
        CapturePointer();
    }
    Default();
}

void CShotCutView::OnMouseMove(UINT, POINT pt)
{
    const IconViewStep step = m_controller.Move({pt.x, pt.y}, m_scroller.ScrollY(), Ticks().Milliseconds());
    Apply(step);
    // The cached layers are reused: a step costs a composition and a copy.
    if (!step.carry.consumed && m_scroller.Move({pt.x, pt.y}))
        Invalidate(false);
    Default();
}

void CShotCutView::OnLButtonUp(UINT, POINT pt)
{
    const int scrollY = m_scroller.ScrollY();
    // The release is offered in a fixed order: to a carry, then to a scroll drag, and only when
    // neither claims it does it count as a tap.
    const IconViewStep carried = m_controller.ReleaseCarry({pt.x, pt.y}, scrollY, Ticks().Milliseconds());
    Apply(carried);
    if (carried.carry.consumed) {
        // A lift neither launches nor scrolls, wherever it is put down.
    } else if (m_scroller.Release()) {
        // ReleaseCapture sends WM_CAPTURECHANGED at once, which leads into EndLostDrag; the
        // scroller has already been released by then.
        ReleaseCapture();
        ClipCursor(nullptr);
    } else {
        Apply(m_controller.Tap(0, {pt.x, pt.y + scrollY}));
    }
    Default();
}

void CShotCutView::OnLButtonDblClk(UINT, POINT pt)
{
    Apply(m_controller.DoubleTap(0, {pt.x, pt.y + m_scroller.ScrollY()}));
    Default();
}

void CShotCutView::EndLostDrag()
{
    Apply(m_controller.Cancel());
    // As a release would: the offset stays where the drag left it.
    if (m_scroller.Release())
        ClipCursor(nullptr);
}

void CShotCutView::OnCaptureChanged(HWND newCapture)
{
    // The bar taking the capture itself is no loss, so a drag goes on.
    if (newCapture != m_hWnd)
        EndLostDrag();
    Default();
}

void CShotCutView::OnCancelMode()
{
    EndLostDrag();
    Default();
}

void CShotCutView::OnRButtonDown(UINT, POINT pt)
{
    // The bar has no title bar, no search picture and no capacity limit:
    // the add menu is always offered.
    const IconViewStep step = m_controller.RightPress(0, {pt.x, pt.y + m_scroller.ScrollY()}, RightPressState{});
    Apply(step);
    if (step.menu != IconViewStep::Menu::None && m_pAddMenu)
        m_pAddMenu->PopUp(step.menu == IconViewStep::Menu::Delete ? MENU_DELETE : MENU_ADD, step.menuReadOnly ? 1 : 0,
                          {pt.x, pt.y}, m_context.pictures.ShortcutBack().Width(), m_nColumnHeight);
    if (step.passOn)
        Default();
}

bool CShotCutView::PreTranslateMessage(MSG& msg)
{
    // Keys are taken only when the bar itself has the focus. A true result stops the message from
    // being dispatched; the rest stay available to the drawer.
    return msg.message == WM_KEYDOWN && msg.hwnd == m_hWnd && OnIconKey(msg.wParam);
}

void CShotCutView::MoveSelection(int direction)
{
    const IconItem* selected = GetSelected();
    // With nothing selected, an arrow in any direction selects the first icon found from the
    // scroll offset down, and the list does not scroll.
    if (!selected) {
        if (const IconItem* first = FirstIconBelow(m_scroller.ScrollY()))
            Apply(m_controller.Select(first->Serial()));
        return;
    }
    const ViewIcons::List& icons = GetIcons();
    const int target = DockMoveTarget(static_cast<int>(icons.size()), IndexOf(selected->Serial()), direction);
    // A negative target means there is no icon to move to: selection and offset stay as they are.
    if (target < 0)
        return;
    const IconItem& next = *icons[static_cast<size_t>(target)];
    Apply(m_controller.Select(next.Serial()));
    m_scroller.SetScrollY(DockScrollForSelection(m_scroller, m_layout.rowGap, next.GetRect(), direction));
}

// ---------------------------------------------------------------- add and delete

LRESULT CShotCutView::OnAddShortcut(WPARAM, LPARAM lParam)
{
    if (!AddIcon(Edits(), 0, reinterpret_cast<const wchar_t*>(lParam)))
        return 0;
    // The layout comes before the scroll because it sets the content height; otherwise the bottom
    // would be that of the list without the new icon.
    LayoutIcons();
    m_pIconLayer.reset();
    m_scroller.ScrollToBottom();
    Invalidate(true);
    return 0;
}

LRESULT CShotCutView::OnDeleteShortcut(WPARAM, LPARAM)
{
    if (DeleteIcon(Edits()) == NO_ICON)
        return 0;
    m_pIconLayer.reset();
    // As after an add, the new height has to be known first; scrolling to the bottom then fits the
    // offset to the changed list.
    LayoutIcons();
    m_scroller.ScrollToBottom();
    Invalidate(false);
    return 0;
}

}  // namespace lumora
