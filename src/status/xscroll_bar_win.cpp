/*
 * Draws and runs a picture-based scroll bar or slider as a child window. Window messages are
 * turned into calls on m_core, which holds the position, the hover and pressed states and the
 * rectangles; painting reads them back from there. Thumb bitmaps are loaded at creation and again
 * when the thumb colour changes, and a coloured thumb is recoloured in memory. A paint goes
 * through one CMemDC in a fixed order, the channel ahead of the thumb, because the thumb's ends
 * copy their colours from the channel already drawn. Notify reports to the parent by scroll
 * messages and to accessibility clients by events.
 */
#include "status/xscroll_bar_win.h"

#include <vector>

#include "framework/picture_win.h"
#include "res/resource.h"
#include "status/memdc_win.h"
#include "status/slider_access.h"

namespace lumora {

namespace {

constexpr wchar_t CLASS_NAME[] = L"LumoraXScrollBar";
constexpr int WINHLP32_HAND_CURSOR = 106;

HBITMAP LoadBitmapResource(int id)
{
    return static_cast<HBITMAP>(
        LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP bm{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(bm), &bm))
        return SIZE{0, 0};
    return SIZE{bm.bmWidth, bm.bmHeight};
}

// A bitmap's pixels as COLORREF values, rows top first; the bitmap must not
// be selected into a DC meanwhile.
class BitmapPixels {
public:
    // Reads the whole bitmap into memory. When that fails the grid is 0 by 0, so loops over it do
    // nothing and Store() writes nothing.
    explicit BitmapPixels(HBITMAP bitmap) : m_bitmap(bitmap)
    {
        const SIZE size = BitmapSize(bitmap);
        m_info = TopDownDibInfo(size.cx, size.cy);
        m_pixels.resize(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy));
        const CMemoryDC dc;
        if (m_pixels.empty() || !GetDIBits(dc, bitmap, 0, size.cy, m_pixels.data(), &m_info, DIB_RGB_COLORS))
            m_pixels.clear();
        // Swap is its own inverse, so Store() uses it as well. The orange RGB(255, 150, 45) is
        // read as 0x00FF962D and becomes the COLORREF 0x002D96FF.
        for (ColorRef& px : m_pixels)
            px = Swap(px);
        // The grid points into m_pixels: a copy of this object would still point at the original's
        // pixels.
        m_grid = {m_pixels.data(), m_pixels.empty() ? 0 : size.cx, m_pixels.empty() ? 0 : size.cy};
    }

    const PixelGrid& Grid() const { return m_grid; }

    // Changes made through Grid() reach the bitmap here. The swap is done on a copy, so the grid
    // stays in COLORREF order and can be used again.
    void Store()
    {
        if (m_pixels.empty())
            return;
        std::vector<ColorRef> raw(m_pixels);
        for (ColorRef& px : raw)
            px = Swap(px);
        const CMemoryDC dc;
        SetDIBits(dc, m_bitmap, 0, static_cast<UINT>(m_grid.height), raw.data(), &m_info, DIB_RGB_COLORS);
    }

private:
    // Memory holds B, G, R, X; a COLORREF R, G, B.
    static ColorRef Swap(ColorRef v) { return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF); }

    HBITMAP m_bitmap;
    BITMAPINFO m_info{};
    std::vector<ColorRef> m_pixels;
    PixelGrid m_grid{nullptr, 0, 0};
};

void FrameWith(HDC dc, RECT r, HBRUSH brush)
{
    FrameRect(dc, &r, brush);
}

RECT Deflated(RECT r, int l, int t, int rt, int b)
{
    return RECT{r.left + l, r.top + t, r.right - rt, r.bottom - b};
}

}  // namespace

bool IsVistaOrLater()
{
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (!GetVersionExW(&info))
        return false;
#pragma GCC diagnostic pop
    return info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion >= 6;
}

CXScrollBar::CXScrollBar() : m_core(*this), m_crHighlight(IsVistaOrLater() ? HIGHLIGHT_VISTA : HIGHLIGHT_CLASSIC)
{
}

CXScrollBar::~CXScrollBar()
{
    // While the object is whole, so that no late message paints with freed bitmaps.
    DestroyWindow();
    // The system's hand cursor is shared and must not be destroyed; only our copy is.
    if (m_hHandCursor && m_bOwnHandCursor)
        DestroyCursor(m_hHandCursor);
}

