// SPDX-License-Identifier: GPL-3.0-or-later
// A message's places filled in its source text, as the user reads it where
// no translation is loaded.

#include <gtest/gtest.h>

#include "calc/Exception.h"
#include "calc/Message.h"

namespace {

// Fills the places of a message's source text and compares the outcome with the text a user reads.
// A table drives the static FillPlaces through order, missing arguments, counts and percent signs,
// and two further tests reach the same filling through TMessage and through the lines of an
// Exception.
struct FillCase {
    const char* name;
    const char* text;
    std::vector<std::string> args;
    // Left empty, %n stays in the text as it stands.
    std::optional<long long> count;
    const char* filled;
};

class FillPlaces : public testing::TestWithParam<FillCase> {};

TEST_P(FillPlaces, FillsEachPlaceOnce)
{
    const FillCase& c = GetParam();
    // Inserted arguments are not searched for places again, so a %2 that came in as an argument
    // survives. A place is one digit long: (0%15) is place 1 followed by a 5.
    EXPECT_EQ(TMessage::FillPlaces(c.text, c.args, c.count, kDigitGroupSeparator), c.filled);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FillPlaces,
    testing::Values(
        FillCase{"in_order", "«%1» и «%2»", {"a", "b"}, {}, "«a» и «b»"},
        FillCase{"out_of_order", "%2, %1", {"a", "b"}, {}, "b, a"},
        FillCase{"an_argument_that_looks_like_a_place", "%1 %2", {"%2", "b"}, {}, "%2 b"},
        FillCase{"a_place_without_an_argument", "%1 %3", {"a"}, {}, "a %3"},
        FillCase{"the_count_in_groups", "%n строк", {}, 1234567, "1\u00A0234\u00A0567 строк"},
        FillCase{"a_negative_count", "%n", {}, -2147483648LL, "-2\u00A0147\u00A0483\u00A0648"},
        FillCase{"no_count", "%n %", {}, {}, "%n %"},
        FillCase{"a_digit_after_a_place", "(0%15)", {","}, {}, "(0,5)"},
        FillCase{"a_doubled_percent", "100%% из %1", {"5"}, {}, "100% из 5"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FillPlaces, GroupsTheCountWithTheSeparatorGiven)
{
    // Just the count is grouped; the argument 12345 goes in unchanged.
    EXPECT_EQ(TMessage::FillPlaces("%n rows of %1", {"12345"}, 1234567, ","), "1,234,567 rows of 12345");
    const TMessage rows{USER_COUNT_TEXT("Test", "%n строк"), {}, 4096};
    EXPECT_EQ(rows.Filled(), "4\u00A0096 строк");
}

TEST(ExceptionLines, ItsMessageIsItsLinesFilledOneUnderAnother)
{
    const Exception refused(TMessage{USER_TEXT("Test", "«%1» не является числом."), {"x"}});
    // WithLine leaves the exception it is called on alone: refused still has one line below.
    const Exception named = refused.WithLine({USER_TEXT("Test", "Поле «%1»."), {"a"}});
    EXPECT_EQ(refused.Message(), "«x» не является числом.");
    EXPECT_EQ(named.Message(), "«x» не является числом.\nПоле «a».");
    EXPECT_STREQ(named.what(), named.Message().c_str());
    ASSERT_EQ(named.Lines().size(), 2u);
    // Lines keep their unfilled source.
    EXPECT_STREQ(named.Lines()[1].Source.Text, "Поле «%1».");
}

}  // namespace
