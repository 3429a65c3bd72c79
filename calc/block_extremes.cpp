// SPDX-License-Identifier: GPL-3.0-or-later
//
// The extremes of a block, in vector lanes. Each is a minimum, a maximum
// or a count, which lanes may take in any order and still find the same;
// the gap |Y - S| is formed in double from the two singles, as Gap forms
// it, exact to the same rounding. Only the first row of the largest gap
// depends on order: each lane keeps the first of its own, and of equal
// lanes the least row wins.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "calc/block_extremes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/block_extremes.h"

HWY_BEFORE_NAMESPACE();
namespace block_extremes {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::ScalableTag<double>;
using V = hn::Vec<D>;

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One column's extremes, lane by lane.
struct TColumn {
    V low, high, positive, negative;

    explicit TColumn(D d)
        : low(hn::Set(d, kInfinity)), high(hn::Set(d, -kInfinity)), positive(hn::Set(d, -1)), negative(hn::Set(d, -1))
    {
    }
    void Take(D d, V v)
    {
        const hn::RebindToSigned<D> di;
        const auto negativeSign = hn::RebindMask(d, hn::Lt(hn::BitCast(di, v), hn::Zero(di)));
        const V size = hn::Abs(v), none = hn::Set(d, -1);
        low = hn::Min(low, v);
        high = hn::Max(high, v);
        positive = hn::Max(positive, hn::IfThenElse(negativeSign, none, size));
        negative = hn::Max(negative, hn::IfThenElse(negativeSign, size, none));
    }
    void Store(D d, std::size_t col, TBlockExtremes& out) const
    {
        out.Low[col] = hn::GetLane(hn::MinOfLanes(d, low));
        out.High[col] = hn::GetLane(hn::MaxOfLanes(d, high));
        out.LargestPositive[col] = hn::GetLane(hn::MaxOfLanes(d, positive));
        out.LargestNegative[col] = hn::GetLane(hn::MaxOfLanes(d, negative));
    }
};

void Measure(const float* xs, const float* ys, const float* ss, std::size_t count, TBlockExtremes* out)
{
    const D d;
    const hn::Rebind<float, D> df;
    const std::size_t lanes = hn::Lanes(d);
    TColumn columns[kTableColumns] = {TColumn(d), TColumn(d), TColumn(d), TColumn(d)};
    V smallestGap = hn::Set(d, kInfinity), zeroGaps = hn::Zero(d);
    V widestGap = hn::Set(d, -1), widestRow = hn::Zero(d);
    V row = hn::Iota(d, 0);
    const V step = hn::Set(d, static_cast<double>(lanes)), one = hn::Set(d, 1), infinity = hn::Set(d, kInfinity);
    auto finite = hn::FirstN(d, lanes);
    // The last few rows are taken with copies of the first after them:
    // none changes an extreme, and the counts take only the real ones.
    HWY_ALIGN float rest[3][HWY_MAX_BYTES / sizeof(double)];
    for (std::size_t i = 0; i < count; i += lanes, row = hn::Add(row, step)) {
        const float *x = xs + i, *Y = ys + i, *S = ss + i;
        const std::size_t real = std::min(lanes, count - i);
        if (real < lanes) {
            for (std::size_t l = 0; l < lanes; ++l) {
                const std::size_t from = l < real ? i + l : 0;
                rest[0][l] = xs[from], rest[1][l] = ys[from], rest[2][l] = ss[from];
            }
            x = rest[0], Y = rest[1], S = rest[2];
        }
        const V values[kTableColumns] = {hn::PromoteTo(d, hn::LoadU(df, x)), hn::PromoteTo(d, hn::LoadU(df, Y)),
                                         hn::PromoteTo(d, hn::LoadU(df, S)), V()};
        const V gap = hn::Abs(hn::Sub(values[1], values[2]));
        for (std::size_t col = 0; col < kTableColumns; ++col) {
            const V v = col == 3 ? gap : values[col];
            finite = hn::And(finite, hn::Lt(hn::Abs(v), infinity));
            columns[col].Take(d, v);
        }
        const auto isZero = hn::Eq(gap, hn::Zero(d));
        zeroGaps = hn::Add(zeroGaps, hn::IfThenElseZero(hn::And(isZero, hn::FirstN(d, real)), one));
        smallestGap = hn::Min(smallestGap, hn::IfThenElse(isZero, infinity, gap));
        const auto wider = hn::Gt(gap, widestGap);
        widestGap = hn::IfThenElse(wider, gap, widestGap);
        widestRow = hn::IfThenElse(wider, row, widestRow);
    }
    for (std::size_t col = 0; col < kTableColumns; ++col)
        columns[col].Store(d, col, *out);
    out->Plain = hn::AllTrue(d, finite);
    for (std::size_t col : {1, 2})
        out->Plain = out->Plain && out->Low[col] != 0 && out->High[col] != 0;
    out->SmallestGap = hn::GetLane(hn::MinOfLanes(d, smallestGap));
    out->ZeroGaps = static_cast<std::size_t>(hn::GetLane(hn::SumOfLanes(d, zeroGaps)));
    const V largest = hn::MaxOfLanes(d, widestGap);
    const V first = hn::IfThenElse(hn::Eq(widestGap, largest), widestRow, infinity);
    out->Widest = static_cast<std::size_t>(hn::GetLane(hn::MinOfLanes(d, first)));
}

}  // namespace HWY_NAMESPACE
}  // namespace block_extremes
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace block_extremes {  // dispatched from within, as series_lanes.cpp says
HWY_EXPORT(Measure);

TBlockExtremes Dispatch(std::span<const float> xs, std::span<const float> ys, std::span<const float> ss)
{
    TBlockExtremes out;
    HWY_DYNAMIC_DISPATCH(Measure)(xs.data(), ys.data(), ss.data(), xs.size(), &out);
    return out;
}
}  // namespace block_extremes

TBlockExtremes MeasureBlock(std::span<const float> xs, std::span<const float> ys, std::span<const float> ss)
{
    return block_extremes::Dispatch(xs, ys, ss);
}
#endif
