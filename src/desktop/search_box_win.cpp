/*
 * Owns one edit child window and its font. Create makes both once, Show and Hide toggle the
 * window, and Search turns its text into an address for the shell launcher.
 */
#include "desktop/search_box_win.h"

#include <string>

#include "desktop/search_url.h"
#include "framework/window_win.h"
#include "home/app_context.h"

namespace lumora {

CSearchBox::~CSearchBox()
{
    // A parent window destroys its children with itself, so the handle may be dead by now.
    if (m_searchEdit && IsWindow(m_searchEdit))
        ::DestroyWindow(m_searchEdit);
}

void CSearchBox::Create(HWND view)
{
    if (m_searchEdit)
        return;
    const Rect& rc = m_places.edit;
    m_searchEdit = CreateWindowExW(
        0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, rc.left, rc.top, rc.Width(), rc.Height(),
        view, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(SEARCH_EDIT_ID)), ModuleInstance(), nullptr);
    if (m_searchEdit)
        ::ShowWindow(m_searchEdit, SW_HIDE);
    // A failed window creation keeps the font, and the next Create tries only the window again.
    if (!m_fontSearch) {
        m_fontSearch.Reset(CreateFontW(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Arial"));
    }
    if (m_searchEdit)
        SendMessageW(m_searchEdit, WM_SETFONT, reinterpret_cast<WPARAM>(m_fontSearch.Get()), TRUE);
}

void CSearchBox::Show(HWND view)
{
    Create(view);
    if (m_searchEdit)
        ::ShowWindow(m_searchEdit, SW_SHOW);
}

void CSearchBox::Hide()
{
    if (m_searchEdit)
        ::ShowWindow(m_searchEdit, SW_HIDE);
}

void CSearchBox::Search(IShellLauncher& shell, HWND view) const
{
    // The length leaves out the terminator, hence the extra character; the resize then cuts the
    // text to what was really copied.
    const int length = GetWindowTextLengthW(m_searchEdit);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(m_searchEdit, text.data(), length + 1)));
    // Whether a browser opened is not looked at.
    (void)shell.Open(BuildSearchUrl(SearchUrlBase, text), L"", L"", SW_SHOWNORMAL, view);
}

}  // namespace lumora
