// SPDX-License-Identifier: GPL-3.0-or-later
// Finds the x where the running power of the series would give another sum
// than the literal loop: where the double sum comes within the running
// power's error bound of a single rounding boundary, and where a running
// power without that check does change the single sum. The tests take
// their cases from here. Run by hand:
//
//   boundary_search [CANDIDATES [TERMS]]

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

// Distance from d to the nearer boundary between the singles around it.
double BoundaryDistance(double d)
{
    const auto f = static_cast<float>(d);
    const double up = std::nextafter(f, INFINITY) - static_cast<double>(f);
    const double down = static_cast<double>(f) - std::nextafter(f, -INFINITY);
    return std::min(static_cast<double>(f) + up / 2 - d, d - (static_cast<double>(f) - down / 2));
}

std::mutex printing;

// Follows the literal loop and the unchecked running power (anchored with
// pow every 64 terms, as the sum anchors it) side by side up to `terms`.
void Examine(float x, long long terms)
{
    const double x2 = static_cast<double>(x) * x;
    float literal = 0;
    double power = 0;
    bool reported = false;
    for (long long k = 1; k <= terms; ++k) {
        const double exactPower = std::pow(static_cast<double>(x), static_cast<double>(2 * k));
        if (exactPower > 0x1p900)
            return;  // where the sum runs no products
        power = (k % 64 == 1) ? exactPower : power * x2;
        const double sign = (k & 1) != 0 ? 1.0 : -1.0;
        const auto den = static_cast<double>(static_cast<std::uint64_t>(2 * k) * static_cast<std::uint64_t>(2 * k - 1));
        const double t = exactPower * sign / den;
        const double D = t + literal;
        const double bound = 77 * 0x1p-53 * (std::fabs(t) + std::fabs(D));
        if (k % 64 != 1 && BoundaryDistance(D) <= bound) {
            std::lock_guard lock(printing);
            std::printf("close   x = %a (%.9g) k = %lld distance/bound = %.3g\n", x, x, k,
                        BoundaryDistance(D) / bound);
        }
        // Each running term is judged from the literal sum before it.
        const auto running = static_cast<float>(power * sign / den + literal);
        literal = static_cast<float>(D);
        if (running != literal && !reported) {
            std::lock_guard lock(printing);
            std::printf("differs x = %a (%.9g) k = %lld\n", x, x, k);
            reported = true;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const long long candidates = argc > 1 ? std::atoll(argv[1]) : 20000;
    const long long terms = argc > 2 ? std::atoll(argv[2]) : 8192;
    std::atomic<long long> next{0};
    std::vector<std::thread> workers;
    for (unsigned w = 0; w < std::max(1u, std::thread::hardware_concurrency()); ++w) {
        workers.emplace_back([&] {
            for (long long i; (i = next++) < candidates;) {
                // Singles near 1 from both sides, where the sum runs longest.
                std::mt19937 random(static_cast<unsigned>(i));
                const int steps = std::uniform_int_distribution<int>(1, 1 << 20)(random);
                const float x = std::bit_cast<float>(std::bit_cast<std::uint32_t>(1.0f) + (i % 2 ? steps : -steps));
                Examine(x, terms);
            }
        });
    }
    for (auto& w : workers)
        w.join();
}
