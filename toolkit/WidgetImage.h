// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include <vector>

class QPainter;
class QPoint;
class QRect;
class QWidget;

// Draws the widget as it draws itself, its top left at `at`: a graphics
// view (a chart) item by item, as vectors and text, any other with its
// children.
void PaintWidget(QPainter& painter, QWidget& widget, const QPoint& at);

// The picture of an area of a window as the user sees it, for a report: on
// the clipboard, or in a file, PNG or SVG by its suffix. An SVG draws only
// `parts` (children of the window, where it has them) over its background:
// an SVG file cannot clip away what lies outside the area. The file is replaced
// only once it is complete; a failure raises Exception naming the file and
// the reason, and leaves no partial file.
void CopyWidgetImage(QWidget& widget, const QRect& area);
void SaveWidgetImage(QWidget& widget, const QRect& area, const std::vector<QWidget*>& parts, const std::string& path);