bool CXScrollBar::Create(DWORD style, HWND parent, const RECT& rect, UINT id)
{
    m_pNotifyWnd = parent;
    LoadHandCursor();
    // Set before the window exists, since the choice of bitmaps, the layout and the scroll message
    // depend on it. A style without SBS_VERT is horizontal.
    m_core.m_bHorizontal = (style & SBS_VERT) == 0;
    static const bool registered = RegisterWindowClass(CLASS_NAME, CS_HREDRAW | CS_VREDRAW, nullptr, nullptr, nullptr);
    if (!registered || !CreateEx(0, CLASS_NAME, L"", style, rect, parent, id))
        return false;

    LoadThumbBitmaps();
    if (m_bmpThumb) {
        const SIZE size = BitmapSize(m_bmpThumb.Get());
        m_core.Layout(size.cx, size.cy, FromRECT(GetClientRect()));
    }
    const bool horizontal = m_core.m_bHorizontal;
    m_bmpArrowFirst.Reset(LoadBitmapResource(horizontal ? IDB_HSCROLL_LEFT : IDB_VSCROLL_UP));
    m_bmpArrowSecond.Reset(LoadBitmapResource(horizontal ? IDB_HSCROLL_RIGHT : IDB_VSCROLL_DOWN));
    return true;
}

bool CXScrollBar::CreateFromStatic(DWORD style, HWND dialog, int staticId, UINT id)
{
    HWND placeholder = ::GetDlgItem(dialog, staticId);
    if (!placeholder)
        return false;
    RECT rc{};
    ::GetWindowRect(placeholder, &rc);
    // GetWindowRect gives screen coordinates, while a child is placed in its parent's. A RECT is
    // two points, so a count of 2 converts both corners.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rc), 2);
    ::ShowWindow(placeholder, SW_HIDE);
    return Create(style, dialog, rc, id);
}

CXScrollBar& CXScrollBar::SetRange(int minPos, int maxPos, bool redraw)
{
    m_core.SetRange(minPos, maxPos);
    if (redraw && m_hWnd)
        Invalidate();
    return *this;
}

// XCLR_NONE goes back to the uncoloured thumb. The bitmaps are loaded afresh because recolouring
// rewrites their pixels in place. No repaint is asked for here.
CXScrollBar& CXScrollBar::SetThumbColor(COLORREF colour)
{
    m_crThumb = colour;
    m_bThumbColor = colour != XCLR_NONE;
    LoadThumbBitmaps();
    return *this;
}

CXScrollBar& CXScrollBar::SetGreyKey(bool grey)
{
    m_bGreyKey = grey;
    return *this;
}

int CXScrollBar::SetPos(int pos, bool redraw)
{
    const int previous = m_core.SetPos(pos);
    if (redraw && m_hWnd)
        Invalidate();
    // Compared with what the core kept, not with the argument, so a call that leaves the position
    // alone raises no event.
    if (previous != m_core.GetPos())
        CAccessibleHost::Notify(EVENT_OBJECT_VALUECHANGE, m_hWnd, CHILDID_SELF);
    return previous;
}

void CXScrollBar::LoadHandCursor()
{
    if (m_hHandCursor)
        return;
    m_hHandCursor = LoadCursorW(nullptr, IDC_HAND);
    if (m_hHandCursor)
        return;
    // Systems without a hand cursor of their own have one in the help program.
    wchar_t path[MAX_PATH];
    const UINT n = GetWindowsDirectoryW(path, MAX_PATH);
    // The 14 is the 13 characters of the name with its backslash plus the terminator. A directory
    // path of 245 characters is the longest accepted; a return value above the buffer size,
    // meaning that the path did not fit, is refused by the same test.
    if (n == 0 || n + 14 >= MAX_PATH)
        return;
    lstrcatW(path, L"\\winhlp32.exe");
    HMODULE module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return;
    if (HCURSOR cursor = LoadCursorW(module, MAKEINTRESOURCEW(WINHLP32_HAND_CURSOR))) {
        // The cursor belongs to the module, which is freed below, so a copy is kept. The flag
        // tells the destructor to destroy it.
        m_hHandCursor = CopyIcon(cursor);
        m_bOwnHandCursor = m_hHandCursor != nullptr;
    }
    FreeLibrary(module);
}

