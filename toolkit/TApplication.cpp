#include "toolkit/TApplication.h"

#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <cstdio>
#include <utility>

#include "calc/FormatSettings.h"
#include "toolkit/Locale.h"
#include "toolkit/TForm.h"

TApplication* Application = nullptr;

namespace {

// What is left when not even the error box can be shown.
void ReportUnshowable() noexcept
{
    std::fputs("Недостаточно памяти даже для сообщения об ошибке.\n", stderr);
}

}  // namespace

TApplication::TApplication(int& argc, char** argv)
    : platformStart_(argc > 0 ? argv[0] : nullptr), qt_(argc, argv)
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
    format_.DecimalSeparator = DecimalSeparatorOfEnvironment();
    LoadQtTranslations();
    // The layouts name "MS Sans Serif", which Linux lacks; Liberation Sans
    // has the metrics of its successor, so captions fit the designed sizes.
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arimo", "Arial"});
}

// Qt's own texts (standard buttons, file dialogs, an edit box's menu) in
// the user's language, as our windows speak it.
void TApplication::LoadQtTranslations()
{
    delete std::exchange(qtTranslator_, nullptr);  // leaves Qt's list as it goes
    auto* translator = new QTranslator(&qt_);
    if (!translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;  // no translation: Qt's English stays
        return;
    }
    QApplication::installTranslator(translator);
    qtTranslator_ = translator;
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

// Even showing may fail (the box needs memory too); then the message goes
// to the terminal, and the loop still goes on.
void TApplication::ShowCaught() noexcept
{
    try {
        ShowException(CaughtException());
    } catch (...) {
        ReportUnshowable();
    }
}

void TApplication::ShowCaughtLater() noexcept
{
    try {
        QMetaObject::invokeMethod(
            &qt_, [this, error = CaughtException()] { Dispatch([&] { ShowException(error); }); },
            Qt::QueuedConnection);
    } catch (...) {
        ReportUnshowable();
    }
}
