// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// A plain container of a window's controls, as a layout groups them. A
// screen reader meets only the controls it shows: one it hides (a chart of
// another view) leaves the accessibility tree as it leaves the screen,
// instead of staying in it at 0×0 under its old name.
class TPanel : public QWidget {
public:
    explicit TPanel(QWidget* parent = nullptr);
};
