// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/Exception.h"
#include "calc/FormatSettings.h"
#include "toolkit/AddressSpace.h"
#include "toolkit/CaughtException.h"
#include "toolkit/GuardedQApplication.h"
#include "toolkit/PlatformStart.h"
#include "toolkit/Translations.h"

class TForm;

// The application object: owns the Qt application and every window made by
// CreateForm, runs the message loop and shows the exceptions that escape
// from handlers in the standard error box. Without a display it ends the
// process with one line and exit code 1 as it is made.
class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Takes the language and the number settings from the locale, and the
    // fonts the layouts name.
    void Initialize();

    // How the windows read and write numbers: the locale's, once Initialize
    // has read them; the program's default until then. Tests pin their own.
    const TFormatSettings& Format() const { return format_; }
    void SetFormat(TFormatSettings format) { format_ = std::move(format); }

    // Creates a window owned by the application; the first becomes the main
    // one. The reference is cleared when the application destroys the window.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>(this);
        reference = form.get();
        Adopt(std::move(form), [&reference] { reference = nullptr; });
    }

    // Shows the main window and runs the loop until it closes.
    void Run();

    // Ends the loop (the main window was closed).
    void Terminate();

    void ShowException(const Exception& error);

    // The guard of every call from Qt into our code (clicks, keys, menu
    // actions, window events): runs `handler`, shows whatever it lets escape
    // and returns, so that Qt's loop, modal or not, goes on as it was.
    template <class Handler>
    void Dispatch(Handler&& handler) noexcept
    {
        Guard(handler, &TApplication::ShowCaught);
    }

    // The same for calls made while Qt paints or lays out (a model's data),
    // where no box may open: the message is shown once the loop runs again.
    template <class Handler>
    void DispatchQuietly(Handler&& handler) noexcept
    {
        Guard(handler, &TApplication::ShowCaughtLater);
    }

    const TTranslations& Translations() const { return translations_; }

    TForm* MainForm() const { return mainForm_; }

    // The windows made by CreateForm, in the order they were made.
    std::vector<TForm*> Forms() const;

    // Tests watch what would be shown instead of a modal box.
    using ExceptionObserver = std::function<void(const std::string& message)>;
    void SetExceptionObserver(ExceptionObserver observer) { observer_ = std::move(observer); }

    QString Title;  // of the error box: the program's name

private:
    struct OwnedForm {
        std::unique_ptr<TForm> form;
        std::function<void()> clearReference;
    };
    void Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference);
    template <class Handler>
    void Guard(Handler& handler, void (TApplication::*show)() noexcept) noexcept
    {
        try {
            handler();
        } catch (...) {
            (this->*show)();
        }
    }
    TMessage OutOfMemoryHere() const;
    void ShowCaught() noexcept;
    void EndAfterQtFailed() noexcept;
    void ShowCaughtLater() noexcept;

    // Before any thread starts: Qt's own, and the workers of every table.
    struct AddressSpaceKept {
        AddressSpaceKept() { KeepAddressSpaceNearUse(); }
    } addressSpace_;
    PlatformStart platformStart_;  // before the Qt application, which opens the display
    GuardedQApplication qt_;
    TFormatSettings format_ = kCommaSettings;
    std::vector<OwnedForm> forms_;
    TTranslations translations_;
    TForm* mainForm_ = nullptr;
    ExceptionObserver observer_;
};

// The one application object, set while it exists.
extern TApplication* Application;