void CXScrollBar::LoadThumbBitmaps()
{
    const bool horizontal = m_core.m_bHorizontal;
    const int id = m_bThumbColor ? (horizontal ? IDB_HSCROLL_THUMB_KEYED : IDB_VSCROLL_THUMB_KEYED)
                                 : (horizontal ? IDB_HSCROLL_THUMB : IDB_VSCROLL_THUMB);
    m_bmpThumb.Reset(LoadBitmapResource(id));
    // The same picture twice, because the two are recoloured differently and later rewritten
    // separately by PaintThumb.
    m_bmpThumbHot.Reset(LoadBitmapResource(id));
    if (m_bThumbColor) {
        RecolorThumb(m_bmpThumbHot.Get(), m_crThumbHot);
        RecolorThumb(m_bmpThumb.Get(), m_crThumb);
    }
    // Fresh pictures carry their channel keys again, so the next paint of either has to replace
    // them.
    m_bThumbKeysPending = m_bThumbHotKeysPending = true;
    LoadChannelBitmaps();
}

void CXScrollBar::LoadChannelBitmaps()
{
    // Loaded once rather than at every paint: a resource load costs more than
    // the rest of a repaint under Wine, and the pictures never change.
    const int id = m_core.m_bHorizontal ? IDB_HSCROLL_CHANNEL : IDB_VSCROLL_CHANNEL;
    if (!m_bmpChannel)
        m_bmpChannel.Reset(LoadBitmapResource(id));
    // The tinted picture depends on the thumb colour and is dropped first; while it is missing,
    // PaintChannel uses the plain one.
    m_bmpChannelTinted.Reset();
    if (!m_bmpChannel || !m_bChannelTint || !m_bThumbColor)
        return;
    // Loaded for its size and format: the loop below overwrites every pixel with a tint that
    // depends on the distance across the bar.
    m_bmpChannelTinted.Reset(LoadBitmapResource(id));
    if (!m_bmpChannelTinted)
        return;
    // Across the bar: tint 0.92, tint 0.87, then 0.80 to the far side.
    const ChannelTintSet tints = ChannelTints(m_crThumb);
    BitmapPixels pixels(m_bmpChannelTinted.Get());
    const PixelGrid& grid = pixels.Grid();
    for (int y = 0; y < grid.height; y++)
        for (int x = 0; x < grid.width; x++)
            grid.At(x, y) = ChannelTintAt(tints, m_core.m_bHorizontal ? y : x);
    pixels.Store();
}

void CXScrollBar::RecolorThumb(HBITMAP bitmap, COLORREF colour)
{
    if (!bitmap)
        return;
    BitmapPixels pixels(bitmap);
    RecolorThumbPixels(pixels.Grid(), colour, m_bThumbColor, m_bGreyKey);
    pixels.Store();
}

void CXScrollBar::Notify(int code, int pos)
{
    if (!m_pNotifyWnd || !IsWindow(m_pNotifyWnd))
        return;
    const UINT msg = m_core.m_bHorizontal ? WM_HSCROLL : WM_VSCROLL;
    // Sent, not posted, so the parent has handled the change before the event goes out. The pop-up
    // tells its two sliders apart by the window in lParam and reads the position from GetPos().
    SendMessageW(m_pNotifyWnd, msg, ScrollWParam(code, pos), reinterpret_cast<LPARAM>(m_hWnd));
    CAccessibleHost::Notify(EVENT_OBJECT_VALUECHANGE, m_hWnd, CHILDID_SELF);
}

AccNode CXScrollBar::AccessibleTree()
{
    return SliderAccessTree(m_strAccessibleName, m_core.GetPos(), m_core.m_nRange);
}

bool CXScrollBar::PreTranslateMessage(MSG& msg)
{
    if (msg.message != WM_KEYDOWN || !HasFocus())
        return false;
    // A key the bar takes has already moved and painted the thumb.
    return m_core.KeyDown(static_cast<int>(msg.wParam));
}

LRESULT CXScrollBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (m_access.Handle(m_hWnd, msg, wParam, lParam, result))
        return result;
    switch (msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // PaintThumb draws a focused thumb hot, so a change of focus needs a repaint.
        const LRESULT result = Default();
        Invalidate();
        return result;
    }
    case WM_SETCURSOR:
        ::SetCursor(m_core.m_bThumbHover && m_hHandCursor ? m_hHandCursor : LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    default:
        return CWnd::WindowProc(msg, wParam, lParam);
    }
}

void CXScrollBar::OnPaint()
{
    PAINTSTRUCT ps;
    // BeginPaint clears the update region even when Redraw has nothing to draw; without it Windows
    // would keep sending WM_PAINT.
    HDC dc = BeginPaint(m_hWnd, &ps);
    Redraw(dc);
    EndPaint(m_hWnd, &ps);
}

