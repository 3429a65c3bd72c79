// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/FormatSettings.h"
#include "calc/sum_explained.h"
#include "toolkit/GridRows.h"

// The steps of a single sum (ExplainSum) as a grid or a report shows them:
// k, the term, S before and after, half the gap of S before, whether S
// changed; every value in the shortest text that reads back to it.
class TStepRows : public TGridRows {
public:
    TStepRows(std::shared_ptr<const TSumExplained> why, const TFormatSettings& fs) : why_(std::move(why)), fs_(fs) {}

    static std::vector<QString> Header();
    int Count() const override { return static_cast<int>(why_->Steps.size()); }
    std::string Text(int col, int row) const override;
    std::vector<std::string> WidestTexts(int col) const override;

private:
    const std::shared_ptr<const TSumExplained> why_;
    const TFormatSettings fs_;
};
