// SPDX-License-Identifier: GPL-3.0-or-later
// Every bad text a user can type into any edit box of the task windows is
// refused with a message and leaves every control exactly as it was.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/WindowTest.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"

namespace {

// Everything a window shows: edit texts, label captions, grid cells.
std::vector<std::string> Snapshot(TForm1& form)
{
    std::vector<std::string> shown;
    for (TEdit* edit : {form.Edit3, form.Edit1})
        shown.push_back(edit->text().toStdString());
    for (TLabel* label : {form.Label3, form.Label4, form.Label5, form.Label6, form.Label7, form.Label8})
        shown.push_back(label->Caption());
    return shown;
}

std::vector<std::string> Snapshot(TForm2& form)
{
    std::vector<std::string> shown;
    for (TEdit* edit : {form.Edit3, form.Edit1, form.Edit2, form.Edit4})
        shown.push_back(edit->text().toStdString());
    shown.push_back(std::to_string(form.StringGrid1->RowCount()));
    for (int row = 0; row < form.StringGrid1->RowCount(); ++row)
        for (int col = 0; col < form.StringGrid1->ColCount(); ++col)
            shown.push_back(form.StringGrid1->Cell(col, row));
    return shown;
}

const std::string kHundredThousandDigits = "1" + std::string(100000, '0');

// Texts no real-number box takes.
const std::vector<std::string> kNotReals = {
    "", "   ", "-", "+", ",", "1.5", "1,,5", "1,2,3", "abc", "абв", "inf", "-inf", "nan", "0x1A",
    "1e39", "-3,5e38", kHundredThousandDigits, "1\x01", "\x7f", "1\n", "1 2", "١"};
// Texts the whole-number box does not take, besides those.
const std::vector<std::string> kNotWholes = {"10,0", "10,", "2147483648", "-2147483649", "1e3", "0x10",
                                             kHundredThousandDigits, "", "  ", "+", "десять"};

struct Box {
    std::string window;  // "Form1" or "Form2"
    int index;           // the box, in reading order
    bool whole;
};

// GoogleTest would otherwise print the struct's bytes, padding included.
void PrintTo(const Box& box, std::ostream* out)
{
    *out << box.window << " box " << box.index << (box.whole ? " (whole)" : "");
}

class BadInput : public WindowTest, public testing::WithParamInterface<Box> {
protected:
    TEdit* EditOf(TForm1& f) { return GetParam().index == 0 ? f.Edit3 : f.Edit1; }
    TEdit* EditOf(TForm2& f)
    {
        TEdit* boxes[] = {f.Edit3, f.Edit1, f.Edit2, f.Edit4};
        return boxes[GetParam().index];
    }

    // Types `text` into the box, clicks "Вычислить", and reports whether a
    // message was shown and the window left as it was.
    template <class Form>
    void ExpectRefused(Form& form, const std::string& text)
    {
        ClickAndWait(form);  // a calculation to keep
        EditOf(form)->SetText(text);
        const auto before = Snapshot(form);
        shown.clear();
        ClickAndWait(form);
        ASSERT_EQ(shown.size(), 1u) << "not refused: «" << text << "»";
        // The text quoted, or the box named where the text is empty or longer than it holds.
        EXPECT_TRUE(shown[0].rfind("«", 0) == 0 || shown[0].rfind("Текст в поле «", 0) == 0 ||
                    shown[0].rfind("Поле «", 0) == 0)
            << shown[0];
        EXPECT_LT(shown[0].size(), 200u);  // a long text is quoted shortened
        EXPECT_EQ(Snapshot(form), before) << "«" << text << "»";
        // The box the message names has the focus, its text ready to be typed over.
        EXPECT_EQ(form.focusWidget(), EditOf(form)) << "«" << text << "»";
        EXPECT_EQ(EditOf(form)->selectedText(), EditOf(form)->text()) << "«" << text << "»";
    }
};

TEST_P(BadInput, EveryBadTextIsRefusedAndChangesNothing)
{
    const auto& texts = GetParam().whole ? kNotWholes : kNotReals;
    for (const std::string& text : texts) {
        if (GetParam().window == "Form1") {
            TForm1 form(Application);
            ExpectRefused(form, text);
        } else {
            TForm2 form(Application);
            ExpectRefused(form, text);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachBox, BadInput, testing::Values(
    Box{"Form1", 0, false}, Box{"Form1", 1, false},
    Box{"Form2", 0, false}, Box{"Form2", 1, false}, Box{"Form2", 2, false}, Box{"Form2", 3, true}),
    [](const auto& info) { return info.param.window + "_box" + std::to_string(info.param.index); });

using LongInput = WindowTest;

// A paste longer than a box holds is refused whole, never read cut short
// (cut to what the box holds, "0…05" would read as 0 and tabulate).
TEST_F(LongInput, APasteLongerThanTheBoxHoldsIsRefused)
{
    TForm2 task3(Application);
    ClickAndWait(task3);
    const std::string before = task3.StringGrid1->Cell(0, 1);
    const int rows = task3.StringGrid1->RowCount();
    QGuiApplication::clipboard()->setText(QString::fromStdString(std::string(32767, '0') + "5"));
    task3.Edit3->clear();
    task3.Edit3->paste();
    shown.clear();
    ClickAndWait(task3);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Текст в поле «a» длиннее 32\u00A0767 знаков: он не прочитан.");
    EXPECT_EQ(task3.StringGrid1->RowCount(), rows);
    EXPECT_EQ(task3.StringGrid1->Cell(0, 1), before);
    // What the box holds is read whole: 0,0…05 is a number, if a tiny one.
    task3.Edit3->SetText("0," + std::string(32764, '0') + "5");
    task3.Edit1->SetText("0,2");
    shown.clear();
    ClickAndWait(task3);
    EXPECT_TRUE(shown.empty()) << shown.front();
    EXPECT_EQ(task3.StringGrid1->Cell(0, 1), "0,0");
}

using GoodInput = WindowTest;

TEST_F(GoodInput, SpacesAPlusAndTheSmallestSubnormalAreTaken)
{
    TForm1 task1(Application);
    for (const char* text : {" 1,5 ", "+1,5", "1,401298464324817e-45", "0,000000000000000000000000000000000000000000001"}) {
        task1.Edit3->SetText(text);
        task1.Button1->Click();
    }
    EXPECT_EQ(task1.Label8->Caption(), "1");
    EXPECT_EQ(task1.Label6->Caption(), "3,0986");  // ln(3e²): f is all but zero
    TForm2 task3(Application);
    const char* inputs[][4] = {{" 0,5 ", "+0,7", " +0,1", " 10 "}, {"1,401298464324817e-45", "0,2", "0,1", "+3"},
                               {"0", "1,401298464324817e-45", "0,5", "-5"}};
    for (const auto& in : inputs) {
        task3.Edit3->SetText(in[0]);
        task3.Edit1->SetText(in[1]);
        task3.Edit2->SetText(in[2]);
        task3.Edit4->SetText(in[3]);
        ClickAndWait(task3);
    }
    EXPECT_EQ(task3.StringGrid1->Cell(0, 1), "0,0");
    EXPECT_EQ(task3.StringGrid1->Cell(3, 1), "0,000000");
    EXPECT_TRUE(shown.empty()) << shown.front();
}

}  // namespace
