// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "calc/numtext.h"
#include "calc/widest_values.h"

namespace {

std::size_t CodePoints(const std::string& text)
{
    std::size_t points = 0;
    for (const char c : text)
        points += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return points;
}

// The widest text of the values, written out one by one, against the
// widest of the candidates' texts.
void ExpectWidestAmongCandidates(const std::vector<double>& values, int precision, int digits)
{
    TWidestValues widest(precision);
    std::size_t all = 0;
    for (const double v : values) {
        widest.Take(v);
        all = std::max(all, CodePoints(FloatToStrF(v, precision, digits, kCommaSettings)));
    }
    std::size_t candidates = 0;
    for (const double v : widest.Candidates())
        candidates = std::max(candidates, CodePoints(FloatToStrF(v, precision, digits, kCommaSettings)));
    EXPECT_EQ(candidates, all);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// The texts that are wide for a reason: a minus, a rounding carry, the
// switch to scientific (narrower than the widest fixed text), a minus lost
// to rounding, and the values with no digits.
TEST(WidestValues, HoldTheWidestText)
{
    const std::vector<std::vector<double>> columns = {
        {0.1, 0.2, 1.0},
        {-0.04, 0.5},                    // -0,04 rounds to "0,0" at one digit: no minus
        {9.94, 9.96, -0.5},              // 9,96 carries to "10,0"
        {99999999.4, 99999999.5, -1.0},  // 1,0000000E+8 is narrower than 99999999,000000
        {-1e300, 5.0},
        {std::nan(""), 1.0},
        {kInf, -kInf, 1.0},
        {-0.0, 0.0},
    };
    for (const auto& values : columns) {
        ExpectWidestAmongCandidates(values, 5, 1);
        ExpectWidestAmongCandidates(values, 8, 6);
    }
}

TEST(WidestValues, MergedHoldWhatTheyHoldTogether)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> exponent(-10, 12), sign(-1, 1);
    for (int column = 0; column < 200; ++column) {
        std::vector<double> values;
        TWidestValues first(8), second(8);
        for (int i = 0; i < 20; ++i) {
            const double v = (sign(random) < 0 ? -1 : 1) * std::pow(10.0, exponent(random));
            values.push_back(v);
            (i % 2 == 0 ? first : second).Take(v);
        }
        ExpectWidestAmongCandidates(values, 8, 6);
        TWidestValues whole(8);
        for (const double v : values)
            whole.Take(v);
        first.Merge(second);
        EXPECT_EQ(first.Candidates(), whole.Candidates());
    }
}

}  // namespace