void CXScrollBar::OnSize(UINT, int, int)
{
    Default();
    if (m_hWnd)
        m_core.Resize(FromRECT(GetClientRect()));
}

void CXScrollBar::OnTimer(UINT_PTR id)
{
    // The position is asked for because a window without the mouse capture gets no mouse moves
    // once the cursor has left it. Point and window rectangle are both brought to client
    // coordinates, so the core can compare them.
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(m_hWnd, &cursor);
    RECT window = GetWindowRect();
    MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&window), 2);
    m_core.Timer(static_cast<int>(id), Point{cursor.x, cursor.y}, FromRECT(window));
    Default();
}

void CXScrollBar::OnLButtonDown(UINT, POINT pt)
{
    m_core.ButtonDown(Point{pt.x, pt.y});
    Default();
}

void CXScrollBar::OnMouseMove(UINT, POINT pt)
{
    m_core.MouseMove(Point{pt.x, pt.y});
    Default();
}

void CXScrollBar::OnLButtonUp(UINT, POINT pt)
{
    m_core.ButtonUp(Point{pt.x, pt.y});
    Default();
}

void CXScrollBar::Redraw(HDC dc)
{
    if (!m_hWnd)
        return;
    const Rect& client = m_core.m_rectClient;
    if (client.IsEmpty())
        return;
    if (dc) {
        Paint(dc);
        return;
    }
    const CClientDC own(m_hWnd);
    Paint(own);
}

void CXScrollBar::PaintArrow(HDC mem, HDC src, HBITMAP bitmap, const Rect& arrow, bool pressed, bool hover,
                             const RECT& copyInset, const RECT& hoverInset, HBRUSH frame, HBRUSH highlight)
{
    RECT r = ToRECT(arrow);
    if (pressed)
        OffsetRect(&r, 1, 1);
    if (bitmap) {
        const CSelectObject picked(src, bitmap);
        const RECT d = Deflated(r, copyInset.left, copyInset.top, copyInset.right, copyInset.bottom);
        StretchBlt(mem, d.left, d.top, d.right - d.left, d.bottom - d.top, src, 0, 0, m_core.m_nThumbWidth,
                   m_core.m_nThumbHeight, SRCCOPY);
    }
    if (hover) {
        // Two one-pixel frames, the second shifted: an arrow at 0, 0, 20, 20 with insets of 1 gets
        // frames at 1, 1, 19, 19 and 2, 2, 20, 20.
        RECT h = Deflated(ToRECT(arrow), hoverInset.left, hoverInset.top, hoverInset.right, hoverInset.bottom);
        FrameWith(mem, h, highlight);
        OffsetRect(&h, 1, 1);
        FrameWith(mem, h, highlight);
    } else {
        FrameWith(mem, ToRECT(arrow), frame);
    }
}

void CXScrollBar::PaintChannel(HDC mem, HDC src)
{
    if (!m_bmpChannel)
        return;
    const bool horizontal = m_core.m_bHorizontal;
    const Rect& client = m_core.m_rectClient;
    const int tw = m_core.m_nThumbWidth, th = m_core.m_nThumbHeight;
    const int c = m_core.ThumbCentre(), cs = m_core.ChannelStart(), cl = m_core.ChannelLength();
    // Stretches a strip one pixel wide along the bar, so the channel picture needs to vary just
    // across it.
    auto copy = [&](HBITMAP column, int from, int length) {
        const CSelectObject picked(src, column);
        if (horizontal)
            StretchBlt(mem, from, client.top + 1, length, client.Height() - 1, src, 0, 0, 1, th, SRCCOPY);
        else
            StretchBlt(mem, client.left + 1, from, client.Width() - 1, length, src, 0, 0, tw, 1, SRCCOPY);
    };
    // Plain from the thumb's centre to the end; tinted before it when a thumb colour is set.
    copy(m_bmpChannel.Get(), c, cs + cl - c);
    // With the channel starting at 20, 100 long, and the thumb's centre at 60, the plain part is
    // 60 pixels from 60 and this one 40 from 20.
    copy(m_bmpChannelTinted ? m_bmpChannelTinted.Get() : m_bmpChannel.Get(), cs, c - cs);
}

