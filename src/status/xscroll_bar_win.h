#pragma once
// A scroll bar drawn from bitmaps: two arrows, a channel and a thumb, with
// hover, pressed and focus looks and an optional thumb colour that tints the
// channel before the thumb, so the bar reads as a level gauge. It reports to
// its parent with WM_HSCROLL/WM_VSCROLL (lParam = the bar's own window).
// The decisions live in XScrollCore; this class paints and talks to Win32.
#include <windows.h>

#include <string>

#include "framework/accessible_win.h"
#include "framework/gdi_win.h"
#include "framework/window_win.h"
#include "status/xscroll_core.h"
#include "status/xscroll_paint.h"

namespace lumora {

class CXScrollBar : public CWnd, private IXScrollHost, private IAccessibleSource {
public:
    CXScrollBar();
    ~CXScrollBar() override;

    // SBS_VERT in `style` makes a vertical bar. False when the window could not be made.
    [[nodiscard]] bool Create(DWORD style, HWND parent, const RECT& rect, UINT id);
    // Takes the place of the dialog's placeholder control `staticId`, which is hidden.
    [[nodiscard]] bool CreateFromStatic(DWORD style, HWND dialog, int staticId, UINT id);

    // Positions run from 0 to the distance between the bounds, whichever is larger.
    CXScrollBar& SetRange(int minPos, int maxPos, bool redraw = true);
    // CLR_NONE takes the colour off again.
    CXScrollBar& SetThumbColor(COLORREF colour);
    CXScrollBar& SetGreyKey(bool grey);
    void SetBigStep(bool big) { m_core.m_bBigStep = big; }
    // Stores the position unclamped; returns the previous one.
    int SetPos(int pos, bool redraw = true);
    int GetPos() const { return m_core.GetPos(); }
    // What a screen reader calls the slider.
    void SetAccessibleName(std::wstring name) { m_strAccessibleName = std::move(name); }

    bool PreTranslateMessage(MSG& msg) override;

    // Paints into `dc`, or into the window's own DC when none is given.
    void Redraw(HDC dc = nullptr);

    // State for tests and the pop-up.
    const XScrollCore& Core() const { return m_core; }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }
    void OnSize(UINT type, int cx, int cy) override;
    void OnTimer(UINT_PTR id) override;
    void OnLButtonDown(UINT flags, POINT pt) override;
    void OnLButtonDblClk(UINT flags, POINT pt) override { OnLButtonDown(flags, pt); }
    void OnMouseMove(UINT flags, POINT pt) override;
    void OnLButtonUp(UINT flags, POINT pt) override;

private:
    // IXScrollHost
    void Notify(int code, int pos) override;
    void SetTimer(int id, int periodMs) override
    {
        CWnd::SetTimer(static_cast<UINT_PTR>(id), static_cast<UINT>(periodMs));
    }
    void KillTimer(int id) override { CWnd::KillTimer(static_cast<UINT_PTR>(id)); }
    void Invalidate() override { CWnd::Invalidate(false); }
    void Repaint() override { Redraw(nullptr); }
    void CaptureMouse() override { CWnd::SetCapture(); }
    void ReleaseMouse() override { CWnd::ReleaseCapture(); }
    void TakeFocus() override { ::SetFocus(m_hWnd); }
    void ShowArrowCursor() override { ::SetCursor(LoadCursorW(nullptr, IDC_ARROW)); }

    // IAccessibleSource: the slider itself, with its value.
    AccNode AccessibleTree() override;
    void DoAccessibleAction(int, int) override {}

    void LoadHandCursor();
    void LoadThumbBitmaps();
    void LoadChannelBitmaps();
    void RecolorThumb(HBITMAP bitmap, COLORREF colour);
    void Paint(HDC dc);
    // The tinted or plain channel, then the thumb with its channel keys filled in.
    void PaintChannel(HDC mem, HDC src);
    void PaintThumb(HDC mem, HDC src, HBRUSH highlight);
    void PaintArrow(HDC mem, HDC src, HBITMAP bitmap, const Rect& arrow, bool pressed, bool hover,
                    const RECT& copyInset, const RECT& hoverInset, HBRUSH frame, HBRUSH highlight);
    bool HasFocus() const { return m_hWnd && ::GetFocus() == m_hWnd; }

    XScrollCore m_core;
    HWND m_pNotifyWnd = nullptr;
    std::wstring m_strAccessibleName;
    CAccessibleHost m_access{*this};
    CGdiObject<HBITMAP> m_bmpThumb;
    CGdiObject<HBITMAP> m_bmpThumbHot;
    CGdiObject<HBITMAP> m_bmpArrowFirst;
    CGdiObject<HBITMAP> m_bmpArrowSecond;
    CGdiObject<HBITMAP> m_bmpChannel;
    CGdiObject<HBITMAP> m_bmpChannelTinted;  // only while a thumb colour is set
    bool m_bThumbKeysPending = true;         // channel keys 3 and 4 not yet filled in
    bool m_bThumbHotKeysPending = true;
    HCURSOR m_hHandCursor = nullptr;
    bool m_bOwnHandCursor = false;
    COLORREF m_crThumb = 0;
    COLORREF m_crThumbHot = THUMB_HOT_DEFAULT;
    COLORREF m_crHighlight;
    bool m_bThumbColor = false;
    bool m_bChannelTint = true;
    bool m_bGreyKey = true;
};

// NT 6 or later: the hover and focus frames take the later system's blue.
bool IsVistaOrLater();

}  // namespace lumora
