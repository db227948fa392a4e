#pragma once
// The composed desktop: N pages of W x H pixels side by side. Each page keeps
// its wallpaper layer and the composite of wallpaper and icons in plain
// memory, built the first time the page shows and mended in place where icons
// change. A paint then only copies the visible columns of one or two pages
// and overlays the title-bar strip: the cost of a frame does not depend on
// how many pages or icons there are.
#include <cstddef>
#include <vector>

#include "framework/geometry.h"
#include "framework/pixels.h"

namespace lumora {

constexpr uint32_t KEY_COLOUR = PixelRgb(204, 204, 204);
constexpr uint32_t SELECTED_FILL = PixelRgb(255, 99, 23);

// Draws the layers of one page; page p covers canvas x from p * W to (p + 1) * W.
class IPageRenderer {
public:
    virtual ~IPageRenderer() = default;
    // The wallpaper layer of the page (W x H); valid until the next call.
    virtual PixelSpan RenderWallpaper(int page) = 0;
    // The icon layer of the page at least inside `area` (page coordinates):
    // KEY_COLOUR where no icon is; valid until the next call.
    virtual PixelSpan RenderIcons(int page, const Rect& area) = 0;
};

class DesktopCanvas {
public:
    DesktopCanvas(int pageWidth, int height, int pageCount, IPageRenderer& renderer);

    int PageWidth() const { return m_pageWidth; }
    int Height() const { return m_height; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }

    // The icon layer changed inside `area` (canvas coordinates): pages built
    // so far redraw that part before they show again.
    void InvalidateIcons(const Rect& area);
    void InvalidateAllIcons();

    // Fills `frame` with the canvas from x = scrollPos on (black beyond the
    // canvas), then lays `strip` over its top-left corner (marked pixels only;
    // it may be empty). Pages are built or mended first as needed.
    void Compose(PixelSpan frame, int scrollPos, PixelSpan strip);

    // Builds one page next to the columns [scrollPos, scrollPos + width) that
    // has not been built yet; false when there is none.
    bool BuildNeighbour(int scrollPos, int width);

    bool IsBuilt(int page) const;
    size_t MemoryBytes() const;

private:
    struct Page {
        bool built = false;
        PixelBuffer wallpaper;
        PixelBuffer composite;
        std::vector<Rect> dirty;  // page coordinates
    };

    void MakeReady(int page);
    void Build(int page);
    void Mend(int page, const Rect& area);
    void AddDirty(Page& page, Rect area);

    int m_pageWidth;
    int m_height;
    IPageRenderer& m_renderer;
    std::vector<Page> m_pages;
};

}  // namespace lumora
