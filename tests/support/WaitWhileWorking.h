// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QEventLoop>

// Lets the loop run while a window forms its work on a worker (its progress
// is told every few milliseconds, so the wait always wakes). A window that
// calculates in its handler has nothing to wait for.
template <class Form>
void WaitWhileWorking(const Form& form)
{
    if constexpr (requires { form.Working(); })
        while (form.Working())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// "Вычислить", until the table or the answer has arrived or been refused.
template <class Form>
void ClickAndWait(Form& form)
{
    form.Button1->Click();
    WaitWhileWorking(form);
}
