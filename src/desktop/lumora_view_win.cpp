// PLACEHOLDER: see lumora_view_win.h.
#include "desktop/lumora_view_win.h"

namespace lumora {

namespace {
const wchar_t VIEW_CLASS[] = L"LumoraView";
constexpr UINT_PTR VIEW_ID = 0xE900;  // the first pane of a frame
}  // namespace

CLumoraView::CLumoraView(const AppContext& context) : m_context(context) {}

bool CLumoraView::Create(HWND parent, const RECT& rect)
{
    return RegisterWindowClass(VIEW_CLASS, CS_DBLCLKS) &&
           CreateEx(0, VIEW_CLASS, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, VIEW_ID);
}

void CLumoraView::OnInitialUpdate() {}

SIZE CLumoraView::FirstWallpaperSize() const
{
    return SIZE{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

void CLumoraView::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(m_hWnd, &ps);
    FillRect(hdc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EndPaint(m_hWnd, &ps);
}

}  // namespace lumora
