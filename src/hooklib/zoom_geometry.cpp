#include "hooklib/zoom_geometry.h"

#include <algorithm>
#include <climits>

namespace tapwire {

static int Saturate(int64_t v)
{
    return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
}

int ZoomOuterSize(int size, int factor)
{
    return Saturate(int64_t{size} * factor + 2);
}

// Halves round toward zero, as integer division does.
static int Centre(int pos, int size)
{
    return Saturate(int64_t{pos} - size / 2);
}

ZoomPoint InitialZoomWindowPos(ZoomPoint cursor, const ZoomGeometry& g)
{
    return {Saturate(int64_t{Centre(cursor.x, g.nWidth)} + g.nWidth),
            Saturate(int64_t{Centre(cursor.y, g.nHeight)} + g.nHeight)};
}

ZoomPlacement PlaceZoomWindow(ZoomPoint cursor, int screenWidth, int screenHeight, const ZoomGeometry& g)
{
    ZoomPlacement p;
    // Lower bound first: on a screen smaller than the rectangle the upper
    // bound wins and the origin goes negative.
    p.source.x = std::min(std::max(Centre(cursor.x, g.nWidth), 0), Saturate(int64_t{screenWidth} - g.nWidth));
    p.source.y = std::min(std::max(Centre(cursor.y, g.nHeight), 0), Saturate(int64_t{screenHeight} - g.nHeight));

    p.nOuterWidth = ZoomOuterSize(g.nWidth, g.nFactor);
    p.nOuterHeight = ZoomOuterSize(g.nHeight, g.nFactor);
    const int limitX = Saturate(int64_t{screenWidth} - p.nOuterWidth);
    const int limitY = Saturate(int64_t{screenHeight} - p.nOuterHeight);

    p.window.x = Saturate(int64_t{p.source.x} + g.nWidth);
    p.window.y = Saturate(int64_t{p.source.y} + g.nHeight);
    if (p.window.x > limitX) {
        p.window.x = limitX;
        // Pushed left onto the rectangle's columns: go above it instead, even
        // past the top of the screen.
        if (p.window.y > limitY)
            p.window.y = Saturate(int64_t{p.source.y} - p.nOuterHeight);
    }
    if (p.window.y > limitY)
        p.window.y = limitY;

    p.cursor.x = Saturate((int64_t{cursor.x} - p.source.x) * g.nFactor);
    p.cursor.y = Saturate((int64_t{cursor.y} - p.source.y) * g.nFactor);
    return p;
}

}  // namespace tapwire
