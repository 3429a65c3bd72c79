// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QWidget;

// The picture of a window as the user sees it, for a report: on the
// clipboard, or in a file, PNG or SVG by its suffix. The file is replaced
// only once it is complete; a failure raises Exception naming the file and
// the reason, and leaves no partial file.
void CopyWidgetImage(QWidget& widget);
void SaveWidgetImage(QWidget& widget, const std::string& path);
