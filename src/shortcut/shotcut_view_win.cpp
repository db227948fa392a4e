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

CShotCutView::CShotCutView(const AppContext& context, bool staged) : m_context(context)
{
    m_strIniPath = context.folders.program + L"ShotCutConfig.ini";
    const std::vector<IconRecord> dock = ReadDockConfig(m_strIniPath);
    std::vector<LoadJob> jobs;
    for (const LoadStep& step : DockLoadSteps(dock, context.folders)) {
        const IconRecord& icon = dock[step.index];
        if (staged) {
            m_icons.push_back(IconItem::CreateWithoutPictures(step.path, icon.caption, icon.exePath, icon.params,
                                                              icon.readOnly ? 1 : 0));
            jobs.push_back(LoadJob{step.path, step.failure});
            jobs.push_back(LoadJob{SelectedImagePath(step.path), L""});
            continue;
        }
        std::unique_ptr<IconItem> item = IconItem::Create(step.path, icon.caption, icon.exePath, icon.params,
                                                          icon.readOnly ? 1 : 0);
        if (!item) {
            m_strFailure = step.failure;
            break;
        }
        m_icons.push_back(std::move(item));
    }
    if (staged)
        m_pStartup = std::make_unique<CStartupPictures>(std::move(jobs));
    // A negative count read from a hand-written file is no icons.
    m_nIconCount = static_cast<int>(m_icons.size());
}

bool CShotCutView::TakePictures(bool wait)
{
    if (!m_pStartup || !m_pStartup->Failure().empty())
        return true;
    if (!wait && !m_pStartup->Poll())
        return !m_pStartup->Failure().empty();
    for (size_t k = 0; k < m_icons.size(); ++k) {
        m_icons[k]->AdoptImage(m_pStartup->Take(2 * k));
        m_icons[k]->AdoptSelectedImage(m_pStartup->Take(2 * k + 1));
    }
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
    DestroyWindow();
    m_icons.clear();
    m_pLifted.reset();
}

bool CShotCutView::Create(HWND parent, const RECT& rect)
{
    const std::wstring failure = Failure();
    if (!failure.empty()) {
        FatalSinkOf(m_context).Report(failure);
        return false;
    }
    return RegisterWindowClass(DOCK_CLASS, CS_DBLCLKS) &&
           CreateEx(0, DOCK_CLASS, L"", WS_CHILD | WS_VISIBLE, rect, parent, DOCK_VIEW_ID);
}

void CShotCutView::OnInitialUpdate()
{
    m_sizeVisible = SIZE{m_context.pictures.ShortcutBack().Width(),
                         m_context.pictures.ShortcutBack().Height() - m_context.pictures.TitleBar().Height()};
    m_nPanelWidth = m_context.pictures.ShortcutBack().Width();
    m_nColumnHeight = m_context.pictures.FirstWallpaperSize().cy - m_context.pictures.TitleBar().Height();
    LayoutIcons();
    m_scroller.SetScrollY(0);

    m_pAddMenu = CreateAddShortCutMenu(m_hWnd, m_context.pictures);
}

void CShotCutView::LayoutIcons()
{
    m_layout = LayoutDockIcons(m_nIconCount, m_nPanelWidth, m_nColumnHeight, m_metrics);
    const size_t n = std::min(m_icons.size(), m_layout.icons.size());
    for (size_t i = 0; i < n; ++i)
        PlaceItem(*m_icons[i], m_layout.icons[i]);
    m_scroller.SetHeights(m_layout.contentHeight, m_sizeVisible.cy);
}

IconItem* CShotCutView::HitTestIcon(Point pt) const
{
    for (const auto& icon : m_icons) {
        if (icon->HitTest(pt))
            return icon.get();
    }
    return nullptr;
}

IconItem* CShotCutView::FirstIconBelow(int y) const
{
    std::vector<Rect> hits;
    for (const auto& icon : m_icons)
        hits.push_back(icon->GetRect());
    const int i = lumora::FirstIconBelow(hits, y);
    return i < 0 ? nullptr : m_icons[static_cast<size_t>(i)].get();
}

