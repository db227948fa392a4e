/*
 * Keeps one composite picture per page and brings it up to date when its columns are about to
 * show. Invalidation only records page-local dirty areas on pages already built; Prepare turns
 * them into redraws through the renderer, or builds a page whole the first time. Pieces maps a
 * scrolled range of columns to parts of those composites, and Compose copies them into a frame and
 * lays the strip on top. Pieces and Composite just read what is there, so Prepare has to run first
 * for the same columns.
 */
#include "desktop/desktop_canvas.h"

#include <algorithm>

namespace lumora {
namespace {

// More separate areas than this on one page are mended as their union.
constexpr size_t kMaxDirtyAreas = 8;

// Rounds down where C++ division rounds toward zero: on pages 240 wide, x = -1 gives -((1 + 239) /
// 240) = -1, not page 0. b must be positive.
int FloorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

}  // namespace

DesktopCanvas::DesktopCanvas(int pageWidth, int height, int pageCount, IPageRenderer& renderer)
    : m_pageWidth(std::max(pageWidth, 1)),
      m_height(std::max(height, 0)),
      m_renderer(renderer),
      m_pages(static_cast<size_t>(std::max(pageCount, 0)))
{
}

void DesktopCanvas::InvalidateIcons(const Rect& area)
{
    if (area.IsEmpty())
        return;
    const int first = std::max(FloorDiv(area.left, m_pageWidth), 0);
    // The right edge is exclusive, so right - 1 is the last column touched: on pages 240 wide,
    // 200..240 stays on page 0 while 200..241 also marks page 1.
    const int last = std::min(FloorDiv(area.right - 1, m_pageWidth), PageCount() - 1);
    for (int p = first; p <= last; ++p) {
        Page& page = m_pages[static_cast<size_t>(p)];
        // An unbuilt page needs no dirty areas, as Build draws it whole from the state at that
        // time.
        if (!page.built)
            continue;
        const Rect local = Intersect(area.Offset(-p * m_pageWidth, 0), {0, 0, m_pageWidth, m_height});
        AddDirty(page, local);
    }
}

void DesktopCanvas::InvalidateAllIcons()
{
    for (Page& page : m_pages) {
        if (!page.built)
            continue;
        page.dirty.assign(1, Rect{0, 0, m_pageWidth, m_height});
    }
}

void DesktopCanvas::AddDirty(Page& page, Rect area)
{
    if (area.IsEmpty())
        return;
    // Swallow every area that overlaps or touches the new one.
    for (bool merged = true; merged;) {
        // A merged area is larger and may now reach areas already passed over, so the scan starts
        // again; the erase also invalidates the iterator. Each round removes one entry, so the
        // loop ends.
        merged = false;
        for (auto it = page.dirty.begin(); it != page.dirty.end(); ++it) {
            if (!Intersect(it->Inflate(1, 1), area).IsEmpty()) {
                area = Union(area, *it);
                page.dirty.erase(it);
                merged = true;
                break;
            }
        }
    }
    page.dirty.push_back(area);
    if (page.dirty.size() > kMaxDirtyAreas) {
        Rect all;
        for (const Rect& r : page.dirty)
            all = Union(all, r);
        page.dirty.assign(1, all);
    }
}

void DesktopCanvas::Prepare(int scrollPos, int width)
{
    const int firstPage = std::max(FloorDiv(scrollPos, m_pageWidth), 0);
    const int lastPage = std::min(FloorDiv(scrollPos + width - 1, m_pageWidth), PageCount() - 1);
    for (int p = firstPage; p <= lastPage; ++p)
        MakeReady(p);
}

// On pages 240 wide, scrollPos 100 and width 240 give columns 100..240 of page 0 at frame x 0, and
// columns 0..100 of page 1 at frame x 140.
std::vector<DesktopCanvas::Piece> DesktopCanvas::Pieces(int scrollPos, int width, int top, int bottom) const
{
    std::vector<Piece> pieces;
    top = std::max(top, 0);
    bottom = std::min(bottom, m_height);
    if (top >= bottom)
        return pieces;
    const int firstPage = std::max(FloorDiv(scrollPos, m_pageWidth), 0);
    const int lastPage = std::min(FloorDiv(scrollPos + width - 1, m_pageWidth), PageCount() - 1);
    for (int p = firstPage; p <= lastPage; ++p) {
        const int pageLeft = p * m_pageWidth;
        const int from = std::max(scrollPos, pageLeft) - pageLeft;
        const int to = std::min(scrollPos + width, pageLeft + m_pageWidth) - pageLeft;
        pieces.push_back({p, {from, top, to, bottom}, {pageLeft + from - scrollPos, top}});
    }
    return pieces;
}

void DesktopCanvas::Compose(PixelSpan frame, int scrollPos, PixelSpan strip)
{
    Prepare(scrollPos, frame.width);
    FillPixels(frame, frame.Bounds(), 0);
    for (const Piece& piece : Pieces(scrollPos, frame.width, 0, frame.height))
        CopyPixels(frame, piece.at, Composite(piece.page), piece.source);
    OverlayMarked(frame, {0, 0}, strip, strip.Bounds());
}

int DesktopCanvas::UnbuiltNeighbour(int scrollPos, int width) const
{
    const int firstPage = FloorDiv(scrollPos, m_pageWidth);
    const int lastPage = FloorDiv(scrollPos + width - 1, m_pageWidth);
    // The right neighbour is tried before the left one. Page numbers are not clamped here, so a
    // neighbour off the canvas fails the range test.
    for (int p : {lastPage + 1, firstPage - 1}) {
        if (p >= 0 && p < PageCount() && !m_pages[static_cast<size_t>(p)].built)
            return p;
    }
    return -1;
}

bool DesktopCanvas::BuildNeighbour(int scrollPos, int width)
{
    const int p = UnbuiltNeighbour(scrollPos, width);
    if (p < 0)
        return false;
    Build(p);
    return true;
}

bool DesktopCanvas::IsBuilt(int page) const
{
    return page >= 0 && page < PageCount() && m_pages[static_cast<size_t>(page)].built;
}

size_t DesktopCanvas::MemoryBytes() const
{
    size_t bytes = 0;
    for (const Page& page : m_pages) {
        if (page.built)
            bytes += static_cast<size_t>(page.composite.width) * page.composite.height * 4;
    }
    return bytes;
}

void DesktopCanvas::MakeReady(int p)
{
    Page& page = m_pages[static_cast<size_t>(p)];
    if (!page.built) {
        Build(p);
        return;
    }
    std::vector<Rect> dirty;
    // Emptying the page's list first means an area added while the renderer runs goes into the new
    // list and does not disturb the loop.
    dirty.swap(page.dirty);
    for (const Rect& area : dirty)
        Mend(p, area);
}

void DesktopCanvas::Build(int p)
{
    Page& page = m_pages[static_cast<size_t>(p)];
    page.composite = m_renderer.CompositeStorage(p);
    page.built = true;
    page.dirty.clear();
    Mend(p, {0, 0, m_pageWidth, m_height});
}

void DesktopCanvas::Mend(int p, const Rect& area)
{
    // No copy of the wallpaper is kept: drawing the area again costs about
    // what copying it would, and a page-sized copy is memory the first paint
    // would have to wait for.
    Page& page = m_pages[static_cast<size_t>(p)];
    CopyPixels(page.composite, {area.left, area.top}, m_renderer.RenderWallpaper(p, area), area);
    // The wallpaper has to be in the composite before this call: the renderer may return one
    // shared layer from both methods, as CDesktopPainter does, and drawing the icons then
    // overwrites it.
    const PixelSpan icons = m_renderer.RenderIcons(p, area);
    MergeKeyed(page.composite, {area.left, area.top}, icons, area, KEY_PIXEL);
}

}  // namespace lumora
