// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TApplication.h"

#include <QFont>
#include <QLocale>
#include <cstdio>
#include <utility>

#include "calc/FormatSettings.h"
#include "toolkit/AddressSpace.h"
#include "toolkit/Locale.h"
#include "toolkit/MessageBox.h"
#include "toolkit/TForm.h"

TApplication* Application = nullptr;

namespace {

// What is left when not even the error box can be shown.
void ReportUnshowable() noexcept
{
    // No memory to translate with either: in both languages.
    std::fputs("Недостаточно памяти даже для сообщения об ошибке. / Not enough memory even for an error message.\n",
               stderr);
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : platformStart_(argc > 0 ? argv[0] : nullptr), qt_(argc, argv, [this] { EndAfterQtFailed(); })
{
    platformStart_.Started();
    Application = this;
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication()
{
    // Windows go first, newest first, while Qt is still there; the globals
    // that pointed to them point nowhere.
    mainForm_ = nullptr;
    while (!forms_.empty()) {
        OwnedForm owned = std::move(forms_.back());
        forms_.pop_back();
        owned.form.reset();
        owned.clearReference();
    }
    Application = nullptr;
}

void TApplication::Initialize()
{
    translations_.Load(UiLanguagesOfEnvironment());
    format_ = FormatOfEnvironment();
    // The layouts name "MS Sans Serif", which Linux lacks; Liberation Sans
    // has the metrics of its successor, so captions fit the designed sizes.
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arimo", "Arial"});
}

void TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference)
{
    if (mainForm_ == nullptr)
        mainForm_ = form.get();
    forms_.push_back({std::move(form), std::move(clearReference)});
}

std::vector<TForm*> TApplication::Forms() const
{
    std::vector<TForm*> forms;
    for (const auto& owned : forms_)
        forms.push_back(owned.form.get());
    return forms;
}

void TApplication::Run()
{
    if (mainForm_ == nullptr)
        return;
    mainForm_->Show();
    QApplication::exec();
}

void TApplication::Terminate()
{
    QApplication::quit();
}

void TApplication::ShowException(const Exception& error)
{
    const QString message = Translated(error);
    if (observer_) {
        observer_(message.toStdString());
        return;
    }
    // No box without Qt, nor where the display could not be given its memory.
    if (QApplication::instance() == nullptr || AvailableMemory() < kMessageBoxBytes) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return;
    }
    ShowErrorBox(QApplication::activeWindow(), Title, message);
}

// The advice of the window the user works in, modal or active.
TMessage TApplication::OutOfMemoryHere() const
{
    QWidget* active = QApplication::activeModalWidget();
    if (active == nullptr)
        active = QApplication::activeWindow();
    for (const auto& owned : forms_)
        if (active != nullptr && owned.form.get() == active->window())
            return owned.form->OutOfMemoryMessage();
    return OutOfMemoryMessage();
}

// Even showing may fail (the box needs memory too); then the message goes
// to the terminal, and the loop still goes on.
void TApplication::ShowCaught() noexcept
{
    try {
        ShowException(CaughtException(OutOfMemoryHere()));
    } catch (...) {
        ReportUnshowable();
    }
}

// Qt's own code failed half-way through an event: said once, with what
// failed, and every loop ends, modal ones included, so that the entry
// returns as usual; no file is open but while a save commits it whole.
void TApplication::EndAfterQtFailed() noexcept
{
    try {
        ShowException(CaughtException(OutOfMemoryHere())
                          .WithLine({USER_TEXT("TApplication", "Qt не может продолжать работу после этого сбоя: "
                                                               "программа закрывается, сохранённые файлы не изменены.")}));
    } catch (...) {
        ReportUnshowable();
    }
    QCoreApplication::exit(0);
}

void TApplication::ShowCaughtLater() noexcept
{
    try {
        QMetaObject::invokeMethod(
            &qt_, [this, error = CaughtException(OutOfMemoryHere())] { Dispatch([&] { ShowException(error); }); },
            Qt::QueuedConnection);
    } catch (...) {
        ReportUnshowable();
    }
}
