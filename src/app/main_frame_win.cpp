#include "app/main_frame_win.h"

#include "desktop/lumora_view_win.h"
#include "framework/system_library_win.h"
#include "home/fatal_win.h"
#include "res/resource.h"
#include "shortcut/shortcut_dlg_win.h"

namespace lumora {

namespace {
const wchar_t FRAME_CLASS[] = L"LumoraFrame";
constexpr UINT PIN_Z_ORDER = SWP_NOZORDER | SWP_NOOWNERZORDER;
}  // namespace

CMainFrame::CMainFrame(const AppContext& context, std::function<bool(UINT)> onCommand)
    : m_context(context), m_onCommand(std::move(onCommand))
{
}

CMainFrame::~CMainFrame()
{
    // The drawer first, then the window (and the view's with it) while the
    // view object still exists, so its last messages reach it whole.
    if (m_dlgShortcut)
        m_dlgShortcut->DestroyWindow();
    DestroyWindow();
}

bool CMainFrame::Create()
{
    HINSTANCE instance = ModuleInstance();
    HICON icon = LoadIconW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME));
    if (!RegisterWindowClass(FRAME_CLASS, CS_DBLCLKS, nullptr, LoadCursorW(nullptr, IDC_ARROW), icon))
        return false;
    m_hAccel = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME));
    // Created like any document frame, with caption, border and menu;
    // OnCreate strips them once the view has loaded the pictures.
    HMENU menu = LoadMenuW(instance, MAKEINTRESOURCEW(IDR_MAINFRAME));
    const RECT rc{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    // The view's pictures decode while the window is made; OnCreate makes
    // the view's window once they can size it.
    m_pView = std::make_unique<CLumoraView>(m_context);
    if (CreateEx(0, FRAME_CLASS, APP_TITLE, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rc, nullptr,
                 reinterpret_cast<UINT_PTR>(menu)))
        return true;
    if (menu && IsMenu(menu))
        DestroyMenu(menu);
    return false;
}

int CMainFrame::OnCreate(CREATESTRUCTW& cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // The view's window takes the wallpapers the frame takes its size from.
    if (!m_pView || !m_pView->Create(m_hWnd, GetClientRect()))
        return -1;

    ModifyStyle(WS_CAPTION | WS_THICKFRAME, 0);
    HMENU menu = GetMenu(m_hWnd);
    SetMenu(m_hWnd, nullptr);
    if (menu)
        DestroyMenu(menu);

    const SIZE size = m_pView->FirstWallpaperSize();
    m_rcScreen = RECT{0, 0, size.cx, size.cy};
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    placement.flags = 0;
    placement.showCmd = SW_HIDE;
    placement.rcNormalPosition = m_rcScreen;
    SetWindowPlacement(m_hWnd, &placement);
    // Made without a parent, the frame is the desktop window's child already;
    // setting that parent again would only move the window once more.

    // The home page shows first; the drawer and then its bar follow.
    m_pView->SetStartupHost(this);
    return 0;
}

// The common controls go before the first dialog, which the drawer is;
// loading them takes about as long as making the drawer, so input is
// answered between the two.
void CMainFrame::LoadControls()
{
    RegisterCommonControls();
}

bool CMainFrame::CreateBarStep(bool wait, std::wstring& failure)
{
    return m_dlgShortcut && m_dlgShortcut->CreateBarStep(wait, failure);
}

void CMainFrame::CreateDrawer()
{
    // Closed, only its handle showing at the right edge. Without it the home
    // screen ends, as it would have without its window.
    auto drawer = std::make_unique<CShortCutDlg>(m_context);
    if (!drawer->Create(m_hWnd, m_pView->GetSafeHwnd())) {
        PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        return;
    }
    m_dlgShortcut = std::move(drawer);
    const Rect slide = m_dlgShortcut->Geometry().ClosedRect();
    m_dlgShortcut->SetSlideRect(slide);
    MoveWindow(m_dlgShortcut->GetSafeHwnd(), slide.left, slide.top, slide.Width(), slide.Height(), TRUE);
    m_dlgShortcut->ShowWindow(SW_SHOW);
    m_dlgShortcut->KeepAboveFrame();
}

void CMainFrame::OnDestroy()
{
    PostQuitMessage(0);
    Default();
}

void CMainFrame::OnSize(UINT type, int cx, int cy)
{
    if (m_pView && m_pView->GetSafeHwnd() && type != SIZE_MINIMIZED)
        MoveWindow(m_pView->GetSafeHwnd(), 0, 0, cx, cy, TRUE);
    Default();
}

bool CMainFrame::PreTranslateMessage(MSG& msg)
{
    if (m_hAccel && msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST)
        return TranslateAcceleratorW(m_hWnd, m_hAccel, &msg) != 0;
    return false;
}

bool CMainFrame::OnCommand(UINT id, UINT, HWND)
{
    return m_onCommand && m_onCommand(id);
}

// The frame stands in for the desktop: nothing moves it in the Z order.
void CMainFrame::OnWindowPosChanging(WINDOWPOS& pos)
{
    pos.flags |= PIN_Z_ORDER;
    Default();
}

void CMainFrame::OnWindowPosChanged(WINDOWPOS& pos)
{
    pos.flags |= PIN_Z_ORDER;
    Default();
    // Shown or moved, the frame may have come up over its drawer.
    if (m_dlgShortcut)
        m_dlgShortcut->KeepAboveFrame();
}

// As a document frame does: the keyboard focus belongs to the view, so that
// its PreTranslateMessage sees the keys.
LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_SETFOCUS && m_pView && m_pView->GetSafeHwnd()) {
        ::SetFocus(m_pView->GetSafeHwnd());
        return 0;
    }
    // Wine may raise the frame on activation or pointer input without a
    // position message; the pointer over the view asks the frame for its cursor.
    const bool mayHaveRisen = (msg == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) || msg == WM_SETCURSOR;
    const LRESULT result = CWnd::WindowProc(msg, wParam, lParam);
    if (mayHaveRisen && m_dlgShortcut)
        m_dlgShortcut->KeepAboveFrame();
    return result;
}

}  // namespace lumora
