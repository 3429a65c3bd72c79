// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "calc/Exception.h"
#include "calc/numtext.h"

namespace {

// Checks how typed text becomes a number and what the user is told when it does not. Accepted and
// refused texts for StrToFloat run through two tables, StrToInt is tested at the ends of its range
// and just beyond, and FieldHint supplies the extra line that names the field. Refusals arrive as
// an Exception whose whole message is compared.
const TFormatSettings kComma{","};
const TFormatSettings kPoint{"."};

struct Accepted {
    const char* text;
    float single;  // what the caller stores
};

void PrintTo(const Accepted& a, std::ostream* out) { *out << '"' << a.text << '"'; }

class StrToFloatAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(StrToFloatAccepts, ReadsTheNumber)
{
    // StrToFloat gives a double; narrowing it here repeats what the caller does before storing.
    const auto read = static_cast<float>(StrToFloat(GetParam().text, kComma));
    EXPECT_EQ(read, GetParam().single);
    // Equality treats 0 and -0 as the same, so the sign needs its own check for rows such as "-0"
    // and "-1e-999999999999".
    EXPECT_EQ(std::signbit(read), std::signbit(GetParam().single));
}

// Too small is no error: 1e-400 reads as zero, while too large a number is refused in the other
// table.
INSTANTIATE_TEST_SUITE_P(CommaLocale, StrToFloatAccepts, testing::Values(
    Accepted{"1,3", 1.3f}, Accepted{"-0,5", -0.5f}, Accepted{"+2", 2.0f}, Accepted{"  7  ", 7.0f},
    Accepted{"1,", 1.0f}, Accepted{",5", 0.5f}, Accepted{"1e3", 1000.0f}, Accepted{"1,5E-2", 0.015f},
    Accepted{"0", 0.0f}, Accepted{"-0", -0.0f}, Accepted{"1e-400", 0.0f}, Accepted{"-1e-999999999999", -0.0f},
    Accepted{"3,4028235E38", FLT_MAX}, Accepted{"1,401298464324817e-45", 1.401298464324817e-45f},
    Accepted{"0,1000000000000000000000000000000000000001", 0.1f}),
    [](const auto& info) { return "text" + std::to_string(info.index); });

TEST(StrToFloat, ReadsAManyDigitNumberWithinRange)
{
    // The value is 10 to the power -100001, far below the smallest double, so the right answer is
    // zero however long the text is.
    const std::string longZeroes = "0," + std::string(100000, '0') + "1";
    EXPECT_EQ(StrToFloat(longZeroes, kComma), 0.0);
}

struct Refused {
    const char* text;
    const char* message;
};

void PrintTo(const Refused& r, std::ostream* out) { *out << '"' << r.text << '"'; }

class StrToFloatRefuses : public testing::TestWithParam<Refused> {};

TEST_P(StrToFloatRefuses, RaisesTheConversionError)
{
    // The message matters as well as the throw, so the exception is caught by hand.
    try {
        StrToFloat(GetParam().text, kComma);
        FAIL() << "accepted «" << GetParam().text << "»";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), GetParam().message);
    }
}

// The argument must be a string literal, since the message is made by joining adjacent literals.
#define NOT_A_NUMBER(text) Refused{text, "«" text "» не является числом."}
// The limit is that of a single even though the result is a double: 3,5e38 would fit a double with
// ease.
#define TOO_LARGE(text) Refused{text, "«" text "» не является числом одинарной точности: его модуль больше 3,4E+38."}

// The tab row is spelled out without the macro because the message shows a question mark in place
// of the tab.
INSTANTIATE_TEST_SUITE_P(CommaLocale, StrToFloatRefuses, testing::Values(
    NOT_A_NUMBER(""), NOT_A_NUMBER("   "), NOT_A_NUMBER("-"), NOT_A_NUMBER(","), NOT_A_NUMBER("1.3"),
    NOT_A_NUMBER("1,2,3"), NOT_A_NUMBER("abc"), NOT_A_NUMBER("два"), NOT_A_NUMBER("inf"),
    NOT_A_NUMBER("nan"), NOT_A_NUMBER("0x10"), NOT_A_NUMBER("1e"), NOT_A_NUMBER("e5"),
    NOT_A_NUMBER("+-1"), NOT_A_NUMBER("1 000"), NOT_A_NUMBER("1,5 e3"),
    Refused{"1\t", "«1?» не является числом."},
    TOO_LARGE("3,5e38"), TOO_LARGE("-1e39"), TOO_LARGE("1e999999999999")),
    [](const auto& info) { return "text" + std::to_string(info.index); });

