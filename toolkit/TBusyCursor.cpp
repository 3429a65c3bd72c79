// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TBusyCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <xcb/xcb.h>

namespace {

// The cursor request waits in the connection's buffer until the loop runs;
// on X it is sent now. (Elsewhere it shows once the handler ends.)
void SendToTheDisplay()
{
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 != nullptr && x11->connection() != nullptr)
        xcb_flush(x11->connection());
}

}  // namespace

TBusyCursor::TBusyCursor() : start_(std::chrono::steady_clock::now()) {}

TBusyCursor::~TBusyCursor()
{
    if (shown_)
        QGuiApplication::restoreOverrideCursor();
}

void TBusyCursor::Done()
{
    if (shown_)
        QGuiApplication::restoreOverrideCursor();
    shown_ = false;
    done_ = true;
}

void TBusyCursor::Waiting()
{
    if (shown_ || done_ || std::chrono::steady_clock::now() - start_ < kAfter)
        return;
    shown_ = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    SendToTheDisplay();
}
