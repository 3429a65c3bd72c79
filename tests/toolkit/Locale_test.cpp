// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/Locale.h"
#include "toolkit/TReport.h"

namespace {

// Sets the three variables for one test and puts the old ones back.
class LocaleEnvironment : public testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override
    {
        for (std::size_t i = 0; i < 3; ++i) {
            if (saved_[i])
                setenv(kNames[i], saved_[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    static void Set(const char* all, const char* numeric, const char* lang)
    {
        const char* values[] = {all, numeric, lang};
        for (std::size_t i = 0; i < 3; ++i) {
            if (values[i])
                setenv(kNames[i], values[i], 1);
            else
                unsetenv(kNames[i]);
        }
    }

    static constexpr const char* kNames[3] = {"LC_ALL", "LC_NUMERIC", "LANG"};
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironment, TakesLcAllThenLcNumericThenLang)
{
    Set("ru_RU.UTF-8", "en_US.UTF-8", "en_US.UTF-8");
    EXPECT_EQ(DecimalSeparatorOfEnvironment(), ",");
    Set("", "en_US.UTF-8", "de_DE.UTF-8");
    EXPECT_EQ(DecimalSeparatorOfEnvironment(), ".");
    Set(nullptr, nullptr, "de_DE.UTF-8");
    EXPECT_EQ(DecimalSeparatorOfEnvironment(), ",");
    Set("C", nullptr, "ru_RU.UTF-8");
    EXPECT_EQ(DecimalSeparatorOfEnvironment(), ".");
    Set(nullptr, nullptr, nullptr);
    EXPECT_EQ(DecimalSeparatorOfEnvironment(), ".");
}

TEST_F(LocaleEnvironment, GroupsCountsAsTheNumbersLocaleDoes)
{
    const struct {
        const char* numbers;
        const char* decimal;
        const char* group;
    } cases[] = {{"ru_RU.UTF-8", ",", "\u00A0"},
                 {"en_US.UTF-8", ".", ","},
                 {"de_DE.UTF-8", ",", "."},
                 {"de_CH.UTF-8", ".", "’"},
                 {"C", ".", ","}};
    for (const auto& c : cases) {
        Set(nullptr, c.numbers, "ru_RU.UTF-8");
        const TFormatSettings fs = FormatOfEnvironment();
        EXPECT_EQ(fs.DecimalSeparator, c.decimal) << c.numbers;
        EXPECT_EQ(fs.DigitGroupSeparator, c.group) << c.numbers;
    }
}

// No C locale is compiled for these here; Qt's data knows them.
TEST_F(LocaleEnvironment, KnowsLanguagesTheCLibraryLacks)
{
    Set("uk_UA.UTF-8", nullptr, nullptr);
    EXPECT_EQ(DecimalSeparatorOfEnvironment(), ",");
    Set("ar_EG.UTF-8", nullptr, nullptr);
    EXPECT_EQ(DecimalSeparatorOfEnvironment(), "٫");
    Set("ja_JP.UTF-8", nullptr, nullptr);
    EXPECT_EQ(DecimalSeparatorOfEnvironment(), ".");
}

// The program runs in a Russian locale (the test binary's): Qt's standard
// buttons and dialogs speak Russian too.
TEST(QtTranslations, AreLoadedForTheUsersLanguage)
{
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel").toStdString(), "Отмена");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As").toStdString(), "Сохранить как");
}

// A document's dates are in its texts' language, in the user's territory's
// order; its paper is Letter only where the territory uses it. (Qt's
// locale data differs in its spaces from version to version: the day,
// month and year are compared, and the weekday.)
TEST(LocaleOfTexts, DatesTheDocumentInItsLanguageAndPaperByTerritory)
{
    const QDate day(2026, 12, 30);
    const struct {
        const char* language;
        const char* user;
        const char* weekday;
        const char* date;
        QPageSize::PageSizeId paper;
    } cases[] = {
        {"en", "de_DE", "Wednesday", "30 December 2026", QPageSize::A4},
        {"en", "en_GB", "Wednesday", "30 December 2026", QPageSize::A4},
        {"en", "en_US", "Wednesday", "December 30, 2026", QPageSize::Letter},
        {"en", "fr_CA", "Wednesday", "December 30, 2026", QPageSize::Letter},
        {"ru", "ru_RU", "среда", "30 декабря 2026", QPageSize::A4},
    };
    for (const auto& c : cases) {
        const QLocale user(QString::fromLatin1(c.user));
        const QLocale texts = LocaleOfTexts(QString::fromLatin1(c.language), user);
        const QString date = texts.toString(day, QLocale::LongFormat);
        EXPECT_TRUE(date.startsWith(QString::fromUtf8(c.weekday)) && date.contains(QString::fromUtf8(c.date)))
            << c.language << " in " << c.user << ": " << date.toStdString();
        EXPECT_EQ(ReportPaper(texts), c.paper) << c.language << " in " << c.user;
    }
}

}  // namespace
