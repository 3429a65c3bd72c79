// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

#include <new>
#include <stdexcept>
#include <string>

#include "tests/support/WindowTest.h"
#include <QSpinBox>

#include "toolkit/TEdit.h"
#include "toolkit/TForm.h"
#include "ui_BadLayout.h"

namespace {

// A window whose layout names "Button1Clik": binding must fail loudly.
class TBadForm : public TForm, public Ui::TBadLayout {
public:
    // nameBoth picks the failure: false offers just the correctly spelt "Button1Click", so the
    // layout's "Button1Clik" has no match; true offers the misspelt name exactly as the layout has
    // it, and "Button2Click" is left over with no event naming it.
    explicit TBadForm(bool nameBoth) : TForm(nullptr)
    {
        setupUi(this);
        if (nameBoth)
            Loaded(this, {{"Button1Clik", &TBadForm::Go}, {"Button2Click", &TBadForm::Go}});
        else
            Loaded(this, {{"Button1Click", &TBadForm::Go}});
    }
    // Not expected to run: binding fails first. Were it called during creation, its runtime_error
    // would pass by CreationError's catch and fail the test.
    void Go() { throw std::runtime_error("boom"); }
};

// A window with a box and a spin box whose suffix holds a comma.
class TBoxesForm : public TForm {
public:
    TBoxesForm() : TForm(Application)
    {
        edit = new TEdit(this);
        edit->setText("0,5");
        spin = new QSpinBox(this);
        // This comma belongs to the suffix's wording, not to a number, so it must survive the
        // change of separator.
        spin->setSuffix(", шт.");
        Loaded(this, {});
    }
    TEdit* edit;
    QSpinBox* spin;
};

using TFormTest = WindowTest;

TEST_F(TFormTest, OnlyTheBoxesGetTheLocalesSeparator)
{
    // Set before the form exists, because the box's "0,5" is converted while the form is being
    // created.
    Application->SetFormat(TFormatSettings{"."});
    TBoxesForm form;
    EXPECT_EQ(form.edit->text().toStdString(), "0.5");
    EXPECT_EQ(form.spin->text().toStdString(), "0, шт.");
}

// The message the window's creation fails with, or "" if it was created.
std::string CreationError(bool nameBoth)
{
    try {
        TBadForm form(nameBoth);
    } catch (const Exception& error) {
        // Another type of exception is not caught here, and fails the calling test instead of
        // passing for a refusal.
        return error.Message();
    }
    return "";
}

TEST_F(TFormTest, AMisspeltHandlerNameFailsTheCreation)
{
    EXPECT_EQ(CreationError(false), "Окно «BadForm»: обработчик «Button1Clik» из макета не найден.");
}

TEST_F(TFormTest, AHandlerNoEventNamesFailsTheCreation)
{
    EXPECT_EQ(CreationError(true), "Окно «BadForm»: обработчик «Button2Click» не привязан ни к одному событию макета.");
}

TEST_F(TFormTest, TheLoopShowsWhatAHandlerLetsEscapeAndGoesOn)
{
    Application->Dispatch([] { throw Exception(TMessage::Verbatim("первая")); });
    Application->Dispatch([] { throw std::bad_alloc(); });
    Application->Dispatch([] { throw std::runtime_error("second"); });
    // An int has no what() to quote, yet it still takes an entry of its own, the fourth.
    Application->Dispatch([] { throw 42; });
    // A thread the system could not start: a shortage, not the program's fault, in our words.
    Application->Dispatch([] { throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again)); });
    Application->Dispatch([] { throw std::system_error(std::make_error_code(std::errc::io_error)); });
    // A handler that returns normally adds no entry, so seven calls leave six.
    Application->Dispatch([] {});
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "первая",
                         "Недостаточно памяти для этой операции: закройте другие программы и повторите.",
                         "Операция прервана внутренней ошибкой программы: second.", "",
                         "Системе не хватило ресурсов для этой операции (потоков или памяти): закройте другие "
                         "программы и повторите.",
                         "Операция прервана системной ошибкой " + std::to_string(EIO) + "."}));
}

}  // namespace
