// SPDX-License-Identifier: GPL-3.0-or-later
// The write-up's fields: their window, where they are kept, and the file
// names they give.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <string>
#include <vector>

#include "tests/support/WindowTest.h"
#include "toolkit/Settings.h"
#include "ui/Unit5.h"
#include "ui/WriteUpFields.h"

namespace {

class WriteUpFields : public WindowTest {
protected:
    void TearDown() override
    {
        QDir().rmdir(SettingsFile());
        TWriteUpFields{}.Keep();
        WindowTest::TearDown();
    }
    void Type(const std::vector<QString>& texts)
    {
        TEdit* edits[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4, form.Edit5, form.Edit6};
        for (std::size_t i = 0; i < texts.size() && i < std::size(edits); ++i)
            edits[i]->setText(texts[i]);
    }
    // The settings file cannot be written where a folder stands in its place.
    static void BlockTheSettings()
    {
        QFile::remove(SettingsFile());
        ASSERT_TRUE(QDir().mkpath(SettingsFile()));
    }

    TForm5 form{Application, nullptr};
};

TEST_F(WriteUpFields, AreKeptAsTypedAndShownAgain)
{
    form.Show();
    ExpectNothingClipped(&form);
    Type({"Университет", "Численные методы", "Иванов Иван", "ИВТ-21", "7", "Петров П. П."});
    form.Memo1->setPlainText("Первая строка, с запятой.\nВторая = 1/3; \"в кавычках\".");
    form.Button1->Click();
    EXPECT_FALSE(form.isVisible());
    const TWriteUpFields expected{"Университет",
                                  "Численные методы",
                                  "Иванов Иван",
                                  "ИВТ-21",
                                  "7",
                                  "Петров П. П.",
                                  "Первая строка, с запятой.\nВторая = 1/3; \"в кавычках\"."};
    EXPECT_EQ(TWriteUpFields::Kept(), expected);

    TForm5 again(Application, nullptr);
    QTimer::singleShot(0, &again, [&] {
        EXPECT_EQ(again.Edit3->text(), "Иванов Иван");
        EXPECT_EQ(again.Memo1->toPlainText(), expected.Conclusions);
        again.Button2->Click();
    });
    again.Ask();
    EXPECT_TRUE(shown.empty());
}

// Cancelled, nothing is kept.
TEST_F(WriteUpFields, CancelledKeepNothing)
{
    form.Show();
    Type({"Университет"});
    form.Button2->Click();
    EXPECT_EQ(TWriteUpFields::Kept(), TWriteUpFields{});
}

// Settings that cannot be written: one message naming the file, the
// window open with every text as typed, and nothing else changed.
TEST_F(WriteUpFields, ThatCannotBeKeptAreToldAndStayInTheWindow)
{
    BlockTheSettings();
    form.Show();
    Type({"Университет", "", "Иванов Иван"});
    form.Button1->Click();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Не удалось сохранить настройки в файл «" + SettingsFile().toStdString() + "».");
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Edit1->text(), "Университет");
    EXPECT_EQ(form.Edit3->text(), "Иванов Иван");
    EXPECT_TRUE(QFileInfo(SettingsFile()).isDir());
}

TEST(DefaultFileName, CarriesTheSurnameAndVariantWhereSet)
{
    const struct {
        QString student, variant, expected;
    } cases[] = {
        {"Иванов Иван Иванович", "7", "ЛР3_Иванов_в7.pdf"},
        {"  Иванов  ", "", "ЛР3_Иванов.pdf"},
        {"", "12", "ЛР3_в12.pdf"},
        {"", "", "ЛР3.pdf"},
        {"../../etc/passwd", "3/4", "ЛР3_.._.._etc_passwd_в3_4.pdf"},  // a name, never a path
        {"Smith:O'Brien", "a b", "ЛР3_Smith_O'Brien_вa_b.pdf"},
        {"Smith, Jane", "7", "ЛР3_Smith_в7.pdf"},  // as the field's placeholder asks: "Surname, first name"
    };
    for (const auto& c : cases) {
        TWriteUpFields fields;
        fields.Student = c.student;
        fields.Variant = c.variant;
        EXPECT_EQ(DefaultFileName("ЛР3", fields, "pdf"), c.expected) << c.student.toStdString();
    }
}

}  // namespace
