#pragma once
// PLACEHOLDER desktop view, so that the frame and start-up can be built and
// tested before the real desktop lands. It loads nothing and paints black.
// The real view replaces this file and lumora_view_win.cpp, keeping the four
// members the frame uses: the constructor taking the context, Create as a
// child, OnInitialUpdate and FirstWallpaperSize.
#include "app/app_context.h"
#include "framework/window_win.h"

namespace lumora {

class CLumoraView : public CWnd {
public:
    // Reads the configuration and loads every shared picture (the real view);
    // a broken installation ends the process from here.
    explicit CLumoraView(const AppContext& context);

    // The view as the frame's child window filling `rect` (client coordinates).
    [[nodiscard]] bool Create(HWND parent, const RECT& rect);
    // Once the frame is set up, before it is shown.
    void OnInitialUpdate();
    // Width and height of the first wallpaper: the size of the frame.
    SIZE FirstWallpaperSize() const;

protected:
    void OnPaint() override;
    bool OnEraseBkgnd(HDC) override { return true; }

private:
    const AppContext& m_context;
};

}  // namespace lumora
