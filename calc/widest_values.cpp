// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/widest_values.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Keeps a column's largest magnitudes by sign and by fixed or scientific form, with flags for NaN
// and the infinities; Candidates turns them back into signed values. The threshold is where
// rounding to an integer first needs one digit more than the precision: 99999999.5 for 8.
TWidestValues::TWidestValues(int precision) : scientificFrom_(std::pow(10.0, precision) - 0.5) {}

void TWidestValues::TakeNotFinite(double value)
{
    if (std::isnan(value))
        undefined_ = true;
    else
        (value < 0 ? negativeInfinite_ : infinite_) = true;
}

bool TWidestValues::TakeLargest(double positive, double negative)
{
    // Both are tested before either is stored, so a refusal changes nothing; the -1 of an absent
    // sign passes and never replaces a magnitude already seen.
    if (positive >= scientificFrom_ || negative >= scientificFrom_)
        return false;
    largest_[0][0] = std::max(largest_[0][0], positive);
    largest_[1][0] = std::max(largest_[1][0], negative);
    return true;
}

void TWidestValues::Merge(const TWidestValues& other)
{
    for (int sign = 0; sign < 2; ++sign)
        for (int form = 0; form < 2; ++form)
            largest_[sign][form] = std::max(largest_[sign][form], other.largest_[sign][form]);
    undefined_ |= other.undefined_;
    infinite_ |= other.infinite_;
    negativeInfinite_ |= other.negativeInfinite_;
}

std::vector<double> TWidestValues::Candidates() const
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // At most seven values: four finite, NaN and two infinities. A largest of zero counts as seen,
    // and under the negative sign comes back as -0.0.
    std::vector<double> values;
    for (int sign = 0; sign < 2; ++sign)
        for (int form = 0; form < 2; ++form)
            if (const double largest = largest_[sign][form]; largest >= 0)
                values.push_back(sign == 1 ? -largest : largest);
    if (undefined_)
        values.push_back(std::numeric_limits<double>::quiet_NaN());
    if (infinite_)
        values.push_back(kInfinity);
    if (negativeInfinite_)
        values.push_back(-kInfinity);
    return values;
}
