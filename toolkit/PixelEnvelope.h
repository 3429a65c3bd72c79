#pragma once

#include <cstddef>
#include <functional>
#include <vector>

// A line of many points drawn at some width shows, in each pixel column,
// one stroke from its lowest to its highest point, joined to the next
// column by its first and last points. Keeping just those (at most four a
// column, in their order along the line) draws the same picture from a few
// thousand points where the line has a million.
struct TPlotPoint {
    double X;
    double Y;
};

// The points `at(0)` .. `at(count - 1)`, in increasing X, reduced for
// `columns` pixel columns across [xMin, xMax]. A point whose Y is not
// finite is no point of the line: the caller marks such rows otherwise.
std::vector<TPlotPoint> PixelEnvelope(std::size_t count, const std::function<TPlotPoint(std::size_t)>& at,
                                      double xMin, double xMax, int columns);
