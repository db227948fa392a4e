/*
 * Shows the desktop in a window from pictures prepared on memory: page composites that
 * DesktopCanvas has it render, a strip flattened from the title bar and the live status items, and
 * a lifted icon blended in last. Paint sets the order: find changed icons, refresh the strip,
 * prepare the visible pages, then copy to the window. Wallpaper and icons are drawn on one shared
 * layer, so the result of one render call must be used before the next. GDI drawing and direct
 * pixel access take turns on the same bitmaps, which is why GdiFlush stands between them.
 */
#include "desktop/desktop_painter_win.h"

#include <gdiplus.h>

#include <algorithm>

#include "desktop/title_strip.h"
#include "framework/window_win.h"
#include "home/icon_item_win.h"
#include "home/icon_rules.h"
#include "home/lifted_icon.h"
#include "home/shared_pictures_win.h"

namespace lumora {

namespace {

constexpr uint32_t WHITE_PIXEL = PixelRgb(255, 255, 255);
// Drawn areas kept for a selection that comes back: an icon and its
// highlight each, a few pages' worth.
constexpr size_t MEMO_AREAS = 64;
constexpr int MEMO_MAX_PIXELS = 200 * 200;

void ClipTo(HDC dc, const Rect& area)
{
    // The DC keeps a copy of the region.
    const CGdiObject clip(CreateRectRgn(area.left, area.top, area.right, area.bottom));
    SelectClipRgn(dc, clip.Get());
}

// Status pictures are drawn unscaled from their top-left corner into their
// rectangle, cut where the rectangle is smaller.
void DrawUnscaled(HDC dc, const CPicture* picture, const Rect& rect)
{
    // Nothing is drawn for a missing or null picture, so its place keeps the background the caller
    // filled in.
    if (!picture || picture->IsNull())
        return;
    // Source and target get the same size, the smaller of the two: a picture 32 wide in a
    // rectangle 20 wide shows its left 20 columns, and a smaller picture leaves the rest of the
    // rectangle untouched.
    const int w = std::min(rect.Width(), picture->Width());
    const int h = std::min(rect.Height(), picture->Height());
    if (w <= 0 || h <= 0)
        return;
    picture->Draw(dc, RECT{rect.left, rect.top, rect.left + w, rect.top + h}, RECT{0, 0, w, h});
}

std::wstring CurrentClockText(IClock& clock)
{
    return ClockText(clock.Local());
}

}  // namespace

// The canvas receives *this before the painter is fully constructed. That works because its
// constructor only stores the reference; the first render call comes later, when the layer exists.
CDesktopPainter::CDesktopPainter(const DesktopScene& scene)
    : m_scene(scene),
      m_pIconPainter(std::make_unique<CIconPainter>()),
      m_canvas(scene.pageWidth, scene.height, scene.pageCount, *this),
      m_memo(MEMO_AREAS, MEMO_MAX_PIXELS)
{
    m_composites.resize(static_cast<size_t>(std::max(scene.pageCount, 0)));
    if (m_layer.Create(std::max(scene.pageWidth, 1), std::max(scene.height, 1), RGB(0, 0, 0)))
        (void)m_dcLayer.Select(m_layer.Bitmap());
}

CDesktopPainter::~CDesktopPainter() = default;

// Looks and, if asked for, icons come back at matching indexes, which RenderIcons relies on to
// paint icons[i] by looks[i]. The map yields pages in ascending order, so the sequence stays the
// same while the scene does. States are worked out over the whole list at once, not icon by icon.
std::vector<IconLook> CDesktopPainter::CurrentLooks(std::vector<IconItem*>* order) const
{
    std::vector<IconItem*> icons;
    for (const auto& page : *m_scene.pages) {
        for (const auto& icon : page.second)
            icons.push_back(icon.get());
    }
    std::vector<bool> selected(icons.size());
    for (size_t i = 0; i < icons.size(); ++i)
        selected[i] = icons[i]->IsSelected() != 0;
    const std::vector<IconState> states = IconStatesInOrder(selected);

    std::vector<IconLook> looks(icons.size());
    for (size_t i = 0; i < icons.size(); ++i) {
        const IconItem& icon = *icons[i];
        IconLook& look = looks[i];
        look.id = icon.Serial();
        look.pictureVersion = icon.PictureVersion();
        look.state = states[i];
        look.image = icon.GetImageRect();
        look.caption = icon.GetCaptionRect();
        look.hit = icon.GetRect();
        // A selected icon covers other ground than a normal one, also depending on its hit
        // rectangle and number of caption lines, so the bounds have to follow the state.
        look.bounds = states[i] == IconState::Selected
                          ? SelectedIconBounds(look.hit, look.image, look.caption, CaptionLineCount(icon.GetCaption()))
                          : NormalIconBounds(look.image, look.caption);
    }
    if (order)
        order->swap(icons);
    return looks;
}

// The painter owns the picture and the canvas keeps only the span. A second call for the same page
// would free the pixels behind that span, so the canvas asks only when it builds a page.
PixelSpan CDesktopPainter::CompositeStorage(int page)
{
    auto& composite = m_composites[static_cast<size_t>(page)];
    composite = std::make_unique<CPicture>();
    if (!composite->Create(m_scene.pageWidth, m_scene.height, RGB(0, 0, 0)))
        return {};
    return composite->Span();
}

PixelSpan CDesktopPainter::RenderWallpaper(int page, const Rect& area)
{
    // GDI may still hold batched drawing for this bitmap; without the flush it could land on top
    // of the pixels written directly below.
    GdiFlush();
    const PixelSpan layer = m_layer.Span();
    FillPixels(layer, area, 0);
    ClipTo(m_dcLayer, area);
    const int pageLeft = page * m_scene.pageWidth;
    // The area is in page coordinates, the wallpapers lie in content coordinates: on pages 240
    // wide, columns 10..50 of page 2 become 490..530.
    const Rect wanted = area.Offset(pageLeft, 0);
    // Wallpaper i lies at i times its own width, so pictures of another width
    // may reach into this page or leave a gap.
    const auto& wallpapers = m_scene.pictures->Wallpapers();
    for (size_t i = 0; i < wallpapers.size(); ++i) {
        const CPicture& wallpaper = *wallpapers[i];
        // With wallpapers 300 wide on pages 240 wide, wallpaper 1 starts at 300, so page 1
        // (240..480) shows the end of wallpaper 0 in its first 60 columns.
        const int left = static_cast<int>(i) * wallpaper.Width();
        const Rect placed{left, 0, left + wallpaper.Width(), wallpaper.Height()};
        if (!Intersect(placed, wanted).IsEmpty())
            wallpaper.Draw(m_dcLayer, left - pageLeft, 0);
        // A home wallpaper still loading has no width to place the bar by; its
        // own page takes it before that page is built.
        if (static_cast<int>(i) == m_scene.homePage && !wallpaper.IsNull()) {
            // The bar is placed by the home wallpaper's left edge and drawn after that wallpaper,
            // so it lies over it. There is no overlap test: on other pages the offset and the clip
            // cut away what does not reach into the area.
            m_scene.pictures->SearchBar().Draw(m_dcLayer, left + m_scene.searchPicture.left - pageLeft,
                                               m_scene.searchPicture.top);
        }
    }
    SelectClipRgn(m_dcLayer, nullptr);
    // The canvas reads the returned pixels directly, so the drawing must be finished by then.
    GdiFlush();
    return layer;
}

PixelSpan CDesktopPainter::RenderIcons(int page, const Rect& area)
{
    GdiFlush();
    const PixelSpan layer = m_layer.Span();
    const Point origin{page * m_scene.pageWidth, 0};
    const Rect content = area.Offset(origin.x, origin.y);

    std::vector<IconItem*> icons;
    const std::vector<IconLook> looks = CurrentLooks(&icons);
    // The looks that reach into the area, in drawing order, form the memo's key together with page
    // and area. Icons elsewhere are left out, so a change to them does not spoil a match.
    std::vector<IconLook> inArea;
    for (const IconLook& look : looks) {
        if (!Intersect(look.bounds, content).IsEmpty())
            inArea.push_back(look);
    }
    const PixelSpan memo = m_memo.Find(page, area, inArea);
    if (memo.bits) {
        // The remembered pixels start at the area's corner, so they go back to that place in the
        // shared layer. The caller gets the same layer whether the area was remembered or drawn.
        CopyPixels(layer, {area.left, area.top}, memo, memo.Bounds());
        return layer;
    }

    FillPixels(layer, area, KEY_PIXEL);
    ClipTo(m_dcLayer, area);
    SetBkMode(m_dcLayer, TRANSPARENT);
    {
        // The Graphics object shares the DC with plain GDI calls. The block ends its life before
        // the clip is reset and the pixels are read.
        Gdiplus::Graphics graphics(m_dcLayer);
        graphics.SetClip(Gdiplus::Rect(area.left, area.top, area.Width(), area.Height()));
        graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
        const IconItem* selected = nullptr;
        for (size_t i = 0; i < icons.size(); ++i) {
            // The selected icon is noted before the bounds test, as the second loop tests its
            // bounds itself. An icon in a state other than Normal or Selected is painted by
            // neither loop; were several selected, the last one in order would be painted.
            if (looks[i].state == IconState::Selected)
                selected = icons[i];
            if (looks[i].state != IconState::Normal || Intersect(looks[i].bounds, content).IsEmpty())
                continue;
            m_pIconPainter->PaintIcon(*icons[i], m_dcLayer, graphics, origin);
        }
        // The selected icon lies over the others.
        for (size_t i = 0; i < icons.size(); ++i) {
            if (icons[i] == selected && !Intersect(looks[i].bounds, content).IsEmpty())
                m_pIconPainter->PaintSelectedIcon(*selected, m_dcLayer, graphics, origin);
        }
    }
    SelectClipRgn(m_dcLayer, nullptr);
    GdiFlush();
    // Storing comes after the flush, so the memo is given finished pixels.
    m_memo.Store(page, area, inArea, layer);
    return layer;
}

std::vector<Rect> CDesktopPainter::FindIconChanges()
{
    // Both uses of the areas are needed: the canvas redraws its composites there at the next
    // Prepare, and the caller can repaint the same parts of the window.
    std::vector<Rect> areas = m_looks.Update(CurrentLooks());
    for (const Rect& area : areas)
        m_canvas.InvalidateIcons(area);
    return areas;
}

void CDesktopPainter::InvalidateIconArea(const Rect& area)
{
    m_canvas.InvalidateIcons(area);
}

bool CDesktopPainter::BuildNeighbour(int scrollPos, int clientWidth)
{
    return m_canvas.BuildNeighbour(scrollPos, clientWidth);
}

int CDesktopPainter::ClockBottom() const
{
    return m_scene.battery->picture ? m_scene.battery->rect.bottom : m_scene.pictures->TitleBar().Height();
}

void CDesktopPainter::DrawStatusLayer(const std::wstring& clockText)
{
    const CMemoryDC target(m_statusLayer.Bitmap());
    // White is this layer's key when the strip is flattened, so ground left white counts as empty.
    // Filling the whole layer also removes the previous clock text and pictures.
    FillPixels(m_statusLayer.Span(), {0, 0, m_statusLayer.Width(), m_statusLayer.Height()}, WHITE_PIXEL);
    if (m_scene.battery->picture)
        DrawUnscaled(target, m_scene.battery->picture(), m_scene.battery->rect);
    for (const StatusItem& item : *m_scene.statusItems)
        DrawUnscaled(target, item.picture ? item.picture() : nullptr, item.rect);

    const Rect clock = ClockRect(m_scene.pageWidth, ClockBottom());
    Gdiplus::Graphics graphics(target);
    Gdiplus::Font font(L"Arial", 14, Gdiplus::FontStyleBold, Gdiplus::UnitPoint);
    Gdiplus::SolidBrush brush(Gdiplus::Color(255, 250, 186, 31));
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(clock.left), static_cast<Gdiplus::REAL>(clock.top),
                          static_cast<Gdiplus::REAL>(clock.Width()), static_cast<Gdiplus::REAL>(clock.Height()));
    // Arial fits the rectangle; a wider substitute for it would wrap the date
    // out of sight, so the rectangle grows about its centre to one line.
    Gdiplus::RectF needed;
    graphics.MeasureString(clockText.c_str(), static_cast<INT>(clockText.size()), &font, Gdiplus::PointF(0, 0),
                           &needed);
    if (needed.Width > layout.Width)
        layout.Inflate((needed.Width - layout.Width) / 2 + 1, 0);
    graphics.DrawString(clockText.c_str(), static_cast<INT>(clockText.size()), &font, layout, &format, &brush);
    // UpdateStrip reads the layer's pixels right after this method, so GDI+ must have finished
    // drawing.
    graphics.Flush(Gdiplus::FlushIntentionSync);
}

