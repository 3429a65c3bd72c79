// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QWidget;

// A menu action of `widget` (its context menu and its shortcut while it has
// the focus) whose handler runs under the message loop's guard.
QAction* AddGuardedAction(QWidget* widget, const QString& text, const QKeySequence& keys,
                          std::function<void()> handler);
