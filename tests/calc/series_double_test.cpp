// SPDX-License-Identifier: GPL-3.0-or-later
// The sum kept in double, and where it stops, against the literal loop in
// double.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

#include "calc/series_double.h"
#include "tests/support/LiteralSeries.h"

namespace {

struct Literal {
    double S = 0;
    long long LastChange = 0;
};

Literal LiteralDouble(float x, long long n)
{
    Literal out;
    for (long long k = 1; k <= n; ++k) {
        const double next = LiteralTerm(x, k) + out.S;
        if (std::bit_cast<std::uint64_t>(next) != std::bit_cast<std::uint64_t>(out.S))
            out.LastChange = k;
        out.S = next;
    }
    return out;
}

// On one thread and on several, whose terms are formed apart: the same sum.
TEST(SumInDouble, IsTheLiteralLoopInDoubleAndStopsWhereItDoes)
{
    for (const unsigned workers : {1u, 3u})
        for (const float x : {0.1f, 0.5f, -0.5f, 0.9f, -0.999f, 1e-20f, 0.0f, 1.5f, std::nextafter(1.0f, 2.0f)})
            for (const int n : {1, 7, 1000, 100'000, INT_MAX}) {
                // Just past 1 the terms overflow only past 2^31: the sum is told
                // as far as it was formed.
                const bool tooLong = x > 1 && x < 1.5f && n == INT_MAX;
                const TDoubleSum sum =
                    SumInDouble(x, n, tooLong ? 1 << 20 : kDoubleTermsAtMost, nullptr, TWorkers{workers, nullptr});
                if (tooLong) {
                    EXPECT_FALSE(sum.Final);
                    EXPECT_EQ(sum.Formed, 1 << 20);
                    continue;
                }
                ASSERT_TRUE(sum.Final) << x << ", " << n << " on " << workers;
                // The literal loop, a long way past where the sum says it stops.
                const Literal literal = LiteralDouble(x, std::min<long long>(n, sum.Formed + 100'000));
                EXPECT_EQ(std::bit_cast<std::uint64_t>(sum.S), std::bit_cast<std::uint64_t>(literal.S))
                    << x << ", " << n << " on " << workers;
                EXPECT_EQ(sum.LastChange, literal.LastChange) << x << ", " << n << " on " << workers;
                if (x == 1.5f && n == INT_MAX) {
                    EXPECT_TRUE(std::isnan(sum.S));  // ∞ − ∞ once its terms overflow, at k = 876
                }
            }
}

// Past its first rounds a sum's terms come from a running power, a few
// ulps off the literal ones (where they are far below S); near |x| = 1,
// where the sums run long, that moves some of them unless each term is
// proven. Past 1 the terms grow, and S with them.
TEST(SumInDouble, IsTheLiteralLoopWhereTheRunningPowerDrifts)
{
    constexpr int kN = 100'000;
    for (const unsigned workers : {1u, 3u})
        for (const auto& [from, to] : {std::pair{0.9999f, 1.0f}, std::pair{1.0f, 1.0001f}})
            for (std::uint32_t bits = std::bit_cast<std::uint32_t>(from); bits < std::bit_cast<std::uint32_t>(to);
                 bits += 41)
                for (const float x : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)}) {
                    const TDoubleSum sum = SumInDouble(x, kN, kDoubleTermsAtMost, nullptr, TWorkers{workers, nullptr});
                    const Literal literal = LiteralDouble(x, kN);
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(sum.S), std::bit_cast<std::uint64_t>(literal.S))
                        << x << " on " << workers;
                    ASSERT_EQ(sum.LastChange, literal.LastChange) << x << " on " << workers;
                }
}

}  // namespace

namespace {

TEST(DoublePartialSums, AreTheLiteralLoopsInDoubleAtEachK)
{
    const std::vector<long long> ks = {1, 5, 6, 300, 4097};
    for (const float x : {0.1f, -1.0f, 1.5f}) {
        const std::vector<double> sums = DoublePartialSums(x, ks);
        for (std::size_t i = 0; i < ks.size(); ++i)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(sums[i]), std::bit_cast<std::uint64_t>(LiteralDouble(x, ks[i]).S))
                << x << ", k = " << ks[i];
    }
}

}  // namespace
