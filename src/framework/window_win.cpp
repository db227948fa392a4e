/*
 * Binds C++ objects to windows and turns their messages into virtual calls. The creation call
 * hands the object's pointer to the window or dialog procedure, which stores it in GWLP_USERDATA
 * and reads it back for later messages. Both procedures go through Dispatch, which remembers the
 * message for Default() and reports whether the default was asked for: a plain window runs it at
 * once, a dialog by answering FALSE afterwards. WM_NCDESTROY ends the binding, and the object may
 * delete itself then. The message loop offers each message to the bound objects up the parent
 * chain before dispatching it.
 */
#include "framework/window_win.h"

#include <windowsx.h>

namespace lumora {

namespace {

// The atom of the system's own dialog class, which FromHandle uses to recognise dialogs.
constexpr ATOM DIALOG_CLASS_ATOM = 32770;

POINT PointFromLParam(LPARAM lParam)
{
    // These macros keep the sign: with the mouse captured, x can be -5, which LOWORD would turn
    // into 65531.
    return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

// Dialog-procedure results that are returned as they are instead of through
// DWLP_MSGRESULT.
bool ReturnsDirectly(UINT msg)
{
    // The WM_CTLCOLOR* messages are numbered consecutively, so a range test covers them.
    return (msg >= WM_CTLCOLORMSGBOX && msg <= WM_CTLCOLORSTATIC) || msg == WM_INITDIALOG || msg == WM_COMPAREITEM ||
           msg == WM_VKEYTOITEM || msg == WM_CHARTOITEM || msg == WM_QUERYDRAGICON;
}

}  // namespace

HINSTANCE ModuleInstance()
{
    return GetModuleHandleW(nullptr);
}

// ---------------------------------------------------------------- CWnd

CWnd::~CWnd()
{
    if (m_hWnd) {
        // Unbind first: the derived part of the object is already gone, so the
        // messages of the destruction must not reach it.
        HWND hwnd = m_hWnd;
        // Unbind clears m_hWnd, hence the copy above. PostNcDestroy does not run on this path,
        // because WM_NCDESTROY no longer finds the object.
        Unbind();
        ::DestroyWindow(hwnd);
    }
}

bool CWnd::RegisterWindowClass(const wchar_t* className, UINT style, HBRUSH background, HCURSOR cursor, HICON icon)
{
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.style = style;
    wc.lpfnWndProc = StaticWndProc;
    wc.hInstance = ModuleInstance();
    wc.hIcon = icon;
    wc.hCursor = cursor;
    wc.hbrBackground = background;
    wc.lpszClassName = className;
    // When the name is already registered, the earlier class keeps its own style, cursor, icon and
    // background.
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool CWnd::CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style, const RECT& rect,
                    HWND parent, UINT_PTR idOrMenu)
{
    if (m_hWnd)
        return false;
    HWND hwnd = CreateWindowExW(exStyle, className, title, style, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(idOrMenu), ModuleInstance(),
                                this);
    // m_hWnd was set during the call, by StaticWndProc at WM_NCCREATE. A class with another window
    // procedure never sets it, so the result is then false.
    return hwnd != nullptr && m_hWnd == hwnd;
}

bool CWnd::DestroyWindow()
{
    // WM_NCDESTROY arrives inside this call and may delete the object through PostNcDestroy, so
    // callers must not count on the object afterwards.
    return m_hWnd && ::DestroyWindow(m_hWnd) != FALSE;
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!hwnd)
        return nullptr;
    // Only windows whose procedure is ours carry an object in GWLP_USERDATA;
    // other windows may use that slot for something else.
    bool ours = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC)) == StaticWndProc;
    // A dialog's window procedure belongs to the system, so ours is found in DWLP_DLGPROC instead.
    // The class is checked first because that slot has this meaning only in dialogs.
    if (!ours && GetClassLongPtrW(hwnd, GCW_ATOM) == DIALOG_CLASS_ATOM)
        ours = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hwnd, DWLP_DLGPROC)) == CDialog::StaticDlgProc;
    if (!ours)
        return nullptr;
    // The slot is 0 before binding and after Unbind, which gives nullptr.
    return reinterpret_cast<CWnd*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

bool CWnd::PreTranslateMessage(MSG&)
{
    return false;
}

RECT CWnd::GetClientRect() const
{
    // Stays all zero when the call fails, for example without a window.
    RECT rc{};
    ::GetClientRect(m_hWnd, &rc);
    return rc;
}

RECT CWnd::GetWindowRect() const
{
    RECT rc{};
    ::GetWindowRect(m_hWnd, &rc);
    return rc;
}

void CWnd::ModifyStyle(DWORD remove, DWORD add)
{
    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_STYLE));
    // Removal comes first, so a bit named in both arguments ends up set. A changed frame style
    // shows only after a SetWindowPos with SWP_FRAMECHANGED, which is left to the caller.
    SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>((style & ~remove) | add));
}

