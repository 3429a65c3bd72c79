#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <string>
#include <vector>

#include "calc/FormatSettings.h"
#include "toolkit/TApplication.h"

// Records what the message loop would show in its error box.
class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        FormatSettings() = TFormatSettings{","};
        Application->SetExceptionObserver([this](const std::string& message) { shown.push_back(message); });
    }
    void TearDown() override { Application->SetExceptionObserver(nullptr); }

    static void RunLoopOnce() { QCoreApplication::processEvents(); }

    // The names of the controls Tab visits, from `first` round to it again.
    static std::vector<std::string> TabOrder(QWidget* first)
    {
        std::vector<std::string> names;
        QWidget* w = first;
        do {
            if (w->focusPolicy() & Qt::TabFocus)
                names.push_back(w->objectName().toStdString());
            w = w->nextInFocusChain();
        } while (w != first);
        return names;
    }

    std::vector<std::string> shown;
};
