// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/GuardedQApplication.h"

bool GuardedQApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        onQtFailure_();
        // Tells Qt the event was handled, although its receiver stopped part-way through it.
        return true;
    }
}
