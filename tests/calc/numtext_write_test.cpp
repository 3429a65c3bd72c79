// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "calc/numtext.h"
#include "tests/support/ReferenceFixed.h"

namespace {

// Checks the writing of numbers as text: fixed, shortest, exact, rounded to significant digits,
// and grouped integers. The fixed form is held to a table, then to ReferenceFixed on random
// values. FloatToStrFByDigits is compared with FloatToStrF on random values and formats, so the
// two must change together. Several later tests read the text back and expect the same number.
const TFormatSettings kComma{","};
const TFormatSettings kPoint{"."};

struct FixedCase {
    const char* name;
    double value;
    // Precision limits the significant digits of the whole number, digits sets the places after
    // the separator. Precision cuts first: 123.456789 with 5 and 4 becomes 123.46 and is then
    // padded to 123,4600.
    int precision, digits;
    const char* text;
};

class FloatToStrFTable : public testing::TestWithParam<FixedCase> {};

TEST_P(FloatToStrFTable, WritesTheWholeText)
{
    const FixedCase& c = GetParam();
    // When the rounded integer part needs more digits than the precision, the text turns
    // scientific: 99999.96 at precision 5 rounds to 100000, six digits, and gives 1,0000E+5. A
    // negative value that rounds to zero loses its sign.
    EXPECT_EQ(FloatToStrF(c.value, c.precision, c.digits, kComma), c.text);
    EXPECT_EQ(FloatToStrFByDigits(c.value, c.precision, c.digits, kComma), c.text);
}

// Ties are exact binary ties; near-ties lie just off one (0.15 is
// 0.1499999999999999944... as a double).
INSTANTIATE_TEST_SUITE_P(Texts, FloatToStrFTable, testing::Values(
    FixedCase{"rez_default", 2.97394561767578125, 8, 4, "2,9739"},
    FixedCase{"tie_rounds_away", 0.125, 8, 2, "0,13"},
    FixedCase{"tie_rounds_away_odd", 0.375, 8, 2, "0,38"},
    FixedCase{"tie_negative_rounds_away", -2.5, 5, 0, "-3"},
    FixedCase{"tie_at_precision", 1.0625, 4, 6, "1,063000"},
    FixedCase{"near_tie_below", 0.15, 8, 1, "0,1"},
    FixedCase{"near_tie_below_2", 1.005, 8, 2, "1,00"},
    FixedCase{"near_tie_above", 0.45, 8, 1, "0,5"},
    FixedCase{"half_millionth_below", 0.0000005, 8, 6, "0,000000"},
    FixedCase{"single_tenth", static_cast<double>(0.1f), 8, 6, "0,100000"},
    FixedCase{"precision_cuts_first", 123.456789, 5, 4, "123,4600"},
    FixedCase{"precision_cuts_first_2", 12345.678, 8, 6, "12345,678000"},
    FixedCase{"precision_cuts_with_carry", 9.99996, 5, 6, "10,000000"},
    FixedCase{"x_column", 1.00000011920928955, 5, 1, "1,0"},
    FixedCase{"small_value", 0.0001234567, 8, 6, "0,000123"},
    FixedCase{"negative", -1.5, 8, 4, "-1,5000"},
    FixedCase{"negative_rounding_to_zero", -0.00004, 8, 4, "0,0000"},
    FixedCase{"negative_zero", -0.0, 8, 4, "0,0000"},
    FixedCase{"negative_just_rounding_up", -0.00005, 8, 4, "-0,0001"},
    FixedCase{"subnormal", 4.9406564584124654e-324, 8, 6, "0,000000"},
    FixedCase{"no_digits", 2.4, 5, 0, "2"},
    FixedCase{"integer_part_fills_precision", 99999.4, 5, 1, "99999,0"},
    FixedCase{"integer_part_too_long", 123456.0, 5, 1, "1,2346E+5"},
    FixedCase{"carry_makes_it_too_long", 99999.96, 5, 1, "1,0000E+5"},
    FixedCase{"scientific_tie_rounds_away", 125.0, 2, 0, "1,3E+2"},
    FixedCase{"scientific_negative", -1e20, 5, 1, "-1,0000E+20"},
    FixedCase{"largest_single", static_cast<double>(FLT_MAX), 8, 6, "3,4028235E+38"},
    FixedCase{"largest_double", DBL_MAX, 8, 6, "1,7976931E+308"},
    FixedCase{"infinity", std::numeric_limits<double>::infinity(), 8, 6, "∞"},
    FixedCase{"negative_infinity", -std::numeric_limits<double>::infinity(), 8, 4, "-∞"},
    FixedCase{"nan", std::numeric_limits<double>::quiet_NaN(), 8, 6, "не число"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloatToStrF, WritesTheLocaleSeparator)
{
    EXPECT_EQ(FloatToStrF(2.5, 8, 4, kPoint), "2.5000");
    EXPECT_EQ(FloatToStrF(2.5, 8, 4, TFormatSettings{"٫"}), "2٫5000");
    // A separator is text of any length, so the writer cannot count on room for a single
    // character.
    EXPECT_EQ(FloatToStrF(-2.5, 8, 4, TFormatSettings{std::string(100, '~')}), "-2" + std::string(100, '~') + "5000");
    EXPECT_EQ(FloatToStrF(1e20, 5, 1, kPoint), "1.0000E+20");
}

// Every format in use, on random singles and doubles, against the digit
// string of the exact value.
TEST(FloatToStrF, MatchesTheExactDecimalExpansion)
{
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(20261222);
    const int formats[][2] = {{5, 1}, {8, 6}, {8, 4}, {3, 6}, {1, 0}, {18, 18}};
    for (int i = 0; i < 200000; ++i) {
        float single;
        const auto bits = static_cast<std::uint32_t>(random());
        // Takes the 32 random bits as a float, which reaches subnormals as well as infinities and
        // NaNs; the last two are skipped below.
        std::memcpy(&single, &bits, sizeof single);
        double value = single;
        if (i % 2 == 1) {  // doubles of every magnitude the tables show
            // The shift leaves 53 bits, and dividing by 2^53 gives a value from 0 up to but not
            // including 1. The exponent then runs from -60 to 19.
            value = std::ldexp(static_cast<double>(random() >> 11) / 9007199254740992.0,
                               static_cast<int>(random() % 80) - 60);
            if (random() & 1)
                value = -value;
        }
        if (!std::isfinite(value))
            continue;
        for (const auto& f : formats) {
            const std::string reference = ReferenceFixed(value, f[0], f[1]);
            // Counts the characters before the comma without the sign: in "-12,5" the comma is at
            // 3, so there are 2 integer digits.
            const auto integerDigits = reference.find(',') - (reference[0] == '-' ? 1 : 0);
            if (integerDigits > static_cast<std::size_t>(f[0]))
                continue;  // written in the scientific form instead
            ASSERT_EQ(FloatToStrF(value, f[0], f[1], kComma), reference)
                << "value " << value << " format " << f[0] << "/" << f[1];
        }
    }
}

// The text by decimal digits, which 32-bit processors write, is the 128-bit
// integers' text in every format, fixed and scientific, near ties and far.
TEST(FloatToStrF, ByDigitsWritesTheSameText)
{
    std::mt19937_64 random(20261231);
    for (int i = 0; i < 100000; ++i) {
        double value = std::ldexp(static_cast<double>(random() >> 11) / 9007199254740992.0,
                                  static_cast<int>(random() % 120) - 70);
        // Rounding to four places and adding 5e-5 lands about halfway between two four-place
        // decimals, as 0.12345 does; nextafter then moves one double down or up. The sign is put
        // on afterwards, so moving toward 0.0 is sure to be downward.
        if (i % 3 == 0)  // a tie or near-tie at some decimal place
            value = std::nextafter(std::round(value * 1e4) / 1e4 + 5e-5, (random() & 1) ? 0.0 : 1e30);
        if (random() & 1)
            value = -value;
        const auto precision = static_cast<int>(random() % 20);  // 0 and 19 are clamped
        // Runs from -1 to 18, so a negative number of places is tried too; both writers must treat
        // it alike.
        const auto digits = static_cast<int>(random() % 20) - 1;
        ASSERT_EQ(FloatToStrFByDigits(value, precision, digits, kComma), FloatToStrF(value, precision, digits, kComma))
            << "value " << value << " format " << precision << "/" << digits;
    }
}

TEST(IntToStr, WritesSignedDecimals)
{
    EXPECT_EQ(IntToStr(0), "0");
    EXPECT_EQ(IntToStr(2), "2");
    EXPECT_EQ(IntToStr(-17), "-17");
    // The smallest int has no positive counterpart, so writing it by negating first would
    // overflow.
    EXPECT_EQ(IntToStr(std::numeric_limits<int>::min()), "-2147483648");
}

TEST(ShortestFloatText, ReadsBackAsTheSameSingle)
{
    // As a double this single is 0.10000000149..., but the text needs just enough digits to tell
    // it from its neighbouring singles.
    EXPECT_EQ(ShortestFloatText(0.1f, kComma), "0,1");
    EXPECT_EQ(ShortestFloatText(1.0f, kComma), "1");
    EXPECT_EQ(ShortestFloatText(-2e-6f, kPoint), "-2E-06");
    EXPECT_EQ(ShortestFloatText(3.4e38f, kComma), "3,4E+38");
    EXPECT_EQ(ShortestFloatText(16777216.0f, kComma), "16777216");
    EXPECT_EQ(ShortestFloatText(-std::numeric_limits<float>::infinity(), kComma), "-∞");
    // Includes the smallest subnormal, 1e-45, and 1.0000001, the single right after 1, where one
    // digit too few would read back as another number.
    for (float x : {0.1f, 0.3f, 1.0000001f, 1e-45f, 123456.79f, -7.5f})
        EXPECT_EQ(static_cast<float>(StrToFloat(ShortestFloatText(x, kComma), kComma)), x) << x;
}

TEST(ShortestDoubleText, ReadsBackAsTheSameDouble)
{
    EXPECT_EQ(ShortestDoubleText(0.1, kComma), "0,1");
    EXPECT_EQ(ShortestDoubleText(std::ldexp(1.0, -31), kComma), "4,656612873077393E-10");
    // The sizes must stay within the range of a single, because StrToFloat refuses larger numbers
    // even when a double could hold them. Small ones such as 1e-300 are fine.
    for (double x : {0.1, 1.0 / 3, 1e-300, 0.00118255615234375, -7.5})
        EXPECT_EQ(StrToFloat(ShortestDoubleText(x, kPoint), kPoint), x) << x;
}

// Beside a logarithmic axis a value below the fixed text's last digit is
// written whole; zero, and every value the fixed text shows, as the grid
// writes them.
TEST(ReadoutText, WritesWholeWhatTheFixedTextWouldReadAsZero)
{
    EXPECT_EQ(ReadoutText(0.001182, false, kComma), "0,001182");
    EXPECT_EQ(ReadoutText(0, false, kComma), "0,000000");
    // Still fixed text: at six places 0.0000015 shows as 0,000002, which is not zero, so its
    // rounding is accepted.
    EXPECT_EQ(ReadoutText(1.5e-6, false, kComma), "0,000002");
    // About 4.7E-10 would show as 0,000000, so the shortest text that reads back as the same
    // double takes over.
    EXPECT_EQ(ReadoutText(std::ldexp(1.0, -31), false, kComma), "4,656612873077393E-10");
    // True asks for the shortest text of a single. The argument has been widened to a double,
    // whose own shortest text would carry digits the single never had.
    EXPECT_EQ(ReadoutText(1.1920929e-8f, true, kComma), "1,1920929E-08");
    EXPECT_EQ(ReadoutText(-3e-7f, true, kPoint), "-3E-07");
    EXPECT_EQ(ReadoutText(std::numeric_limits<double>::infinity(), false, kComma), "∞");
}

TEST(GroupedIntText, GroupsThreeDigitsWithTheSettingsSeparator)
{
    const TFormatSettings russian;  // a no-break space
    TFormatSettings american{"."};
    american.DigitGroupSeparator = ",";
    TFormatSettings swiss{"."};
    swiss.DigitGroupSeparator = "’";
    EXPECT_EQ(GroupedIntText(7, russian), "7");
    // The sign does not count as a digit, so no separator follows it.
    EXPECT_EQ(GroupedIntText(-999, american), "-999");
    EXPECT_EQ(GroupedIntText(8201, russian), "8\u00A0201");
    EXPECT_EQ(GroupedIntText(8201, american), "8,201");
    EXPECT_EQ(GroupedIntText(-2147483647, swiss), "-2’147’483’647");
    // Negating this value overflows a long long, so the digits cannot be taken from its negative.
    EXPECT_EQ(GroupedIntText(LLONG_MIN, russian), "-9\u00A0223\u00A0372\u00A0036\u00A0854\u00A0775\u00A0808");
    EXPECT_EQ(GroupedIntText(1000000, american), "1,000,000");
}

}  // namespace

namespace {

// Every digit of the exact value: the single 0,1 and the default table's
// last x among them.
TEST(ExactText, WritesEveryDigitOfTheExactValue)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1.0f + 0x1p-23f, "1,00000011920928955078125"},
        {0.1f, "0,100000001490116119384765625"},
        {0x1p-23, "0,00000011920928955078125"},
        {-2.5, "-2,5"},
        {0.0, "0"},
        {-0.0, "-0"},
        {1e30f, "1000000015047466219876688855040"},
        {0x1p-60, "8,67361737988403547205962240695953369140625E-19"},
        {INFINITY, "∞"},
    };
    // The sign of zero is kept here, unlike in the fixed text. 1e30f is written out in full, while
    // 2^-60 takes an exponent but still gives all its digits.
    for (const auto& c : cases) {
        EXPECT_EQ(ExactText(c.value, kComma), c.text);
    }
    EXPECT_EQ(ExactText(1.5, kPoint), "1.5");
}

