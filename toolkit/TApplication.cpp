#include "toolkit/TApplication.h"

#include <QFont>
#include <QMessageBox>
#include <cstdio>

#include "calc/FormatSettings.h"
#include "toolkit/Locale.h"
#include "toolkit/TForm.h"

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : qt_(argc, argv)
{
    Application = this;
    QApplication::setQuitOnLastWindowClosed(false);
}

TApplication::~TApplication()
{
    // Windows go first, newest first, while Qt is still there.
    while (!forms_.empty())
        forms_.pop_back();
    Application = nullptr;
}

void TApplication::Initialize()
{
    FormatSettings().DecimalSeparator = DecimalSeparatorOfEnvironment();
    // The layouts name "MS Sans Serif", which Linux lacks; Liberation Sans
    // has the metrics of its successor, so captions fit the designed sizes.
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arimo", "Arial"});
}

void TApplication::Adopt(std::unique_ptr<TForm> form)
{
    if (mainForm_ == nullptr)
        mainForm_ = form.get();
    forms_.push_back(std::move(form));
}

std::vector<TForm*> TApplication::Forms() const
{
    std::vector<TForm*> forms;
    for (const auto& form : forms_)
        forms.push_back(form.get());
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
    if (observer_) {
        observer_(error.Message);
        return;
    }
    if (QApplication::instance() == nullptr) {
        std::fprintf(stderr, "%s\n", error.Message.c_str());
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QString::fromStdString(Title),
                          QString::fromStdString(error.Message));
}

void TApplication::Dispatch(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Exception& error) {
        ShowException(error);
    } catch (const std::exception& error) {
        ShowException(Exception(error.what()));
    } catch (...) {
        ShowException(Exception(""));
    }
}
