#pragma once
// Paints the desktop view. Wallpapers (with the search bar on the home page)
// and icons are merged per page, on memory, when a page first shows and
// again only where an icon's look changed; the title bar and the live status
// strip (battery, status icons, clock) are flattened into one keyed overlay
// when they change. A paint composes the few rows under that overlay on
// memory and copies them and the rest of the visible columns straight from
// the page composites (32-bit DIB sections) to the window: opaque copies, so
// every wallpaper colour shows, and about one screen of pixels per paint.
// It paints the pictures it is given: a page's pictures are in place before
// the page shows or is built (UnbuiltNeighbour), or it shows without them.
#include <windows.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desktop/desktop_canvas.h"
#include "desktop/icon_looks.h"
#include "framework/gdi_win.h"
#include "framework/geometry.h"
#include "framework/picture_win.h"
#include "home/clock.h"
#include "status/title_bar_win.h"

namespace lumora {

class IconItem;
class CIconPainter;
class SharedPictures;

using IconPages = std::map<int, std::vector<std::unique_ptr<IconItem>>>;

struct DesktopScene {
    const IconPages* pages = nullptr;
    const SharedPictures* pictures = nullptr;
    IClock* clock = nullptr;  // the title bar's clock text
    int pageWidth = 0;        // W
    int height = 0;           // of the first wallpaper
    int pageCount = 0;        // N
    int homePage = 0;
    Rect searchPicture;  // x relative to the home page's left edge
    // The title bar's live items, battery gauge first (no picture function:
    // none yet); the clock's bottom edge is the gauge's, the title bar's
    // height while there is no gauge.
    const StatusItem* battery = nullptr;
    const std::vector<StatusItem>* statusItems = nullptr;
};

class CDesktopPainter : private IPageRenderer {
public:
    explicit CDesktopPainter(const DesktopScene& scene);
    ~CDesktopPainter() override;
    CDesktopPainter(const CDesktopPainter&) = delete;
    CDesktopPainter& operator=(const CDesktopPainter&) = delete;

    // Paints `paint` (client coordinates) of a window whose client area is
    // `client` wide and high, scrolled to `scrollPos`.
    void Paint(HDC target, SIZE client, int scrollPos, const RECT& paint);

    // Finds the icons whose look changed (selection, place, picture, icons
    // that came or went) since they were drawn and marks what they cover for
    // redrawing; returns those areas (content coordinates), so the window
    // repaints only them. Every paint does this too.
    std::vector<Rect> FindIconChanges();
    // The icon layer changed inside `area` (content coordinates), for reasons
    // the painter cannot see itself.
    void InvalidateIconArea(const Rect& area);
    // The status strip is drawn again at the next paint. Changes of a status
    // item's picture and of the clock's text are found without this.
    void InvalidateStatus() { m_bStatusDirty = true; }

    // A lifted icon, drawn over everything with its top-left corner at a
    // client point: its picture is made once here, and each move composes
    // only the area under it. Each returns the client area to repaint.
    Rect LiftIcon(const IconItem& icon, Point origin);
    Rect MoveLifted(Point origin);
    Rect DropLifted();
    bool HasLifted() const { return !m_lifted.IsNull(); }

    // Builds one not yet built page beside the shown one, the page
    // UnbuiltNeighbour names; false when none is left.
    bool BuildNeighbour(int scrollPos, int clientWidth);
    int UnbuiltNeighbour(int scrollPos, int clientWidth) const
    {
        return m_canvas.UnbuiltNeighbour(scrollPos, clientWidth);
    }

    size_t MemoryBytes() const;

private:
    PixelSpan CompositeStorage(int page) override;
    PixelSpan RenderWallpaper(int page, const Rect& area) override;
    PixelSpan RenderIcons(int page, const Rect& area) override;

    std::vector<IconLook> CurrentLooks(std::vector<IconItem*>* order = nullptr) const;
    void UpdateStrip(SIZE client);
    void DrawStatusLayer(const std::wstring& clockText);
    // The gauge's bottom edge, or the title bar's while there is no gauge.
    int ClockBottom() const;

    Rect LiftedRect() const;
    // The lifted icon over the canvas and the strip, on memory, then on `target`.
    void PaintLifted(HDC target, int scrollPos, const Rect& painted);

    DesktopScene m_scene;
    std::unique_ptr<CIconPainter> m_pIconPainter;
    DesktopCanvas m_canvas;
    IconLookTracker m_looks;
    IconAreaMemo m_memo;

    // A page-sized layer to draw pictures and text on, in its DC for the painter's life.
    CPicture m_layer;
    CMemoryDC m_dcLayer;
    std::vector<std::unique_ptr<CPicture>> m_composites;  // per page, once built
    CMemoryDC m_dcSource;                                 // what a paint copies from
    CPicture m_stripFrame;                                // the visible rows under the title-bar strip, composed
    CPicture m_lifted;                                    // premultiplied, transparent around the icon
    Point m_ptLifted;
    CPicture m_liftedFrame;  // what shows under and in the lifted icon, composed

    std::vector<const CPicture*> m_drawnStatus;
    std::wstring m_strDrawnClock;
    bool m_bStatusDirty = true;
    CPicture m_titleLayer;   // KEY_COLOUR around the title-bar picture
    CPicture m_statusLayer;  // white around the live items
    PixelBuffer m_strip;     // both flattened, marked where opaque
};

}  // namespace lumora