void CDesktopPainter::UpdateStrip(SIZE client)
{
    // The picture pointers tell whether the status items changed. A picture altered in place keeps
    // its pointer and goes unnoticed, which is what InvalidateStatus is for. Null entries stay in
    // the list, so an item gaining or losing its picture shows up as well.
    std::vector<const CPicture*> shown;
    if (m_scene.battery->picture)
        shown.push_back(m_scene.battery->picture());
    for (const StatusItem& item : *m_scene.statusItems)
        shown.push_back(item.picture ? item.picture() : nullptr);
    const std::wstring clockText = CurrentClockText(*m_scene.clock);

    // The strip reaches down to the lowest of title bar, clock and status items, but not below the
    // client area: bottoms of 40, 44 and 52 give 52 rows, or 30 in a client 30 high.
    int height = std::max(m_scene.pictures->TitleBar().Height(), ClockBottom());
    for (const StatusItem& item : *m_scene.statusItems)
        height = std::max(height, item.rect.bottom);
    height = std::min<int>(height, client.cy);
    const int width = static_cast<int>(client.cx);
    if (width <= 0 || height <= 0)
        return;

    const bool resized = m_strip.Width() != width || m_strip.Height() != height;
    if (!resized && !m_bStatusDirty && shown == m_drawnStatus && clockText == m_strDrawnClock)
        return;

    // The title bar is drawn on its layer only when the size changes, while the status layer is
    // redrawn at each update. m_strip takes the new size last, so after a failed Create the sizes
    // still differ and the next paint tries again.
    if (resized) {
        if (!m_titleLayer.Create(width, height, KEY_COLOUR) || !m_statusLayer.Create(width, height, RGB(255, 255, 255)))
            return;
        const CMemoryDC title(m_titleLayer.Bitmap());
        m_scene.pictures->TitleBar().Draw(title, 0, 0);
        m_strip = PixelBuffer(width, height);
    }
    DrawStatusLayer(clockText);
    FlattenKeyedLayers(m_strip.Span(), m_titleLayer.Span(), KEY_PIXEL, m_statusLayer.Span(), WHITE_PIXEL);
    m_drawnStatus = shown;
    m_strDrawnClock = clockText;
    m_bStatusDirty = false;
}

