#pragma once
// The web search of the home page: a hidden edit box over the search-bar
// picture that shows when the pointer moves over its place, hides on a press
// or a page turn, and on Enter opens the browser at the search address.
#include <windows.h>

#include "framework/gdi_win.h"
#include "framework/geometry.h"
#include "home/config.h"

namespace lumora {

class IShellLauncher;

constexpr UINT SEARCH_EDIT_ID = 12345;

class CSearchBox {
public:
    CSearchBox() = default;
    ~CSearchBox();
    CSearchBox(const CSearchBox&) = delete;
    CSearchBox& operator=(const CSearchBox&) = delete;

    // Where "search.ini" puts the box and the picture.
    void Place(const SearchConfig& places) { m_places = places; }
    // The hidden box, a child of `view` with id SEARCH_EDIT_ID; once.
    void Create(HWND view);
    HWND Window() const { return m_searchEdit; }
    // The box's place and the search-bar picture's (x from the home page's left edge).
    const Rect& EditRect() const { return m_places.edit; }
    const Rect& PictureRect() const { return m_places.picture; }

    // Shows the box, made first if need be.
    void Show(HWND view);
    void Hide();
    // Enter in the box: the browser opens at the address of what it holds.
    void Search(IShellLauncher& shell, HWND view) const;

private:
    SearchConfig m_places;
    HWND m_searchEdit = nullptr;
    CGdiObject<HFONT> m_fontSearch;
};

}  // namespace lumora
