// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "calc/pixel_envelope.h"

// A line drawn without smoothing, as the rectangles of pixels it covers,
// for a picture of many points: what it covers of a pixel column is a run
// of rows or a few, each run one rectangle, and neighbouring columns of the
// same rows are one rectangle.
// Painting a few rectangles a column costs a fraction of stroking the
// line's outline, which is what a wide or dashed pen otherwise needs.
//
// Coordinates are in pixels, y downwards: the pixel (i, j) spans
// [i, i + 1) × [j, j + 1), its centre at (i + ½, j + ½). A stretch of the
// line covers the pixels whose centres lie in the rectangle about it that
// reaches half the pen's `Width` beyond it on every side (a square cap,
// as Qt draws a wide line without smoothing).
struct TLinePen {
    double Width = 1;
    // The lengths along the line, in pixels, of dash, gap, dash, …, from
    // its first point on; none for a solid line.
    std::vector<double> Dashes;
};

struct TPixelRect {
    long Left, Top, Width, Height;
};

struct TClip {
    double Left, Top, Right, Bottom;
};

// Draws the line through `points` (in increasing x) with `pen`, as far as
// it lies within the clip (and the pen's width beyond it): `fill` is told
// each rectangle. Parts beyond are not measured for dashes.
void LineSpans(const std::vector<TPlotPoint>& points, const TLinePen& pen, const TClip& clip,
               const std::function<void(const TPixelRect&)>& fill);