void CWnd::ModifyStyleEx(DWORD remove, DWORD add)
{
    DWORD style = static_cast<DWORD>(GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE));
    SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, static_cast<LONG_PTR>((style & ~remove) | add));
}

LRESULT CALLBACK CWnd::StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CWnd* self = nullptr;
    // A few messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE; they find an empty
    // slot and get the default processing.
    if (msg == WM_NCCREATE) {
        self = static_cast<CWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (self) {
            // Set before Dispatch, so handlers can use the handle while CreateWindowExW is still
            // running.
            self->m_hWnd = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
    } else {
        self = reinterpret_cast<CWnd*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    // Not needed here, since Default() has already called DefWindowProcW by the time Dispatch
    // returns.
    bool defaulted = false;
    return self->Dispatch(msg, wParam, lParam, defaulted);
}

LRESULT CWnd::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam, bool& defaulted)
{
    // Messages nest (a handler sends a message to its own window), so the
    // message being handled is saved and restored around each one.
    const CurrentMsg current{msg, wParam, lParam};
    const CurrentMsg* outer = m_pCurrent;
    bool outerDefaultRan = m_bDefaultRan;
    m_pCurrent = &current;
    m_bDefaultRan = false;
    LRESULT result = WindowProc(msg, wParam, lParam);
    // Read before the outer message's flag is put back, or the caller would get the wrong
    // message's answer.
    defaulted = m_bDefaultRan;
    m_pCurrent = outer;
    m_bDefaultRan = outerDefaultRan;
    if (msg == WM_NCDESTROY && m_hWnd) {
        Unbind();
        PostNcDestroy();  // may delete the object: nothing after this
    }
    // `result` is a local, so it can still be returned when PostNcDestroy has deleted the object.
    return result;
}

void CWnd::Unbind()
{
    // The slot is cleared first because that needs the handle.
    SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
    m_hWnd = nullptr;
}

LRESULT CWnd::Default()
{
    // Outside of a message there is nothing to process, so the answer is 0.
    if (!m_pCurrent)
        return 0;
    // For a dialog this flag is the whole effect: it makes StaticDlgProc answer FALSE.
    m_bDefaultRan = true;
    return DefaultProc(*m_pCurrent);
}

LRESULT CWnd::DefaultProc(const CurrentMsg& m)
{
    return DefWindowProcW(m_hWnd, m.msg, m.wParam, m.lParam);
}

// Handlers without a return value answer 0 here, even when they called Default() and it returned
// something else.
LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_CREATE:
        return OnCreate(*reinterpret_cast<CREATESTRUCTW*>(lParam));
    case WM_DESTROY:
        OnDestroy();
        return 0;
    case WM_SIZE:
        OnSize(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_PRINTCLIENT:
        OnPrintClient(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBkgnd(reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    case WM_TIMER:
        OnTimer(wParam);
        return 0;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDblClk(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_RBUTTONDOWN:
        OnRButtonDown(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_RBUTTONUP:
        OnRButtonUp(static_cast<UINT>(wParam), PointFromLParam(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureChanged(reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_CANCELMODE:
        OnCancelMode();
        return 0;
    case WM_HSCROLL:
        // The position has only 16 bits in this message; a longer scroll range needs
        // GetScrollInfo.
        OnHScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return 0;
    case WM_COMMAND:
        if (OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)))
            return 0;
        return Default();
    case WM_WINDOWPOSCHANGING:
        OnWindowPosChanging(*reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_WINDOWPOSCHANGED:
        OnWindowPosChanged(*reinterpret_cast<WINDOWPOS*>(lParam));
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        // The difference is the CTLCOLOR_* value: WM_CTLCOLORSTATIC gives 6, CTLCOLOR_STATIC.
        return reinterpret_cast<LRESULT>(
            OnCtlColor(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam), msg - WM_CTLCOLORMSGBOX));
    default:
        return Default();
    }
}

int CWnd::OnCreate(CREATESTRUCTW&)
{
    // An override that returns -1 makes the window's creation fail.
    return static_cast<int>(Default());
}
void CWnd::OnDestroy()
{
    Default();
}
void CWnd::OnSize(UINT, int, int)
{
    Default();
}
void CWnd::OnPaint()
{
    // The default validates the update region. An override has to do that too, usually with
    // BeginPaint, or WM_PAINT keeps coming.
    Default();
}
bool CWnd::OnEraseBkgnd(HDC)
{
    return Default() != 0;
}
void CWnd::OnTimer(UINT_PTR)
{
    Default();
}
void CWnd::OnLButtonDown(UINT, POINT)
{
    Default();
}
void CWnd::OnLButtonUp(UINT, POINT)
{
    Default();
}
void CWnd::OnLButtonDblClk(UINT, POINT)
{
    Default();
}
void CWnd::OnMouseMove(UINT, POINT)
{
    Default();
}
void CWnd::OnRButtonDown(UINT, POINT)
{
    Default();
}
void CWnd::OnRButtonUp(UINT, POINT)
{
    // The default turns this message into WM_CONTEXTMENU, so an override that skips it suppresses
    // that.
    Default();
}
void CWnd::OnCaptureChanged(HWND)
{
    Default();
}
void CWnd::OnCancelMode()
{
    // The default releases the mouse capture.
    Default();
}
void CWnd::OnHScroll(UINT, int, HWND)
{
    Default();
}
void CWnd::OnVScroll(UINT, int, HWND)
{
    Default();
}
bool CWnd::OnCommand(UINT, UINT, HWND)
{
    return false;
}
void CWnd::OnWindowPosChanging(WINDOWPOS&)
{
    Default();
}
void CWnd::OnPrintClient(HDC)
{
    Default();
}
void CWnd::OnWindowPosChanged(WINDOWPOS&)
{
    // The default is what sends WM_SIZE and WM_MOVE, so OnSize is no longer called when an
    // override leaves it out.
    Default();
}
HBRUSH CWnd::OnCtlColor(HDC, HWND, UINT)
{
    return reinterpret_cast<HBRUSH>(Default());
}

// ---------------------------------------------------------------- CMessageWnd

LRESULT CMessageWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The target sees messages from WM_NCCREATE on, so already during CreateEx. The On* handlers
    // are bypassed, as CWnd::WindowProc is not called.
    if (m_target.OnWindowMessage(msg, wParam, lParam, result))
        return result;
    return Default();
}

// ---------------------------------------------------------------- CDialog

bool CDialog::CreateModeless(UINT templateId, HWND parent)
{
    if (m_hWnd)
        return false;
    HWND hwnd = CreateDialogParamW(ModuleInstance(), MAKEINTRESOURCEW(templateId), parent, StaticDlgProc,
                                   reinterpret_cast<LPARAM>(this));
    return hwnd != nullptr && m_hWnd == hwnd;
}

INT_PTR CDialog::DoModal(UINT templateId, HWND parent)
{
    // The same value that DialogBoxParamW returns when the dialog cannot be created.
    if (m_hWnd)
        return -1;
    return DialogBoxParamW(ModuleInstance(), MAKEINTRESOURCEW(templateId), parent, StaticDlgProc,
                           reinterpret_cast<LPARAM>(this));
}

bool CDialog::PreTranslateMessage(MSG& msg)
{
    if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST)
        return false;
    // Keys typed in a child control get here through the parent chain. IsDialogMessageW translates
    // and dispatches what it accepts, so the loop must not do so again.
    return IsDialogMessageW(m_hWnd, &msg) != FALSE;
}

LRESULT CDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_INITDIALOG)
        return OnInitDialog();
    return CWnd::WindowProc(msg, wParam, lParam);
}

