// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/GuardedAction.h"

#include <QAction>
#include <QWidget>

#include "toolkit/TApplication.h"

QAction* AddGuardedAction(QWidget* widget, const QString& text, const QKeySequence& keys,
                          std::function<void()> handler)
{
    auto* action = new QAction(text, widget);
    action->setShortcut(keys);
    // Limits the keys to when this widget or a child has the focus; two widgets of one window can
    // then use the same keys without ambiguity.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(action, &QAction::triggered, widget,
                     [handler = std::move(handler)] { Application->Dispatch(handler); });
    widget->addAction(action);
    // Qt builds the context menu from the widget's own actions, so addAction must have listed this
    // one.
    widget->setContextMenuPolicy(Qt::ActionsContextMenu);
    return action;
}
