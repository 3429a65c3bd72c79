// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TButton.h"

#include <QKeyEvent>

#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"

// Presses by mouse, key or code all end in Qt's clicked signal, whose slot runs, under the
// application's guard, the handler that Loaded looked up by name.
TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, [this] {
        if (onClick_)
            Application->Dispatch(onClick_);
    });
}

std::string TButton::Caption() const
{
    return text().toStdString();
}

void TButton::Click()
{
    // Qt ignores this on a disabled button, so the handler does not run then.
    click();
}

void TButton::Loaded(TForm& form)
{
    const std::string name = property("OnClick").toString().toStdString();
    // Without a name onClick_ stays empty, and a click runs nothing.
    if (!name.empty())
        onClick_ = form.Handler(name);
    if (property("Default").toBool())
        form.SetDefaultButton(this);
    if (property("Cancel").toBool())
        form.SetCancelButton(this);
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    Application->Dispatch([&] {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            Click();
        else
            QPushButton::keyPressEvent(event);
    });
}
