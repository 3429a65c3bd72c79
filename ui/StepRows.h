// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/FormatSettings.h"
#include "calc/series_exact.h"
#include "calc/sum_explained.h"
#include "toolkit/GridRows.h"

// The sums of the same loop at the steps' k in the other precisions.
struct TStepSums {
    std::vector<double> Double;      // S kept in double
    std::vector<TExactValue> Exact;  // the exact partial sums
};

// Those sums at the k of the steps listed.
TStepSums StepSums(float x, const TSumExplained& why);

// The steps of a single sum (ExplainSum) as a grid or a report shows them:
// k, the term, S before and after, half the gap of S before, whether S
// changed, and S(k) in double and exactly once they are formed ("…"
// until then); every value in the shortest text that reads back to it.
class TStepRows : public TGridRows {
public:
    TStepRows(std::shared_ptr<const TSumExplained> why, const TFormatSettings& fs,
              std::shared_ptr<const TStepSums> sums = nullptr)
        : why_(std::move(why)), fs_(fs), sums_(std::move(sums))
    {
    }

    static std::vector<QString> Header();
    int Count() const override { return static_cast<int>(why_->Steps.size()); }
    std::string Text(int col, int row) const override;
    std::vector<std::string> WidestTexts(int col) const override;

private:
    const std::shared_ptr<const TSumExplained> why_;
    const TFormatSettings fs_;
    const std::shared_ptr<const TStepSums> sums_;
};
