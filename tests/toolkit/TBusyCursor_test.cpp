// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <chrono>
#include <thread>

#include "tests/support/WindowTest.h"
#include "toolkit/TBusyCursor.h"

namespace {

// Ten thousand quick calls must leave the pointer alone, the first call after a 120 ms pause must
// bring the wait cursor, and leaving the scope must remove it. A null override cursor is read as
// the arrow.
Qt::CursorShape Shown()
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
}

TEST(TBusyCursor, ShowsOnlyOnceAHandlerRunsLong)
{
    {
        TBusyCursor busy;
        for (int block = 0; block < 10000; ++block)
            busy.Waiting();
        EXPECT_EQ(Shown(), Qt::ArrowCursor);  // a blink: no busy cursor
        std::this_thread::sleep_for(std::chrono::milliseconds(120));
        busy.Waiting();
        EXPECT_EQ(Shown(), Qt::WaitCursor);
        // A further call must leave the cursor showing.
        busy.Waiting();
        EXPECT_EQ(Shown(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);  // gone with the handler
}

}  // namespace
