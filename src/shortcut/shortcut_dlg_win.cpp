#include "shortcut/shortcut_dlg_win.h"

#include "framework/gdi_win.h"
#include "home/shared_pictures_win.h"
#include "res/resource.h"
#include "shortcut/shotcut_view_win.h"

namespace lumora {

namespace {

constexpr UINT PIN_Z_ORDER = SWP_NOZORDER | SWP_NOOWNERZORDER;

}  // namespace

CShortCutDlg::CShortCutDlg(const AppContext& context) : m_context(context)
{
}

CShortCutDlg::~CShortCutDlg()
{
    // The bar is a child of the drawer: both windows go before the bar's object.
    DestroyWindow();
    m_pDock.reset();
}

bool CShortCutDlg::Create(HWND frame, HWND desktop)
{
    m_hFrame = frame;
    m_hDesktop = desktop;
    return CreateModeless(IDD_SHORTCUT_DRAWER, frame);
}

DrawerGeometry CShortCutDlg::Geometry() const
{
    DrawerGeometry g;
    const SIZE screen = m_context.pictures.FirstWallpaperSize();
    g.screenWidth = screen.cx;
    g.screenHeight = screen.cy;
    g.titleHeight = m_context.pictures.TitleBar().Height();
    g.handleWidth = m_context.pictures.DragOn().Width();
    g.handleHeight = m_context.pictures.DragOn().Height();
    g.barWidth = m_context.pictures.ShortcutBack().Width();
    return g;
}

void CShortCutDlg::SetSlideRect(const Rect& rc)
{
    m_slide.SetSlideRect(rc);
}

BOOL CShortCutDlg::OnInitDialog()
{
    const DrawerGeometry g = Geometry();
    POINT points[8];
    const auto shape = g.Shape();
    for (size_t i = 0; i < shape.size(); ++i)
        points[i] = POINT{shape[i].x, shape[i].y};
    CGdiObject region(CreatePolygonRgn(points, 8, WINDING));
    // The window owns the region from here on.
    if (region && SetWindowRgn(m_hWnd, region.Get(), TRUE))
        m_rgnShape = region.Detach();
    m_rcHandle = g.HandleRect();
    return TRUE;
}

bool CShortCutDlg::CreateBarStep(bool wait, std::wstring& failure)
{
    if (!m_hWnd || m_bBarMade)
        return false;
    // Its pictures are decoded on the worker while messages go on.
    if (!m_pDock) {
        m_pDock = std::make_unique<CShotCutView>(m_context, true);
        if (!wait && m_pDock->Failure().empty())
            return true;
    }
    if (!m_pDock->TakePictures(wait))
        return true;
    m_bBarMade = true;
    failure = m_pDock->Failure();
    if (!failure.empty())
        return false;
    if (m_pDock->Create(m_hWnd, ToRECT(Geometry().DockRect())))
        m_pDock->OnInitialUpdate();
    return false;
}

bool CShortCutDlg::OnCommand(UINT id, UINT notifyCode, HWND control)
{
    // Enter never closes the drawer, and a close request (IDCANCEL comes of
    // Alt+F4 through WM_CLOSE) only slides it shut: ending the dialog would
    // take the handle away until the next start.
    if (id == IDOK)
        return true;
    if (id == IDCANCEL) {
        SlideShut();
        return true;
    }
    return CDialog::OnCommand(id, notifyCode, control);
}

bool CShortCutDlg::PreTranslateMessage(MSG& msg)
{
    // The bar has seen both keys already; Enter stops here and Esc slides the drawer shut.
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_ESCAPE || msg.wParam == VK_RETURN)) {
        if (msg.wParam == VK_ESCAPE)
            SlideShut();
        return true;
    }
    return CDialog::PreTranslateMessage(msg);
}

void CShortCutDlg::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    const CPicture& handle = m_slide.IsHover() ? m_context.pictures.DragOn() : m_context.pictures.DragOff();
    const DrawerGeometry g = Geometry();
    handle.Draw(hdc, 0, (g.screenHeight - handle.Height() - g.titleHeight) / 2);
    EndPaint(m_hWnd, &ps);
}

void CShortCutDlg::InvalidateHandle()
{
    const RECT handle = ToRECT(m_rcHandle);
    InvalidateRect(m_hWnd, &handle, TRUE);
}

