// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "calc/series_double.h"
#include "calc/series_exact.h"
#include "calc/stop_derivation.h"
#include "calc/summation_orders.h"
#include "calc/sum_explained.h"
#include "toolkit/LatestWork.h"
#include "toolkit/TForm.h"
#include "ui/PlottedTable.h"
#include "ui/SingleStory.h"
#include "ui_Unit4.h"

// Why one row's sum stops where it does, over Task 3: the row's x told
// exactly (every digit, its shortest text, how far the rounded steps took
// it from a + (i − 1)·h); S(n) and Y(x) in single as the table forms them,
// in double and exactly, with each one's last change, and the table's gap
// in three parts that add up to it (Y's rounding, what the n costs, what
// single precision costs); the terms that matter, each against half the
// gap from S to its nearer single, with the k where they fall below it for
// good; that k derived from the formula of the term; and the same terms
// summed in other orders, to show what each order costs. The single
// precision's story shows at once; double and exact arrive from workers.
// Esc closes it.
class TForm4 : public TForm, public Ui::TForm4 {
public:
    TForm4(TApplication* owner, QWidget* over);

    // Row `row` (from 1) of the table, at the table's n.
    void Explain(const TPlottedTable& table, int row);
    int Row() const { return row_; }
    // The single sum's story of the row shown, once formed; none until then.
    const TSingleStory* Story() const { return story_.get(); }
    // Whether the row shown is one of `table`.
    bool Explains(const TPlottedTable& table) const { return table_.Table != nullptr && table_.Table == table.Table; }
    bool Working() const { return FormingPrecisions() || otherWays_->Busy(); }
    // Whether the three precisions are still being formed (the other ways may go on).
    bool FormingPrecisions() const { return steps_->Busy() || precisions_->Busy(); }

protected:
    void hideEvent(QHideEvent* event) override;  // closed: what is being formed for it is dropped

private:
    // The row's sums in each precision, as the workers give them.
    struct TPrecisions {
        TDoubleSum Double;
        TStopDerivation DoubleStop;  // where Double is final
        // From the exact sum and Y: the lab's loop, and the double loop where it is final.
        std::vector<TDistances> Distances;
    };
    // The same terms summed other ways, from a worker of their own, which
    // tells how far it has come and stops when asked.
    struct TOtherWays {
        TOtherSums Sums;
        std::vector<TDistances> Distances;  // backward, Kahan, pairwise
    };

    void AskForSteps();
    void AskForStepSums(std::shared_ptr<const TSumExplained> why);
    std::weak_ptr<const void> AskForPrecisions();
    void ShowX();
    void ShowSteps(const TSingleStory& story);
    void ShowExact(const TSingleStory& story);
    void ShowDerivation();
    void ShowStep(int row);
    void ShowSingle();
    void ShowPending();
    void ShowPrecisions(const TPrecisions& p);
    void AskForOtherWays(std::weak_ptr<const void> precisions);
    void ShowLoops(const TPrecisions& p);
    void ShowOtherWays(const TOtherWays& other);
    void TellOtherWays();
    void Button1Click();  // Стоп: the other ways stop where they are
    void Say(QLabel* label, const std::string& text);

    TPlottedTable table_;
    int row_ = 1;
    float x_ = 0;
    int n_ = 0;
    float singleS_ = 0, singleY_ = 0;
    std::string singleStop_, doubleStop_;       // the derivation of each stop, as it arrives
    std::shared_ptr<const TSumExplained> why_;  // the steps listed, once formed
    std::shared_ptr<const TSingleStory> story_;  // the same, with the stop derived and the gap split
    LatestWork* steps_;
    LatestWork* precisions_;
    LatestWork* otherWays_;
    std::shared_ptr<std::atomic<long long>> summed_;  // the other ways' terms so far
    QTimer tell_;                                     // how far they have come, while they work
    std::chrono::steady_clock::time_point otherStart_;
};