// Read back, the text is the same double; its last digit is no zero.
TEST(ExactText, ReadsBackAsTheSameDoubleWithNoDigitToSpare)
{
    std::mt19937_64 random(20261224);
    for (int i = 0; i < 20000; ++i) {
        float single;
        const auto bits = static_cast<std::uint32_t>(random());
        std::memcpy(&single, &bits, sizeof single);
        // Even rounds take a random single. Odd ones scale a 53-bit integer by a power of two down
        // to 2^-1099, which reaches the subnormal doubles.
        const double value = i % 2 == 0 ? single : std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 1100));
        // Zero is left out because the text is checked for spare digits, and infinities and NaNs
        // have none to check.
        if (!std::isfinite(value) || value == 0)
            continue;
        const std::string text = ExactText(value, kPoint);
        // The point settings match what strtod expects in the C locale; a comma would stop it
        // after the integer part.
        ASSERT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
        // The exponent is cut off first, as its own last digit may rightly be zero.
        const std::string mantissa = text.substr(0, text.find('E'));
        // A whole number such as 1000 may end in zeros, so the check applies only where there is a
        // fraction.
        if (mantissa.find('.') != std::string::npos) {
            ASSERT_NE(mantissa.back(), '0') << text;
        }
    }
}

}  // namespace

namespace {

TEST(SignificantText, RoundsToSoManyDigitsInTheShortestTextsForm)
{
    EXPECT_EQ(SignificantText(3.18926705e-07, 8, kComma), "3,1892671E-07");
    EXPECT_EQ(SignificantText(0.43882457311736, 14, kComma), "0,43882457311736");
    EXPECT_EQ(SignificantText(2.3e-13, 2, kPoint), "2.3E-13");
    // Two digits cannot write 1234.5 in full, so the text becomes 1,2E+03 and not 1200, which
    // would seem to promise four.
    EXPECT_EQ(SignificantText(1234.5, 2, kComma), "1,2E+03");
    // The digit count is a maximum: no zeros are added to reach three.
    EXPECT_EQ(SignificantText(-0.5, 3, kComma), "-0,5");
}

}  // namespace
