#pragma once
// The composed desktop: N pages of W x H pixels side by side. Each page keeps
// the composite of wallpaper and icons, built the first time the page shows
// and mended in place where icons change, from its wallpaper and icons drawn
// again inside the changed area only. A paint
// then only copies the visible columns of one or two pages and overlays the
// title-bar strip: the cost of a frame does not depend on how many pages or
// icons there are.
#include <cstddef>
#include <vector>

#include "framework/geometry.h"
#include "framework/pixels.h"
#include "home/colours.h"

namespace lumora {

// Draws the layers of one page; page p covers canvas x from p * W to (p + 1) * W.
class IPageRenderer {
public:
    virtual ~IPageRenderer() = default;
    // Where the composite of the page lives (W x H), asked once per page; it
    // must stay valid as long as the renderer (a DIB section the painter can
    // copy to the window from).
    virtual PixelSpan CompositeStorage(int page) = 0;
    // The wallpaper layer of the page (W x H) at least inside `area` (page
    // coordinates); valid until the next call.
    virtual PixelSpan RenderWallpaper(int page, const Rect& area) = 0;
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

    // Builds or mends the pages that the columns [scrollPos, scrollPos + width) show.
    void Prepare(int scrollPos, int width);

    // Where the rows [top, bottom) of the columns [scrollPos, scrollPos +
    // width) come from: parts of page composites and their place in a frame
    // whose left edge is canvas x = scrollPos. Parts beyond the canvas have
    // no piece. Prepare first.
    struct Piece {
        int page;
        Rect source;  // page coordinates
        Point at;     // frame coordinates
    };
    std::vector<Piece> Pieces(int scrollPos, int width, int top, int bottom) const;
    PixelSpan Composite(int page) const { return m_pages[static_cast<size_t>(page)].composite; }

    // Fills `frame` with the canvas from x = scrollPos on (black beyond the
    // canvas), then lays `strip` over its top-left corner (marked pixels only;
    // it may be empty). Prepares first.
    void Compose(PixelSpan frame, int scrollPos, PixelSpan strip);

    // Builds one page next to the columns [scrollPos, scrollPos + width) that
    // has not been built yet; false when there is none.
    bool BuildNeighbour(int scrollPos, int width);
    // That page, or -1.
    int UnbuiltNeighbour(int scrollPos, int width) const;

    bool IsBuilt(int page) const;
    size_t MemoryBytes() const;

private:
    struct Page {
        bool built = false;
        PixelSpan composite;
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