bool CDialog::OnCommand(UINT id, UINT, HWND)
{
    // Other ids return false, which leads to Default() and so to FALSE for the dialog manager.
    if (id != IDOK && id != IDCANCEL)
        return false;
    EndDialog(id);
    return true;
}

LRESULT CDialog::DefaultProc(const CurrentMsg&)
{
    return 0;  // the dialog procedure answers FALSE and the dialog manager goes on
}

INT_PTR CALLBACK CDialog::StaticDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    CDialog* self = nullptr;
    // Messages sent earlier, such as WM_SETFONT, find no object and are answered FALSE.
    if (msg == WM_INITDIALOG) {
        self = reinterpret_cast<CDialog*>(lParam);
        if (self) {
            self->m_hWnd = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
    } else {
        self = reinterpret_cast<CDialog*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    }
    if (!self)
        return FALSE;
    bool defaulted = false;
    LRESULT result = self->Dispatch(msg, wParam, lParam, defaulted);
    // A brush from OnCtlColor, for instance, is the return value itself and would be lost in
    // DWLP_MSGRESULT.
    if (ReturnsDirectly(msg))
        return defaulted ? FALSE : result;
    if (defaulted)
        return FALSE;
    // For other messages TRUE only means handled; the dialog manager takes the real answer from
    // this slot.
    SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
    return TRUE;
}

// ---------------------------------------------------------------- loop

bool PreTranslateChain(MSG& msg)
{
    HWND desktop = GetDesktopWindow();
    // GetParent also gives the owner of a popup, so a dialog's messages climb on to its owner
    // window.
    for (HWND hwnd = msg.hwnd; hwnd && hwnd != desktop; hwnd = GetParent(hwnd)) {
        CWnd* wnd = CWnd::FromHandle(hwnd);
        // Windows that are not ours yield nullptr and are passed over, while the climb goes on.
        if (wnd && wnd->PreTranslateMessage(msg))
            return true;
    }
    return false;
}

int RunMessageLoop()
{
    MSG msg;
    for (;;) {
        // The result has three cases: 0 for WM_QUIT, -1 for an error, anything else a message.
        // Testing it as a plain bool would take -1 for a message.
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0)
            return static_cast<int>(msg.wParam);
        if (got == -1)
            return -1;
        // A key taken by the chain skips TranslateMessage as well, so no WM_CHAR is made from it
        // here.
        if (!PreTranslateChain(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

}  // namespace lumora
