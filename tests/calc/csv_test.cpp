// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "calc/csv.h"

namespace {

struct FieldCase {
    const char* field;
    char separator;
    const char* written;
};

class CsvField : public testing::TestWithParam<FieldCase> {};

TEST_P(CsvField, IsQuotedOnlyWhereASpreadsheetNeedsIt)
{
    // The line already holds a field, so the result must show the separator before the new one,
    // outside any quotes.
    std::string line = "a";
    AppendCsvField(line, GetParam().field, GetParam().separator, false);
    EXPECT_EQ(line, std::string("a") + GetParam().separator + GetParam().written);
}

// The same number is quoted or left bare depending on the separator: 0,437643 needs quotes only
// when fields are split by commas. Quotes inside a field are doubled, and a lone CR or LF also
// forces quoting.
INSTANTIATE_TEST_SUITE_P(Rfc4180, CsvField, testing::Values(
    FieldCase{"0,437643", ';', "0,437643"}, FieldCase{"0.437643", ',', "0.437643"},
    FieldCase{"0,437643", ',', "\"0,437643\""}, FieldCase{"| Y(x)-S(x) |", ';', "| Y(x)-S(x) |"},
    FieldCase{"не число", ';', "не число"}, FieldCase{"-∞", ';', "-∞"}, FieldCase{"", ';', ""},
    FieldCase{"say \"hi\"", ';', "\"say \"\"hi\"\"\""}, FieldCase{"two\nlines", ';', "\"two\nlines\""},
    FieldCase{"cr\r", ',', "\"cr\r\""}));

TEST(CsvSeparator, FollowsTheDecimalSeparator)
{
    // A decimal comma moves the field separator to a semicolon, so numbers stay unquoted; the
    // other decimal separators here leave the comma free.
    EXPECT_EQ(CsvSeparatorFor(","), ';');
    EXPECT_EQ(CsvSeparatorFor("."), ',');
    EXPECT_EQ(CsvSeparatorFor("٫"), ',');
}

TEST(CsvField, StartingALineHasNoSeparator)
{
    std::string line;
    AppendCsvField(line, "x", ';', true);
    EXPECT_EQ(line, "x");
}

}  // namespace
