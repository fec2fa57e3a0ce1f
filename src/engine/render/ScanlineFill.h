// Scanline filling of convex outlines for the software renderer: the pixels whose centres lie
// inside a convex polygon (in target pixels), as one horizontal run per row. Filling runs costs
// about one memory write per covered pixel, where the software triangle rasteriser tests every
// pixel of every triangle's bounding box; and a fill and its outline ring computed from the same
// inner outline tile exactly, with no cracks and no pixel drawn twice.
#pragma once
#include <SDL.h>

#include <vector>

namespace eng::ScanlineFill {

struct Row {
    int y;
    int x0, x1;  // covered pixels are x0 <= x < x1; empty when x1 <= x0
};

// The rows of the convex polygon (xs, ys; n points, either winding) inside a w x h target.
void Convex(const float* xs, const float* ys, int n, int w, int h, std::vector<Row>& out);

// The runs as rectangles (runs that continue straight down merge into taller ones).
void Runs(const std::vector<Row>& rows, std::vector<SDL_Rect>& out);

// The covered runs of `outer` minus `inner` (both convex, inner inside outer) as rectangles, and
// the runs of `inner` as rectangles (either output may be null).
void Ring(const std::vector<Row>& outer, const std::vector<Row>& inner, std::vector<SDL_Rect>* ring,
          std::vector<SDL_Rect>* fill);

}  // namespace eng::ScanlineFill
