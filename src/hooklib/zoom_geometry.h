#pragma once
// Where the zoom window goes and what it copies: the source rectangle of
// W x H screen pixels around the cursor, clamped to the screen, and the window
// of W*Z x H*Z client pixels (plus a one-pixel border) placed at the
// rectangle's bottom-right corner, or above it when that corner is too close
// to the bottom-right of the screen. The window never covers the rectangle.
#include <cstdint>

namespace tapwire {

struct ZoomPoint {
    int x = 0;
    int y = 0;
};

struct ZoomGeometry {
    int nWidth = 0;   // W, source width in screen pixels
    int nHeight = 0;  // H
    int nFactor = 0;  // Z, whole-number magnification
};

struct ZoomPlacement {
    ZoomPoint source;  // top-left of the W x H source rectangle
    ZoomPoint window;  // top-left of the window (outer)
    int nOuterWidth = 0;
    int nOuterHeight = 0;
    ZoomPoint cursor;  // the cursor inside the magnified image (client pixels)
};

// Outer size: the magnified area plus the one-pixel border on each side.
// Saturates instead of overflowing for absurd host values.
int ZoomOuterSize(int size, int factor);

// Where a new window is created: at the bottom-right corner of the unclamped
// source rectangle.
ZoomPoint InitialZoomWindowPos(ZoomPoint cursor, const ZoomGeometry& g);

ZoomPlacement PlaceZoomWindow(ZoomPoint cursor, int screenWidth, int screenHeight, const ZoomGeometry& g);

}  // namespace tapwire
