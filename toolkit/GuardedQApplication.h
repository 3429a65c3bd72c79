// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <functional>

// Qt's application object with the last guard of the message loop. Our own
// handlers never let an exception out (TApplication::Dispatch takes it);
// one that reaches this guard was thrown inside Qt's own code while it
// handled an event (an allocation in a selection, a header, a paint) and
// has left Qt half-way through its work. It goes no further: Qt does not
// support an exception through its loops, which would leave a modal
// window's loop gone and the window on screen. `onQtFailure` is called
// inside the catch block: it tells it and ends every loop.
class GuardedQApplication : public QApplication {
public:
    GuardedQApplication(int& argc, char** argv, std::function<void()> onQtFailure)
        : QApplication(argc, argv), onQtFailure_(std::move(onQtFailure))
    {
    }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    std::function<void()> onQtFailure_;
};