void CDesktopPainter::Paint(HDC target, SIZE client, int scrollPos, const RECT& paint)
{
    if (client.cx <= 0 || client.cy <= 0)
        return;
    (void)FindIconChanges();
    // Changed icons must be marked before Prepare, or the pages would be copied with their old
    // look. The strip must be current before its height divides the rows below.
    UpdateStrip(client);
    m_canvas.Prepare(scrollPos, client.cx);

    const Rect painted = FromRECT(paint);
    auto copy = [&](HBITMAP source, const Rect& from, Point at) {
        // The target is cut to the painted area and the source start moves by the same distance: a
        // piece from column 100 placed at x 0, with painting from x 30, is read from column 100 +
        // 30 - 0 = 130.
        const Rect to = Intersect(from.Offset(at.x - from.left, at.y - from.top), painted);
        if (to.IsEmpty())
            return;
        const CSelectObject picked(m_dcSource, source);
        BitBlt(target, to.left, to.top, to.Width(), to.Height(), m_dcSource, from.left + to.left - at.x,
               from.top + to.top - at.y, SRCCOPY);
    };

    // The lifted icon is composed on its own; the copies below leave its area alone.
    const Rect lifted = Intersect(LiftedRect(), painted);
    if (!lifted.IsEmpty())
        ExcludeClipRect(target, lifted.left, lifted.top, lifted.right, lifted.bottom);

    // The rows under the title-bar strip are composed on memory, once per paint.
    const int stripRows = m_strip.Height();
    if (stripRows > 0) {
        if (m_stripFrame.Width() != client.cx || m_stripFrame.Height() != stripRows)
            (void)m_stripFrame.Create(client.cx, stripRows, RGB(0, 0, 0));
        if (!m_stripFrame.IsNull()) {
            // Copies out of this bitmap from an earlier paint may still be batched, and must be
            // done before Compose overwrites its pixels.
            GdiFlush();
            m_canvas.Compose(m_stripFrame.Span(), scrollPos, m_strip.Span());
            copy(m_stripFrame.Bitmap(), Rect{0, 0, client.cx, stripRows}, Point{0, 0});
        }
    }
    // The rest straight from the pages.
    for (const DesktopCanvas::Piece& piece : m_canvas.Pieces(scrollPos, client.cx, stripRows, client.cy))
        copy(m_composites[static_cast<size_t>(piece.page)]->Bitmap(), piece.source, piece.at);

    // Beyond the canvas (a window larger than the pages) is black.
    const int canvasRight = m_scene.pageCount * m_scene.pageWidth - scrollPos;
    // The first rectangle lies right of the last page, the second below the pages. Three pages of
    // 240 scrolled to 600 leave canvasRight = 720 - 600 = 120, so a client 240 wide is filled from
    // column 120. Where both apply they overlap, which does no harm in one colour.
    const RECT outside[] = {{std::max<int>(canvasRight, 0), stripRows, client.cx, client.cy},
                            {0, std::max(stripRows, m_scene.height), client.cx, client.cy}};
    for (const RECT& rc : outside) {
        if (rc.right > rc.left && rc.bottom > rc.top)
            FillRect(target, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    if (!lifted.IsEmpty()) {
        // Dropping the clip region lifts the exclusion made above, which would otherwise keep the
        // lifted icon out of its own area.
        SelectClipRgn(target, nullptr);
        PaintLifted(target, scrollPos, lifted);
    }
}

Rect CDesktopPainter::LiftedRect() const
{
    // An empty rectangle while nothing is lifted lets callers intersect or unite it without a test
    // of their own.
    if (m_lifted.IsNull())
        return {};
    return {m_ptLifted.x, m_ptLifted.y, m_ptLifted.x + m_lifted.Width(), m_ptLifted.y + m_lifted.Height()};
}

Rect CDesktopPainter::LiftIcon(const IconItem& icon, Point origin)
{
    const Rect before = LiftedRect();
    // If the picture cannot be made, the area of the icon lifted before is still returned for
    // repainting.
    if (!MakeLiftedIcon(icon, m_lifted))
        return before;
    // Grown about its centre.
    m_ptLifted = {origin.x - LIFTED_GROWTH / 2, origin.y - LIFTED_GROWTH / 2};
    // Old and new place are both returned; with the new one alone, the icon's former image would
    // stay on the window.
    return Union(before, LiftedRect());
}

Rect CDesktopPainter::MoveLifted(Point origin)
{
    const Rect before = LiftedRect();
    // The corner moves up and left by half the growth, so the larger picture stays centred on the
    // icon's place: a growth of 8 would put origin (100, 50) at (96, 46).
    m_ptLifted = {origin.x - LIFTED_GROWTH / 2, origin.y - LIFTED_GROWTH / 2};
    return Union(before, LiftedRect());
}

Rect CDesktopPainter::DropLifted()
{
    // The rectangle has to be taken before Release, as it is empty once the picture is gone.
    const Rect before = LiftedRect();
    m_lifted.Release();
    return before;
}

void CDesktopPainter::PaintLifted(HDC target, int scrollPos, const Rect& area)
{
    // The frame is replaced only when too small, and is then made at least as large as the whole
    // icon. A first paint that shows just part of the icon so does not force a new frame when the
    // rest appears.
    if (m_liftedFrame.Width() < area.Width() || m_liftedFrame.Height() < area.Height()) {
        if (!m_liftedFrame.Create(std::max(area.Width(), m_lifted.Width()), std::max(area.Height(), m_lifted.Height()),
                                  RGB(0, 0, 0)))
            return;
    }
    GdiFlush();
    const PixelSpan frame = m_liftedFrame.Span();
    FillPixels(frame, {0, 0, area.Width(), area.Height()}, 0);
    // Client column area.left is canvas column scrollPos + area.left, so the pieces start at the
    // frame's left edge.
    m_canvas.Prepare(scrollPos + area.left, area.Width());
    for (const DesktopCanvas::Piece& piece :
         m_canvas.Pieces(scrollPos + area.left, area.Width(), area.top, area.bottom))
        CopyPixels(frame, {piece.at.x, piece.at.y - area.top}, m_canvas.Composite(piece.page), piece.source);
    const PixelSpan strip = m_strip.Span();
    const Rect overStrip = Intersect(area, strip.Bounds());
    // The strip goes on before the icon is blended, so a lifted icon passes over the title bar and
    // not under it.
    if (!overStrip.IsEmpty())
        OverlayMarked(frame, {overStrip.left - area.left, overStrip.top - area.top}, strip, overStrip);
    // The offset is negative where the icon begins outside the area: an icon at x -10 with an area
    // from x 0 is placed at -10, so its first ten columns fall outside the frame.
    BlendOver(frame, {m_ptLifted.x - area.left, m_ptLifted.y - area.top}, m_lifted.Span(), m_lifted.Span().Bounds());
    const CSelectObject picked(m_dcSource, m_liftedFrame.Bitmap());
    // The frame may be larger than the area, so only the part composed just now is copied.
    BitBlt(target, area.left, area.top, area.Width(), area.Height(), m_dcSource, 0, 0, SRCCOPY);
}

size_t CDesktopPainter::MemoryBytes() const
{
    auto bytes = [](const CPicture& p) { return static_cast<size_t>(p.Width()) * static_cast<size_t>(p.Height()) * 4; };
    // The page composites belong to m_composites but are counted by the canvas, so adding them
    // here would count them twice.
    return m_canvas.MemoryBytes() + bytes(m_layer) + bytes(m_stripFrame) + bytes(m_titleLayer) + bytes(m_statusLayer) +
           m_strip.Bytes() + m_memo.Bytes();
}

}  // namespace lumora
