#pragma once
// The small window layer: C++ objects bound to their windows, typed message
// handlers, modeless dialogs from our templates and one message loop with a
// PreTranslateMessage chain.
//
// A window object is bound at WM_NCCREATE (WM_INITDIALOG for dialogs) and
// unbound at WM_NCDESTROY, so no message between the two is lost. Each
// message is decoded once in CWnd::WindowProc into an On* handler; a handler
// that wants the default processing calls Default(), which works on the
// message being handled (so a handler may change what lParam points to first).
// Objects are owned by whoever created them; destroying the object destroys
// its window.
#include <windows.h>

#include "framework/geometry.h"

namespace lumora {

inline RECT ToRECT(const Rect& r)
{
    return RECT{r.left, r.top, r.right, r.bottom};
}

inline Rect FromRECT(const RECT& r)
{
    return Rect{r.left, r.top, r.right, r.bottom};
}

class CWnd {
public:
    CWnd() = default;
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Registers a window class whose windows dispatch to their CWnd objects.
    // `style` may carry CS_DBLCLKS; registering a name twice is not an error.
    [[nodiscard]] static bool RegisterWindowClass(const wchar_t* className, UINT style = 0, HBRUSH background = nullptr,
                                                  HCURSOR cursor = LoadCursorW(nullptr, IDC_ARROW),
                                                  HICON icon = nullptr);

    // Creates a window of a class registered with RegisterClass, bound to this
    // object. `parent` may be HWND_MESSAGE for a hidden notification window;
    // `idOrMenu` is the control id of a child window.
    [[nodiscard]] bool CreateEx(DWORD exStyle, const wchar_t* className, const wchar_t* title, DWORD style,
                                const RECT& rect, HWND parent, UINT_PTR idOrMenu = 0);
    bool DestroyWindow();

    // The object bound to a window, or nullptr for windows of others
    // (controls, message boxes) and for windows not yet or no longer bound.
    static CWnd* FromHandle(HWND hwnd);

    HWND GetSafeHwnd() const { return m_hWnd; }

    // Every message of the loop passes here before it is dispatched, first for
    // its target window, then for each of that window's parents. True: the
    // message was handled and is not dispatched.
    virtual bool PreTranslateMessage(MSG& msg);

    // Thin helpers over the window's handle.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse) { return ::SetTimer(m_hWnd, id, elapse, nullptr); }
    bool KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id) != FALSE; }
    void SetCapture() { ::SetCapture(m_hWnd); }
    bool HasCapture() const { return ::GetCapture() == m_hWnd && m_hWnd; }
    static void ReleaseCapture() { ::ReleaseCapture(); }
    RECT GetClientRect() const;
    RECT GetWindowRect() const;
    void Invalidate(bool erase = false) { ::InvalidateRect(m_hWnd, nullptr, erase); }
    void ShowWindow(int cmd) { ::ShowWindow(m_hWnd, cmd); }
    bool IsWindowVisible() const { return ::IsWindowVisible(m_hWnd) != FALSE; }
    void ModifyStyle(DWORD remove, DWORD add);
    void ModifyStyleEx(DWORD remove, DWORD add);

protected:
    // The message switch: decodes and calls the On* handlers below; anything
    // else goes to Default(). Override it for messages without a handler and
    // pass the rest on.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    // The default processing of the message being handled. In a dialog it
    // runs after the handler returns (the dialog manager does it).
    LRESULT Default();
    // Runs after WM_NCDESTROY, when the window is gone and the object unbound.
    virtual void PostNcDestroy() {}

    // Typed handlers; each default is Default().
    virtual int OnCreate(CREATESTRUCTW& cs);
    virtual void OnDestroy();
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnPaint();
    virtual bool OnEraseBkgnd(HDC hdc);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnLButtonDown(UINT flags, POINT pt);
    virtual void OnLButtonUp(UINT flags, POINT pt);
    virtual void OnLButtonDblClk(UINT flags, POINT pt);
    virtual void OnMouseMove(UINT flags, POINT pt);
    virtual void OnRButtonDown(UINT flags, POINT pt);
    virtual void OnRButtonUp(UINT flags, POINT pt);
    // WM_CAPTURECHANGED: `newCapture` is the window that now has the pointer
    // capture (nullptr: none, this window included).
    virtual void OnCaptureChanged(HWND newCapture);
    // WM_CANCELMODE: the system asks to end any mode, a capture or a drag.
    virtual void OnCancelMode();
    // code: SB_*; pos: thumb position for SB_THUMBTRACK/SB_THUMBPOSITION; bar:
    // the sending control, nullptr for the window's own scroll bar.
    virtual void OnHScroll(UINT code, int pos, HWND bar);
    virtual void OnVScroll(UINT code, int pos, HWND bar);
    // True when handled; false runs the default processing.
    virtual bool OnCommand(UINT id, UINT notifyCode, HWND control);
    virtual void OnWindowPosChanging(WINDOWPOS& pos);
    virtual void OnWindowPosChanged(WINDOWPOS& pos);
    // WM_PRINTCLIENT (PrintWindow): the client area into `hdc` as a paint
    // would draw it, whatever covers the window on the screen.
    virtual void OnPrintClient(HDC hdc);
    // WM_CTLCOLOR* (type = CTLCOLOR_*): the brush for the control's background.
    virtual HBRUSH OnCtlColor(HDC hdc, HWND control, UINT type);

    HWND m_hWnd = nullptr;

private:
    friend class CDialog;
    struct CurrentMsg {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };

    static LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam, bool& defaulted);
    void Unbind();
    virtual LRESULT DefaultProc(const CurrentMsg& m);

    const CurrentMsg* m_pCurrent = nullptr;
    bool m_bDefaultRan = false;
};

// What a hidden notification window reports to.
class IMessageTarget {
public:
    // True when the message was handled and `result` is its answer; false
    // lets the default processing run.
    virtual bool OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

protected:
    ~IMessageTarget() = default;
};

// A window that is never shown, bound like any other, whose messages go to
// its target first: a notification window for an object that is no window.
class CMessageWnd : public CWnd {
public:
    explicit CMessageWnd(IMessageTarget& target) : m_target(target) {}

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    IMessageTarget& m_target;
};

// A dialog from one of our own dialog templates, bound at WM_INITDIALOG.
// Unhandled messages go to the dialog manager's own processing.
class CDialog : public CWnd {
public:
    // Modeless: the window exists when this returns true.
    [[nodiscard]] bool CreateModeless(UINT templateId, HWND parent);
    // Modal: runs the dialog's own loop; the result of EndDialog, or -1.
    INT_PTR DoModal(UINT templateId, HWND parent);
    void EndDialog(INT_PTR result) { ::EndDialog(m_hWnd, result); }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }

    // Lets the dialog manager handle keys (tab, arrows, Enter, Escape).
    bool PreTranslateMessage(MSG& msg) override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Returns what WM_INITDIALOG returns: TRUE to let the system set the focus.
    virtual BOOL OnInitDialog() { return TRUE; }
    // IDOK and IDCANCEL end the dialog (a modeless one is only hidden).
    bool OnCommand(UINT id, UINT notifyCode, HWND control) override;

private:
    friend class CWnd;
    static INT_PTR CALLBACK StaticDlgProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT DefaultProc(const CurrentMsg& m) override;
};

// Offers a message to the bound objects of its window and that window's
// parents, nearest first. True when one of them handled it.
bool PreTranslateChain(MSG& msg);

// The application's message loop: runs until WM_QUIT, returns its exit code.
int RunMessageLoop();

// Instance of the program module (the resources and the window classes).
HINSTANCE ModuleInstance();

}  // namespace lumora
