// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/WaitWhileWorking.h"
#include "toolkit/TApplication.h"

// Records what the message loop would show in its error box.
class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        Application->SetFormat(TFormatSettings{","});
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

    // Every caption, button text and edit text of the window shows in full,
    // inside the window: at any scale factor the tests run with.
    static void ExpectNothingClipped(QWidget* window)
    {
        std::vector<std::pair<QRect, std::string>> inked;  // where each text is drawn
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(window))
                continue;  // a menu bar's overflow button, until it is needed
            QString text;
            int padding = 0;
            bool wraps = false;
            // A shortcut's "&" is drawn as an underline, not as itself.
            const auto shown = [](QString t) { return t.replace(QRegularExpression("&(.)"), "\\1"); };
            if (auto* label = qobject_cast<QLabel*>(w))
                text = label->buddy() != nullptr ? shown(label->text()) : label->text(), wraps = label->wordWrap();
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                text = shown(button->text()), padding = 8;
            else if (auto* edit = qobject_cast<QLineEdit*>(w))
                text = edit->text(), padding = 8;
            else
                continue;
            const QFontMetrics metrics = w->fontMetrics();
            const std::string name = w->objectName().toStdString();
            const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());  // a control may sit in a client area
            if (wraps)  // its lines, as the label breaks them, fit its height
                EXPECT_LE(w->heightForWidth(w->width()), w->height()) << name;
            else
                EXPECT_LE(metrics.horizontalAdvance(text) + padding, w->width()) << name;
            EXPECT_LE(metrics.height(), w->height()) << name;
            EXPECT_LE(inWindow.right(), window->width()) << name;
            EXPECT_LE(inWindow.bottom(), window->height()) << name;
            // Nor does one text cover another. A label's trailing spaces may
            // run under the box beside it, as the layouts have them.
            QRect ink = inWindow;
            if (qobject_cast<QLabel*>(w) && !wraps)
                ink.setWidth(metrics.horizontalAdvance(text.trimmed()));
            for (const auto& [other, otherName] : inked)
                EXPECT_FALSE(ink.intersects(other)) << name << " and " << otherName;
            inked.emplace_back(ink, name);
        }
    }

    std::vector<std::string> shown;
};
