// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <vector>

// Of a column of numbers written by FloatToStrF with one precision and
// fewer or as many digits after the separator: the few values whose texts
// include the widest text of the column, so that it can be sized without
// writing every value. A fixed text grows with |v| (rounding is monotonic,
// so its integer part never shrinks), and so does the scientific one that
// |v| >= 10^precision - 0.5 takes (its exponent never shrinks), but the
// switch makes it narrower; a minus sign widens either. So the widest text
// is among those of the largest |v| of each sign and form, and of the
// values with no digits at all.
class TWidestValues {
public:
    explicit TWidestValues(int precision = 8);

    void Take(double value)
    {
        if (std::isfinite(value)) [[likely]] {
            const bool negative = std::signbit(value);
            const double magnitude = std::fabs(value);
            double& largest = largest_[negative][magnitude >= scientificFrom_];
            largest = magnitude > largest ? magnitude : largest;
        } else {
            TakeNotFinite(value);
        }
    }
    // What taking values would find whose largest magnitudes of each sign
    // are these (-1: none of that sign), all finite; false, taking nothing,
    // where that is not enough to tell (a value written in scientific form).
    bool TakeLargest(double positive, double negative);
    // What taking the other's values too would have found.
    void Merge(const TWidestValues& other);

    // The values to write and measure: one of each kind seen.
    std::vector<double> Candidates() const;

private:
    void TakeNotFinite(double value);

    double scientificFrom_;
    double largest_[2][2] = {{-1, -1}, {-1, -1}};  // [negative][scientific]; -1: none seen
    bool undefined_ = false, infinite_ = false, negativeInfinite_ = false;
};
