#pragma once

#include <QApplication>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/Exception.h"

class TForm;

// The application object: owns the Qt application and every window made by
// CreateForm, runs the message loop and shows the exceptions that escape
// from handlers in the standard error box.
class TApplication {
public:
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // Takes the decimal separator from the locale and the fonts the layouts name.
    void Initialize();

    // Creates a window owned by the application; the first becomes the main one.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        auto form = std::make_unique<Form>(this);
        reference = form.get();
        Adopt(std::move(form));
    }

    // Shows the main window and runs the loop until it closes.
    void Run();

    // Ends the loop (the main window was closed).
    void Terminate();

    void ShowException(const Exception& error);

    // Runs an event handler the way the message loop does: whatever it lets
    // escape is shown and the loop goes on.
    void Dispatch(const std::function<void()>& handler);

    TForm* MainForm() const { return mainForm_; }

    // The windows made by CreateForm, in the order they were made.
    std::vector<TForm*> Forms() const;

    // Tests watch what would be shown instead of a modal box.
    using ExceptionObserver = std::function<void(const std::string& message)>;
    void SetExceptionObserver(ExceptionObserver observer) { observer_ = std::move(observer); }

    std::string Title = "ЛР№3";

private:
    void Adopt(std::unique_ptr<TForm> form);

    QApplication qt_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    ExceptionObserver observer_;
};

// The one application object, set while it exists.
extern TApplication* Application;
