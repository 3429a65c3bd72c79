// SPDX-License-Identifier: GPL-3.0-or-later
// FloatToStrF against an independent exact method, GMP's integers: every
// non-negative finite single at precision 5 with 1 digit and at 8 with 6,
// every one below 10^8 at 8 with 4, signs on a sample, and a random sample
// of doubles at 8 with 6. Prints the time taken and every difference found
// (the first few in full). Takes minutes: run by hand, on all cores.
//
//   exactness_sweep [THREADS]

#include <gmp.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "calc/numtext.h"

namespace {

// Formats each value with both FloatToStrF and Reference, and counts the texts that differ.
// InParallel hands out ranges of indices to threads, each with its own Reference, because its GMP
// integers and buffer are scratch space that every call overwrites. The one Tally is shared, with
// atomic counters and a lock around printing. main turns an index into a value, as the bits of a
// single or as a random seed, so the values do not depend on the number of threads.
const TFormatSettings kComma{","};

// The reference text, from the exact rational |v| = num / den, rounded half
// away from zero with integer division only.
class Reference {
public:
    Reference() { mpz_inits(num_, den_, q_, r_, t_, nullptr); }
    ~Reference() { mpz_clears(num_, den_, q_, r_, t_, nullptr); }

    // P limits the significant digits and D the decimals. 12345.678 at 5/1 has L = 5 and place =
    // 0, so q_ = 12346, which becomes 123460 tenths and the text "12346,0".
    std::string Text(double v, int P, int D)
    {
        SetExact(std::fabs(v));
        const long L = IntegerDigits();
        if (L > P)
            return Sign(v) + Scientific(L, P);
        // The coarser of the two limits wins. place is never below -D, so the exponent place + D
        // is not negative.
        const long place = std::max(L - P, static_cast<long>(-D));  // P >= D here
        RoundAt(place);  // q_ = round(|v| / 10^place)
        mpz_ui_pow_ui(t_, 10, static_cast<unsigned long>(place + D));
        mpz_mul(q_, q_, t_);  // in units of 10^-D
        std::string digits = Decimal(q_);
        // 0.05 at 8/6 gives "50000", padded to "0050000" so that one digit is left before the
        // separator: "0,050000".
        if (digits.size() < static_cast<std::size_t>(D) + 1)
            digits.insert(0, static_cast<std::size_t>(D) + 1 - digits.size(), '0');
        const std::size_t integerDigits = digits.size() - static_cast<std::size_t>(D);
        // 99999.6 at 5/1 rounds to 100000, six integer digits, and so becomes "1,0000E+5".
        if (integerDigits > static_cast<std::size_t>(P))
            return Sign(v) + Scientific(L, P);  // a carry lengthened it
        // A negative value that rounds to zero loses its sign.
        const bool zero = digits.find_first_not_of('0') == std::string::npos;
        std::string text = (std::signbit(v) && !zero ? "-" : "") + digits.substr(0, integerDigits);
        if (D > 0)
            text += "," + digits.substr(integerDigits);
        return text;
    }

private:
    static std::string Sign(double v) { return std::signbit(v) ? "-" : ""; }

    std::string Decimal(const mpz_t value)
    {
        // Room for the digits, a minus sign and the terminating null.
        buffer_.resize(mpz_sizeinbase(value, 10) + 2);
        return mpz_get_str(buffer_.data(), 10, value);
    }

    void SetExact(double a)
    {
        int e = 0;
        const double f = std::frexp(a, &e);  // a = f·2^e, f in [0.5, 1)
        // Scaling by 2^53 makes the significand a whole number, so mpz_set_d, which truncates,
        // loses nothing.
        mpz_set_d(num_, std::ldexp(f, 53));
        e -= 53;
        mpz_set_ui(den_, 1);
        if (e >= 0)
            mpz_mul_2exp(num_, num_, static_cast<mp_bitcnt_t>(e));
        else
            mpz_mul_2exp(den_, den_, static_cast<mp_bitcnt_t>(-e));
    }

    // Counts the digits before rounding: 99999.6 has 5, and anything below 1 has 0.
    long IntegerDigits()
    {
        mpz_fdiv_q(t_, num_, den_);
        if (mpz_sgn(t_) == 0)
            return 0;
        return static_cast<long>(Decimal(t_).size());
    }