int CShotCutView::IndexOf(const IconItem* icon) const
{
    auto it = std::find_if(m_icons.begin(), m_icons.end(), [icon](const auto& item) { return item.get() == icon; });
    return icon && it != m_icons.end() ? static_cast<int>(it - m_icons.begin()) : -1;
}

std::vector<std::wstring> CShotCutView::PicturesInUse() const
{
    std::vector<std::wstring> pictures = PicturesOf(m_icons);
    const std::vector<std::wstring> named = PicturesNamedByFiles(m_context.folders);
    pictures.insert(pictures.end(), named.begin(), named.end());
    return lumora::PicturesInUse(pictures);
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

void CShotCutView::Select(IconItem* icon)
{
    if (m_pSelected && m_pSelected != icon)
        m_pSelected->SetSelected(0);
    m_pSelected = icon;
    icon->SetSelected(1);
    RefreshIcons();
    CAccessibleHost::Notify(EVENT_OBJECT_FOCUS, m_hWnd, IndexOf(icon) + 1);
}

void CShotCutView::ClearSelection()
{
    if (!m_pSelected)
        return;
    m_pSelected->SetSelected(0);
    m_pSelected = nullptr;
    RefreshIcons();
}

// ---------------------------------------------------------------- drawing

void CShotCutView::EnsureLayers(HDC hdc)
{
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
                for (const auto& icon : m_icons) {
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
    m_taps.Press();
    // A second finger while an icon is carried puts it back, and does nothing else.
    if (CancelCarry()) {
        Default();
        return;
    }
    if (IconItem* hit = HitTestIcon({pt.x, pt.y + m_scroller.ScrollY()})) {
        Select(hit);
        PressCarry(pt, hit);
    } else {
        m_scroller.Press({pt.x, pt.y});
        RECT rc = GetClientRect();
        MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        HideMenu();
        SetCapture();
        ClipCursor(&rc);
    }
    Default();
}

void CShotCutView::OnMouseMove(UINT, POINT pt)
{
    if (m_pCarry) {
        const CarryStep step = m_pCarry->Move({pt.x, pt.y}, m_scroller.ScrollY(), Ticks().Milliseconds());
        ApplyCarry(step);
        if (step.consumed) {
            Default();
            return;
        }
    }
    // The cached layers are reused: a step costs a composition and a copy.
    if (m_scroller.Move({pt.x, pt.y}))
        Invalidate(false);
    Default();
}

void CShotCutView::OnLButtonUp(UINT, POINT pt)
{
    CarryStep carried;
    if (m_pCarry) {
        carried = m_pCarry->Release({pt.x, pt.y}, m_scroller.ScrollY(), Ticks().Milliseconds());
        ApplyCarry(carried);
    }
    if (carried.consumed) {
        // A lift neither launches nor scrolls, wherever it is put down.
    } else if (m_scroller.Release()) {
        ReleaseCapture();
        ClipCursor(nullptr);
    } else {
        IconItem* icon = m_pSelected;
        if (icon) {
            // The highlight goes; the selection stays for Enter and the arrow keys.
            icon->SetSelected(0);
            RefreshIcons();
        }
        if (m_taps.Release(icon, icon && icon->GetRect().Contains({pt.x, pt.y + m_scroller.ScrollY()})))
            icon->LaunchIcon(m_context.shell);
    }
    Default();
}

void CShotCutView::OnLButtonDblClk(UINT, POINT pt)
{
    // The second press of a double tap: the program starts once, whichever
    // of the two taps reached it.
    IconItem* hit = HitTestIcon({pt.x, pt.y + m_scroller.ScrollY()});
    if (m_taps.DoubleClick(hit))
        hit->LaunchIcon(m_context.shell);
    Default();
}

void CShotCutView::EndLostDrag()
{
    CancelCarry();
    // As a release would: the offset stays where the drag left it.
    if (m_scroller.Release())
        ClipCursor(nullptr);
}

void CShotCutView::OnCaptureChanged(HWND newCapture)
{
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
    if (CancelCarry()) {
        Default();
        return;
    }
    IconItem* target = HitTestIcon({pt.x, pt.y + m_scroller.ScrollY()});
    m_pMenuTarget = target;

    // The bar has no capacity limit: the add menu is always offered.
    if (target) {
        Select(target);
    } else {
        ClearSelection();
    }
    if (m_pAddMenu)
        m_pAddMenu->PopUp(target ? MENU_DELETE : MENU_ADD, target ? target->IsReadOnly() : 0, {pt.x, pt.y},
                          m_context.pictures.ShortcutBack().Width(), m_nColumnHeight);
    Default();
}

bool CShotCutView::PreTranslateMessage(MSG& msg)
{
    if (msg.message != WM_KEYDOWN || msg.hwnd != m_hWnd)
        return false;
    switch (msg.wParam) {
    case VK_ESCAPE:
        return CancelCarry();
    case VK_RETURN:
        if (m_pSelected)
            m_pSelected->LaunchIcon(m_context.shell);
        break;
    case VK_LEFT:
        MoveSelection(MOVE_LEFT);
        break;
    case VK_RIGHT:
        MoveSelection(MOVE_RIGHT);
        break;
    case VK_UP:
        MoveSelection(MOVE_UP);
        break;
    case VK_DOWN:
        MoveSelection(MOVE_DOWN);
        break;
    default:
        break;
    }
    return false;
}

void CShotCutView::MoveSelection(int direction)
{
    if (!m_pSelected) {
        m_pSelected = FirstIconBelow(m_scroller.ScrollY());
        if (m_pSelected) {
            m_pSelected->SetSelected(1);
            RefreshIcons();
        }
        return;
    }
    const int target = DockMoveTarget(static_cast<int>(m_icons.size()), IndexOf(m_pSelected), direction);
    if (target < 0)
        return;
    Select(m_icons[static_cast<size_t>(target)].get());
    m_scroller.SetScrollY(DockScrollForSelection(m_scroller, m_layout.rowGap, m_pSelected->GetRect(), direction));
}

// ---------------------------------------------------------------- add and delete

LRESULT CShotCutView::OnAddShortcut(WPARAM, LPARAM lParam)
{
    const auto* program = reinterpret_cast<const wchar_t*>(lParam);
    NewShortcut added;
    if (!PrepareShortcut(program, m_context.folders.pic, PicturesInUse(), m_hWnd, added))
        return 0;
    std::unique_ptr<IconItem> icon = CreateShortcutIcon(added, program, m_hWnd);
    if (!icon)
        return 0;
    if (!AppendDockIcon(m_strIniPath, RecordOf(*icon, m_context.folders.pic), m_nIconCount + 1)) {
        // Not added after all, and the pictures made for it go with it.
        RemovePictures(PicturesToRemove(true, added.imagePath, PicturesInUse(), m_context.folders.pic));
        return 0;
    }
    m_icons.push_back(std::move(icon));
    ++m_nIconCount;
    LayoutIcons();
    m_pIconLayer.reset();
    m_scroller.ScrollToBottom();
    Invalidate(true);
    return 0;
}

LRESULT CShotCutView::OnDeleteShortcut(WPARAM, LPARAM)
{
    const std::wstring& folder = m_context.folders.pic;
    const IconDelete plan = PlanDelete(RecordsOf(m_icons, folder), IndexOf(m_pMenuTarget));
    // A save that fails leaves the icon where it is, as the file still has it.
    if (plan.refused || !SaveDock(m_strIniPath, plan.save))
        return 0;
    const std::unique_ptr<IconItem> removed(
        EraseIcon(m_icons, static_cast<size_t>(IndexOf(m_pMenuTarget)), m_pSelected, m_pMenuTarget));
    m_taps.Forget(removed.get());
    m_pIconLayer.reset();
    --m_nIconCount;
    // The pictures go only once the file no longer names them.
    RemovePictures(PicturesToRemove(true, removed->GetImagePath(), PicturesInUse(), folder));

    LayoutIcons();
    m_scroller.ScrollToBottom();
    Invalidate(false);
    return 0;
}

LRESULT CShotCutView::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_ADD_SHORTCUT)
        return OnAddShortcut(wParam, lParam);
    if (msg == WM_DELETE_SHORTCUT)
        return OnDeleteShortcut(wParam, lParam);
    LRESULT result = 0;
    if (m_access.Handle(m_hWnd, msg, wParam, lParam, result))
        return result;
    return CWnd::WindowProc(msg, wParam, lParam);
}

}  // namespace lumora
