// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "calc/Exception.h"
#include "calc/numtext.h"
#include "calc/series.h"
#include "calc/x_steps.h"

namespace {

constexpr int kBlock = 7;  // small, so that blocks start inside runs and at their ends

// The x of the table step by step, as the loop states it, with the
// refusal it comes to.
TXSteps Literal(float a, float b, float h, std::string& refusal)
{
    TXSteps steps;
    const double limit = static_cast<double>(b) + h;
    if (!(a < limit))
        return steps;
    if (!(h > 0)) {
        refusal = "Шаг h должен быть больше нуля: иначе x никогда не дойдёт до b.";
        return steps;
    }
    int rows = 0;
    for (float x = a; limit > x;) {
        if (rows % kBlock == 0)
            steps.BlockStarts.push_back(x);
        if (++rows > kMaxRows) {
            refusal = "Слишком много строк: больше 1000000. Увеличьте шаг h или сузьте отрезок [a; b].";
            return steps;
        }
        const float next = h + x;
        if (next == x) {
            refusal = "Шаг h слишком мал: при x = " + FloatToStrF(x, 8, 6, kCommaSettings) +
                      " сумма x + h в одинарной точности равна x, и x не дойдёт до b.";
            return steps;
        }
        x = next;
    }
    steps.Rows = rows;
    return steps;
}

void ExpectLiteral(float a, float b, float h)
{
    std::string expected;
    const TXSteps literal = Literal(a, b, h, expected);
    std::string refusal;
    TXSteps fast;
    try {
        fast = StepX(a, b, h, kBlock, kCommaSettings);
    } catch (const Exception& e) {
        refusal = e.Message;
    }
    EXPECT_EQ(refusal, expected) << a << " " << b << " " << h;
    if (expected.empty()) {
        EXPECT_EQ(fast.Rows, literal.Rows) << a << " " << b << " " << h;
        EXPECT_EQ(fast.BlockStarts, literal.BlockStarts) << a << " " << b << " " << h;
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
        {-1, 1, 0.000002f},
        {0.999f, 1.001f, 0.0000001f},
        {1, 2, 1.5f * kUlpAtOne},           // halfway at 1: the tie goes to even
        {1, 1.01f, 0.5f * kUlpAtOne},       // half an ulp: lost at 1 (ties to even)
        {0.75f, 1.001f, 0.5f * kUlpAtOne},  // a whole ulp below 1, half an ulp above it
        {-1.001f, -0.999f, 0.7f * kUlpAtOne},
        {-2, 2, 0.3f},
        {-1e-40f, 1e-38f, 1e-41f},          // subnormal x
        {-3.4e38f, 3.4e38f, 1e38f},
        {16777216, 2e7f, 1},                // the step is lost at once
        {16777200, 2e7f, 1},                // lost on the way
        {0, 1, 0.0000001f},                 // too many rows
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

TEST(StepX, CountsAloneWithoutBlocks)
{
    const TXSteps steps = StepX(-1, 1, 0.000002f, 0, kCommaSettings);
    EXPECT_EQ(steps.Rows, 994150);
    EXPECT_TRUE(steps.BlockStarts.empty());
}

}  // namespace
