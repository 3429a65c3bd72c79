// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/series_convergence.h"
#include "calc/series_table.h"
#include "calc/sum_explained.h"
#include "calc/table_split.h"
#include "toolkit/LatestWork.h"
#include "toolkit/TReport.h"
#include "toolkit/TForm.h"
#include "ui/PlotAxes.h"
#include "ui/PlottedTable.h"
#include "ui_Unit3.h"

// The plot window, over Task 3: the table's Y(x) and S(x) above and
// |Y(x) - S(x)| on a logarithmic axis below; or one row's partial sums,
// |Y(x) - S_k| against k. A slider and a box choose the n it shows, each
// sum formed as the table would form it with that n, while the grid keeps
// its table. The point under the mouse is read out, and a click on the
// table's plot picks that row in the grid. Esc closes it; its context menu
// copies or saves the picture: the inputs' line, the charts and their
// captions (Picture1), which scroll where the screen is too small for them,
// without the slider, the box and the readout beneath.
class TForm3 : public TForm, public Ui::TForm3 {
public:
    TForm3(TApplication* owner, QWidget* over);

    void ShowTable(const TPlottedTable& table);
    void ShowConvergence(const TPlottedTable& table, int row);
    // The grid shows a new table: what is open shows it, at its own n.
    void Follow(const TPlottedTable& table);

    // The n shown, as the slider and the box set it; the table's own by default.
    void ShowN(int n);
    int ShownN() const { return n_; }
    int ShownRow() const { return view_ == TView::Row ? row_ : 0; }  // the row whose convergence it shows, if any
    bool Working() const { return work_->Busy() || splitWork_->Busy(); }

    // A click on the table's plot names a row (from 1).
    void SetOnPick(std::function<void(int row)> pick) { onPick_ = std::move(pick); }

    // For a report, the table's plot at the n shown, and the convergence
    // of the row shown, or else of `gridRow` (from 1), at that n.
    void AddTo(TReport& report, int gridRow);

    void CopyImage();
    void SaveImage(const std::string& path);  // PNG or SVG, by the suffix
    void AskAndSaveImage();

protected:
    void hideEvent(QHideEvent* event) override;  // closed: what is being formed for it is dropped

private:
    enum class TView { Table, Row };

    void Open(const TPlottedTable& table, TView view, int row);
    void SetUpN();
    int SliderPosition(int n) const;
    void AskForSums(int n);
    void Redraw();
    // Each true when a chart's frame changed and the charts must line up again.
    bool DrawTable();
    TCaptionedPicture SplitOr(TCaptionedPicture gaps);
    TCaptionedPicture RowSplitOr(TCaptionedPicture sums);
    bool DrawConvergence();
    void AlignCharts();
    void Describe(TChart* chart, QLabel* caption, const TCaptionedPicture& picture);
    float RowX() const;  // x of the row shown
    void Hover(double x, double y);
    void ReadOut(const std::string& values);
    std::pair<long long, float> SumUnder(double k) const;
    void Pick(double x);
    std::size_t NearestRow(double x) const;

    TPlottedTable table_;  // the rows the charts draw from
    TView view_ = TView::Table;
    int row_ = 1;  // the row whose convergence is shown, from 1
    int n_ = 0;    // the n shown
    std::shared_ptr<const TSeriesTable> shown_;  // the table at n_: the same x, Y and its own S
    std::shared_ptr<const TConvergence> convergence_;  // of row_ at n_
    std::shared_ptr<const TSumExplained> explained_;   // why convergence_ stops where it does
    std::string refusal_;  // why n_ could not be shown, if it could not
    std::function<void(int)> onPick_;
    LatestWork* work_;
    // The exact split of shown_'s gaps, asked for while the box is checked.
    std::shared_ptr<const TTableSplit> split_;
    std::shared_ptr<const TSeriesTable> splitOf_;  // the table split_ or the split asked for is of
    // The same for a row's sums: rounding against truncation at each k.
    std::shared_ptr<const std::vector<TPartialSplit>> rowSplit_;
    std::shared_ptr<const TConvergence> rowSplitOf_;
    LatestWork* splitWork_;
};
