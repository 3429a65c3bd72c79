// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "calc/Exception.h"
#include "calc/numtext.h"
#include "calc/series.h"
#include "calc/x_steps.h"

namespace {

// The x of the table step by step, as the loop states it, with the
// refusal it comes to.
std::vector<float> Literal(float a, float b, float h, std::string& refusal)
{
    std::vector<float> steps;
    const double limit = static_cast<double>(b) + h;
    if (!(a < limit))
        return steps;
    if (!(h > 0)) {
        refusal = "Шаг h должен быть больше нуля: иначе x никогда не дойдёт до b.";
        return steps;
    }
    int rows = 0;
    for (float x = a; limit > x;) {
        steps.push_back(x);
        if (++rows > kMaxRows) {
            refusal = "Слишком много строк: больше 1000000. Увеличьте шаг h или сузьте отрезок [a; b].";
            return steps;
        }
        const float next = h + x;
        if (next == x) {
            refusal = "Шаг h слишком мал: при x = " + ShortestFloatText(x, kCommaSettings) +
                      " сумма x + h в одинарной точности равна x, и x не дойдёт до b.";
            return steps;
        }
        x = next;
    }
    return steps;
}

// The same singles, the signs of zeros included.
bool SameBits(const std::vector<float>& some, const std::vector<float>& others)
{
    return std::equal(some.begin(), some.end(), others.begin(), others.end(),
                      [](float s, float o) { return std::bit_cast<std::uint32_t>(s) == std::bit_cast<std::uint32_t>(o); });
}

void ExpectLiteral(float a, float b, float h)
{
    std::string expected;
    const std::vector<float> literal = Literal(a, b, h, expected);
    std::string refusal;
    TXSteps fast;
    try {
        fast = StepX(a, b, h, kCommaSettings);
    } catch (const Exception& e) {
        refusal = e.Message();
    }
    EXPECT_EQ(refusal, expected) << a << " " << b << " " << h;
    if (!expected.empty())
        return;
    ASSERT_EQ(fast.Rows(), static_cast<int>(literal.size())) << a << " " << b << " " << h;
    std::vector<float> walked, found;
    fast.ForEach(0, literal.size(), [&](std::size_t row, float x) {
        EXPECT_EQ(row, walked.size());
        walked.push_back(x);
    });
    for (std::size_t row = 0; row < literal.size(); ++row)
        found.push_back(fast.At(row));
    EXPECT_TRUE(SameBits(walked, literal)) << a << " " << b << " " << h;
    EXPECT_TRUE(SameBits(found, literal)) << a << " " << b << " " << h;
    if (literal.size() > 10) {  // a stretch from the middle
        std::vector<float> middle;
        fast.ForEach(3, literal.size() - 2, [&](std::size_t, float x) { middle.push_back(x); });
        EXPECT_TRUE(SameBits(middle, std::vector<float>(literal.begin() + 3, literal.end() - 2)));
    }
}

const float kUlpAtOne = 0x1p-23f;

// Steps of whole, halfway and other fractions of an ulp; runs that end at
// binade edges, cross zero, start subnormal, or lose their step; the
// refusals.
TEST(StepX, GivesTheRowsAndStartsOfTheStepByStepLoop)
{
    const struct {
        float a, b, h;
    } cases[] = {
        {0.1f, 1.0f, 0.1f},
        {-1, 1, 0.000002f},                 // a million rows
        {0.999f, 1.001f, 0.0000001f},
        {1, 1.001f, 1.5f * kUlpAtOne},      // halfway at 1: the tie goes to even
        {1 + kUlpAtOne, 1.001f, 2.5f * kUlpAtOne},  // from an odd m, a step to an even one first
        {-1.001f, -1, 1.5f * kUlpAtOne},
        {1, 1.01f, 0.5f * kUlpAtOne},       // half an ulp: lost at 1 (ties to even)
        {0.75f, 1.001f, 0.5f * kUlpAtOne},  // a whole ulp below 1, half an ulp above it
        {-1.001f, -0.999f, 0.7f * kUlpAtOne},
        {-2, 2, 0.3f},
        {-1e-40f, 1e-38f, 1e-41f},          // subnormal x
        {0, 1, 9.183549615799121e-41f},     // a subnormal step, binade after binade, lost far below b
        {-3.4e38f, 3.4e38f, 1e38f},
        {16777216, 2e7f, 1},                // the step is lost at once
        {16777200, 2e7f, 1},                // lost on the way
        {0, 1, 0.0000001f},                 // too many rows
        {-0.0f, 0.5f, 0.1f},                // the first x is -0, as a is
        {-0.0f, 1e-38f, 1e-41f},
        {0.5f, 0.5f, 0.1f},
        {2, 1, 0.1f},
        {0.1f, 1, 0},
        {0.1f, 1, -0.1f},
        {0.1f, 1, std::nanf("")},
        {std::nanf(""), 1, 0.1f},
    };
    for (const auto& c : cases)
        ExpectLiteral(c.a, c.b, c.h);
}

TEST(StepX, AgreesWithTheLoopOnRandomTables)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<float> start(-4, 4), length(0, 8), exponent(-24, 1);
    for (int table = 0; table < 400; ++table) {
        const float a = start(random);
        const float h = std::exp2(exponent(random)) * (1 + static_cast<float>(random() % 8) / 8);
        ExpectLiteral(a, a + length(random) * std::min(1.0f, h * 2000), h);
    }
}

}  // namespace