void CShortCutDlg::MoveToSlideRect()
{
    const Rect& rc = m_slide.SlideRect();
    MoveWindow(m_hWnd, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
}

void CShortCutDlg::OnLButtonDown(UINT, POINT pt)
{
    m_slide.Press({pt.x, pt.y});
    SetCapture();
    const RECT confine = ToRECT(m_slide.SlideRect());
    ClipCursor(&confine);
    if (m_pDock)
        m_pDock->HideMenu();
    Default();
}

void CShortCutDlg::OnMouseMove(UINT, POINT pt)
{
    if (m_slide.DragTo({pt.x, pt.y})) {
        MoveToSlideRect();
        // The desktop shows through where the drawer was: repaint it now, not after the drag.
        if (m_hDesktop)
            UpdateWindow(m_hDesktop);
        UpdateWindow(m_hWnd);
        const Rect& rc = m_slide.SlideRect();
        const RECT confine{0, rc.top, rc.right, rc.bottom};
        ClipCursor(&confine);
    } else {
        const DrawerSlide::Hover h = m_slide.HoverAt({pt.x, pt.y}, m_rcHandle);
        if (h.capture)
            SetCapture();
        if (h.release)
            ReleaseCapture();
        if (h.invalidateHandle)
            InvalidateHandle();
    }
    Default();
}

void CShortCutDlg::OnLButtonUp(UINT, POINT pt)
{
    const bool toggle = m_slide.Release({pt.x, pt.y});
    ReleaseCapture();
    InvalidateHandle();
    ClipCursor(nullptr);
    if (toggle)
        SetTimer(TIMER_SLIDE, SLIDE_PERIOD_MS);
    Default();
}

void CShortCutDlg::SlideShut()
{
    const bool wasDragging = m_slide.IsDragging();
    const bool slide = m_slide.RequestClose(m_context.pictures.DragOn().Width());
    if (HasCapture())
        ReleaseCapture();
    if (wasDragging)
        ClipCursor(nullptr);
    if (slide)
        SetTimer(TIMER_SLIDE, SLIDE_PERIOD_MS);
}

void CShortCutDlg::EndLostCapture()
{
    const DrawerSlide::Lost lost = m_slide.CaptureLost();
    if (lost.freeCursor)
        ClipCursor(nullptr);
    if (lost.invalidateHandle)
        InvalidateHandle();
    if (lost.toggle)
        SetTimer(TIMER_SLIDE, SLIDE_PERIOD_MS);
}

void CShortCutDlg::OnCaptureChanged(HWND newCapture)
{
    if (newCapture != m_hWnd)
        EndLostCapture();
    Default();
}

void CShortCutDlg::OnCancelMode()
{
    EndLostCapture();
    Default();
}

void CShortCutDlg::OnTimer(UINT_PTR id)
{
    if (id == TIMER_SLIDE) {
        const DrawerSlide::Tick t = m_slide.Step(m_context.pictures.DragOn().Width());
        // The bar's object comes before its window: without the window there
        // is nothing to focus or repaint (a null window would mean the whole screen).
        HWND bar = m_pDock ? m_pDock->GetSafeHwnd() : nullptr;
        if (t.activateDrawer) {
            SetActiveWindow(m_hWnd);
            // The bar takes the keys of an open drawer.
            if (bar)
                SetFocus(bar);
        }
        if (t.activateMain && m_hFrame)
            SetActiveWindow(m_hFrame);
        if (t.stopTimer)
            KillTimer(TIMER_SLIDE);
        MoveToSlideRect();
        UpdateWindow(m_hWnd);
        if (bar)
            InvalidateRect(bar, nullptr, TRUE);
        if (m_hDesktop)
            UpdateWindow(m_hDesktop);
    }
    Default();
}

// The drawer hangs from the title bar and keeps its place in the Z order
// against everyone but its frame.
void CShortCutDlg::PinPosition(WINDOWPOS& pos) const
{
    const int top = m_context.pictures.TitleBar().Height();
    if (pos.y != top)
        pos.y = top;
    if (!m_bRestacking)
        pos.flags |= PIN_Z_ORDER;
}

// Windows keeps an owned window above its owner. Wine does not: in a virtual
// desktop the first pointer input over the frame stacks it over its drawer,
// without a message to either window.
void CShortCutDlg::KeepAboveFrame()
{
    if (!m_hWnd || !m_hFrame || m_bRestacking)
        return;
    for (HWND w = ::GetWindow(m_hFrame, GW_HWNDPREV); w; w = ::GetWindow(w, GW_HWNDPREV))
        if (w == m_hWnd)
            return;
    m_bRestacking = true;
    SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_bRestacking = false;
}

void CShortCutDlg::OnWindowPosChanging(WINDOWPOS& pos)
{
    PinPosition(pos);
    Default();
}

void CShortCutDlg::OnWindowPosChanged(WINDOWPOS& pos)
{
    PinPosition(pos);
    Default();
}

}  // namespace lumora