    // Leaves round(num_ / den_ / 10^place) in q_. The power of ten multiplies the denominator or,
    // for a negative place, the numerator, so everything stays whole.
    void RoundAt(long place)
    {
        if (place >= 0) {
            mpz_ui_pow_ui(t_, 10, static_cast<unsigned long>(place));
            mpz_mul(t_, t_, den_);
            mpz_fdiv_qr(q_, r_, num_, t_);
        } else {
            mpz_ui_pow_ui(t_, 10, static_cast<unsigned long>(-place));
            mpz_mul(t_, t_, num_);
            mpz_fdiv_qr(q_, r_, t_, den_);
            // t_ must hold the divisor after either branch, for the comparison below.
            mpz_set(t_, den_);
        }
        // Compares twice the remainder with the divisor: for 5/2, q_ = 2 and 2·1 >= 2, so the tie
        // goes up to 3. As the value has no sign here, up means away from zero.
        mpz_mul_2exp(r_, r_, 1);
        if (mpz_cmp(r_, t_) >= 0)
            mpz_add_ui(q_, q_, 1);
    }

    // 1234567 with P = 5 has L = 7: rounding at 10^2 gives 12346, hence "1,2346E+6".
    std::string Scientific(long L, int P)
    {
        RoundAt(L - P);
        std::string digits = Decimal(q_);
        long exponent = L - 1;
        if (digits.size() > static_cast<std::size_t>(P)) {  // rounded up to 10^P
            digits.pop_back();
            ++exponent;
        }
        std::string text(1, digits[0]);
        if (P > 1)
            text += "," + digits.substr(1);
        return text + "E+" + std::to_string(exponent);
    }

    mpz_t num_, den_, q_, r_, t_;
    std::vector<char> buffer_;
};

struct Tally {
    std::atomic<long> checked{0}, differences{0};
    std::mutex printing;
    void Check(Reference& reference, double v, int P, int D)
    {
        const std::string ours = FloatToStrF(v, P, D, kComma);
        const std::string exact = reference.Text(v, P, D);
        ++checked;
        // The counter rises for every difference, even after the first 20 have been printed.
        if (ours != exact && ++differences <= 20) {
            std::lock_guard lock(printing);
            std::printf("DIFFERENCE %.17g at %d/%d: ours %s, exact %s\n", v, P, D, ours.c_str(), exact.c_str());
        }
    }
};

template <class Work>
void InParallel(unsigned threads, std::uint64_t count, Work work)
{
    std::atomic<std::uint64_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            Reference reference;
            // Each fetch_add claims the next 2^20 indices, so no index is worked twice; the inner
            // loop cuts the last range at count.
            for (std::uint64_t chunk; (chunk = next.fetch_add(1 << 20)) < count;)
                for (std::uint64_t i = chunk; i < std::min(count, chunk + (1 << 20)); ++i)
                    work(reference, i);
        });
    for (auto& t : pool)
        t.join();
}

}  // namespace

int main(int argc, char** argv)
{
    const unsigned threads = argc > 1 ? static_cast<unsigned>(std::atoi(argv[1])) : std::thread::hardware_concurrency();
    const auto start = std::chrono::steady_clock::now();
    Tally tally;

    // 0x7F800000 is the pattern of positive infinity, and all patterns below it are the finite
    // singles from zero up.
    const std::uint64_t finiteSingles = 0x7F800000;  // every non-negative finite bit pattern
    InParallel(threads, finiteSingles, [&](Reference& reference, std::uint64_t bits) {
        const auto single = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        tally.Check(reference, single, 5, 1);
        tally.Check(reference, single, 8, 6);
        // From 10^8 on there are more than 8 integer digits, so the reference text is scientific
        // and does not depend on D; the check at 8/6 covers it.
        if (single < 1e8f)
            tally.Check(reference, single, 8, 4);
        if (bits % 4093 == 0)  // the sign on a sample
            tally.Check(reference, -single, 8, 6);
    });
    // Read after the first pool has joined, to separate the doubles' count from the total later.
    const long singles = tally.checked;

    const std::uint64_t doubles = 100'000'000;
    InParallel(threads, doubles, [&](Reference& reference, std::uint64_t i) {
        std::mt19937_64 random(i);
        double v;
        if (i % 8 == 0) {  // any finite double
            do
                v = std::bit_cast<double>(random());
            while (!std::isfinite(v));
        } else {  // the magnitudes a table shows
            // A whole number below 2^53 times a power from 2^-93 to 2^6.
            v = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 100) - 93);
            if (random() & 1)
                v = -v;
        }
        tally.Check(reference, v, 8, 6);
    });

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("checked %ld texts of singles and %ld of doubles in %.0f s on %u threads: %ld differences\n",
                singles, tally.checked - singles, seconds, threads, tally.differences.load());
    return tally.differences == 0 ? 0 : 1;
}
