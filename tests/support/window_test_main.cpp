// SPDX-License-Identifier: GPL-3.0-or-later
// One application object for all window tests: offscreen, in a pinned
// Russian locale with a comma (or, for the tests of languages, in the one
// the test is run in), with every Qt warning failing the test that caused
// it (a misspelt name in a layout is only a warning to Qt), and settings
// of its own.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdlib>

#include "toolkit/TApplication.h"

namespace {

void FailOnWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    if (message.startsWith("This plugin does not support"))  // offscreen has no window manager
        return;
    ADD_FAILURE() << "Qt said: " << message.toStdString();
}

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
#ifndef LAB3_LOCALE_OF_THE_RUN
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
#endif
    // Settings (the program's, Qt's file dialog's) of this process alone:
    // not the user's, nor those of the tests run beside it.
    const QTemporaryDir settings;
    setenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit().constData(), 1);
    testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    Application->Initialize();
    qInstallMessageHandler(FailOnWarnings);
    return RUN_ALL_TESTS();
}