void CXScrollBar::PaintThumb(HDC mem, HDC src, HBRUSH highlight)
{
    const bool horizontal = m_core.m_bHorizontal;
    const bool hot = m_core.m_bThumbHover || HasFocus();
    HBITMAP thumb = hot ? m_bmpThumbHot.Get() : m_bmpThumb.Get();
    if (!thumb)
        return;

    // The thumb's ends take the channel's colours, so they blend into it. That
    // writes into the thumb bitmap, so once done the keys are gone for good.
    bool& pending = hot ? m_bThumbHotKeysPending : m_bThumbKeysPending;
    // Runs once per loaded bitmap, at its first paint, and reads the channel's colours from mem.
    // PaintChannel must have drawn there, and the thumb must not yet cover it.
    if (pending) {
        pending = false;
        BitmapPixels pixels(thumb);
        const PixelGrid& grid = pixels.Grid();
        const int cs = m_core.ChannelStart(), last = cs + m_core.ChannelLength() - 1;
        const int across = horizontal ? grid.height : grid.width;
        std::vector<ColorRef> start(static_cast<size_t>(across)), end(static_cast<size_t>(across));
        for (int i = 0; i < across; i++) {
            start[i] = horizontal ? GetPixel(mem, cs, i) : GetPixel(mem, i, cs);
            end[i] = horizontal ? GetPixel(mem, last, i) : GetPixel(mem, i, last);
        }
        ReplaceChannelKeys(grid, horizontal, start.data(), end.data());
        pixels.Store();
    }

    const RECT r = ToRECT(m_core.m_rectThumb);
    {
        const CSelectObject picked(src, thumb);
        StretchBlt(mem, r.left, r.top, r.right - r.left, r.bottom - r.top, src, 0, 0, m_core.m_nThumbWidth,
                   m_core.m_nThumbHeight, SRCCOPY);
    }

    // A coloured thumb shows that it is hot by its second bitmap's colour; an uncoloured one has
    // two copies of one picture and needs the frame.
    if (!m_bThumbColor && hot) {
        RECT f = horizontal ? Deflated(r, 1, 1, 1, 2) : Deflated(r, 1, 1, 1, 1);
        FrameWith(mem, f, highlight);
        f = Deflated(f, 1, 1, 1, 1);
        FrameWith(mem, f, highlight);
    }
}

void CXScrollBar::Paint(HDC dc)
{
    const XScrollCore& core = m_core;
    const bool horizontal = core.m_bHorizontal;
    const RECT client = ToRECT(core.m_rectClient);
    CMemDC mem(dc, client);
    const CGdiObject frameBrush(CreateSolidBrush(XSCROLL_FRAME));
    const CGdiObject highlightBrush(CreateSolidBrush(m_crHighlight));
    HBRUSH frame = frameBrush.Get(), highlight = highlightBrush.Get();
    // Each picture is selected only while it is copied: the thumb's pixels are rewritten between paints.
    const CMemoryDC src(nullptr, dc);

    // The arrow pictures sit a pixel in from one side, and their hover frames differ in the same way.
    if (horizontal)
        PaintArrow(mem, src, m_bmpArrowFirst.Get(), core.m_rectLeftArrow, core.m_bLeftPressed, core.m_bLeftHover,
                   RECT{0, 1, 0, 0}, RECT{1, 1, 1, 1}, frame, highlight);
    else
        PaintArrow(mem, src, m_bmpArrowFirst.Get(), core.m_rectUpArrow, core.m_bUpPressed, core.m_bUpHover,
                   RECT{0, 0, 0, 0}, RECT{1, 1, 1, 1}, frame, highlight);
    // Has to come before the channel and the thumb are drawn: the channel is split at the thumb's
    // centre, and the thumb is drawn at m_rectThumb.
    m_core.UpdateThumbRect();
    PaintChannel(mem, src);
    if (horizontal)
        PaintArrow(mem, src, m_bmpArrowSecond.Get(), core.m_rectRightArrow, core.m_bRightPressed, core.m_bRightHover,
                   RECT{0, 1, 0, 0}, RECT{0, 1, 1, 1}, frame, highlight);
    else
        PaintArrow(mem, src, m_bmpArrowSecond.Get(), core.m_rectDownArrow, core.m_bDownPressed, core.m_bDownHover,
                   RECT{0, 0, 1, 0}, RECT{1, 0, 1, 1}, frame, highlight);
    // With a range of zero there is nothing to slide, so no thumb is drawn.
    if (core.m_nRange != 0)
        PaintThumb(mem, src, highlight);
    FrameWith(mem, client, frame);
}

}  // namespace lumora
