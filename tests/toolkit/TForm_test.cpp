#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/WindowTest.h"
#include "toolkit/TForm.h"
#include "ui_BadLayout.h"

namespace {

// A window whose layout names "Button1Clik": binding must fail loudly.
class TBadForm : public TForm, public Ui::TBadLayout {
public:
    explicit TBadForm(bool nameBoth) : TForm(nullptr)
    {
        setupUi(this);
        if (nameBoth)
            Loaded(this, {{"Button1Clik", &TBadForm::Go}, {"Button2Click", &TBadForm::Go}});
        else
            Loaded(this, {{"Button1Click", &TBadForm::Go}});
    }
    void Go() { throw std::runtime_error("boom"); }
};

using TFormTest = WindowTest;

TEST_F(TFormTest, AMisspeltHandlerNameFailsTheCreation)
{
    try {
        TBadForm form(false);
        FAIL() << "created";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message, "Окно «BadForm»: обработчик «Button1Clik» из макета не найден.");
    }
}

TEST_F(TFormTest, AHandlerNoEventNamesFailsTheCreation)
{
    try {
        TBadForm form(true);
        FAIL() << "created";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message, "Окно «BadForm»: обработчик «Button2Click» не привязан ни к одному событию макета.");
    }
}

TEST_F(TFormTest, TheLoopShowsWhatAHandlerLetsEscapeAndGoesOn)
{
    Application->Dispatch([] { throw Exception("первая"); });
    Application->Dispatch([] { throw std::runtime_error("second"); });
    Application->Dispatch([] { throw 42; });
    Application->Dispatch([] {});
    EXPECT_EQ(shown, (std::vector<std::string>{"первая", "second", ""}));
}

}  // namespace