TEST(StrToFloat, QuotesALongTextShortened)
{
    try {
        // Without the final x this would be a number that is too large. The expected message shows
        // that the form of the text is judged before its size, and that the quote stops after 40
        // characters.
        StrToFloat(std::string(100000, '7') + "x", kComma);
        FAIL();
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "«" + std::string(40, '7') + "…» не является числом.");
    }
}

TEST(StrToFloat, FollowsThePointLocale)
{
    EXPECT_EQ(static_cast<float>(StrToFloat("1.3", kPoint)), 1.3f);
    EXPECT_THROW(StrToFloat("1,3", kPoint), Exception);
    try {
        StrToFloat("1e39", kPoint);
        FAIL();
    } catch (const Exception& error) {
        // The limit inside the message is written with the separator of the settings too, 3.4E+38
        // here.
        EXPECT_EQ(error.Message(), "«1e39» не является числом одинарной точности: его модуль больше 3.4E+38.");
    }
}

TEST(StrToInt, ReadsSigned32BitIntegers)
{
    EXPECT_EQ(StrToInt("10"), 10);
    EXPECT_EQ(StrToInt(" +5 "), 5);
    EXPECT_EQ(StrToInt("-2147483648"), std::numeric_limits<int>::min());
    EXPECT_EQ(StrToInt("2147483647"), std::numeric_limits<int>::max());
}

TEST(StrToInt, RefusesWhatIsNoSigned32BitInteger)
{
    // The first two lie one step outside the range. 1e3 is refused although its value is whole,
    // and "+ 1" because spaces are allowed around the number but not after its sign.
    for (const char* text : {"2147483648", "-2147483649", "", " ", "1,0", "1.0", "0x10", "abc", "1e3", "+-1", "--1", "+ 1"}) {
        try {
            StrToInt(text);
            // Records the failure without leaving the test, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "accepted «" << text << "»";
        } catch (const Exception& error) {
            // The text is quoted untrimmed: a single space appears as a space between the quotes.
            EXPECT_EQ(error.Message(), std::string("«") + text + "» не является целым числом от -2147483648 до 2147483647.");
        }
    }
}

// The line under a refusal: the field, and the separator these settings
// read where the text holds the other one.
TEST(FieldHint, NamesTheFieldAndTheSeparatorRead)
{
    const struct {
        const char* text;
        const char* separator;
        const char* hint;
    } cases[] = {
        {"abc", ",", "Поле «a»."},
        {"0.5", ",", "Поле «a»: здесь дробную часть отделяет запятая (0,5), а не точка."},
        {"0,5", ".", "Поле «a»: здесь дробную часть отделяет точка (0.5), а не запятая."},
        {"1,5", "٫", "Поле «a»: здесь дробную часть отделяет «٫» (0٫5), а не запятая."},
        {"1.5", "٫", "Поле «a»: здесь дробную часть отделяет «٫» (0٫5), а не точка."},
        {"1,5,", ",", "Поле «a»."},
        {"1.000,5", ",", "Поле «a»: цифры здесь не делят на группы: пишите 1000,5."},
        {"1,000.5", ".", "Поле «a»: цифры здесь не делят на группы: пишите 1000.5."},
    };
    // The number in brackets is a fixed sample, not the user's text: "1,5" read with "٫" gives
    // 0٫5. A comma or point is named in words, another separator is quoted. "1,5," already uses
    // the right separator, so just the field is named.
    for (const auto& c : cases)
        EXPECT_EQ(FieldHint("a", c.text, TFormatSettings{c.separator}).Filled(), c.hint) << c.text;
}

}  // namespace
