// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ReportPlots.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/TBusyCursor.h"
#include "toolkit/TChart.h"
#include "toolkit/Translations.h"
#include "ui/ConvergencePlot.h"
#include "ui/PlotAxes.h"
#include "ui/StepRows.h"
#include "ui/TablePlot.h"

namespace {

// Wide enough for the legends' names in full; the page scales it down.
constexpr int kChartWidth = 760;
constexpr int kChartHeight = 320;

std::shared_ptr<TChart> ChartOf(const TChart::Picture& picture)
{
    auto chart = std::make_shared<TChart>();
    chart->resize(kChartWidth, kChartHeight);
    chart->Plot(picture);
    return chart;
}

void AddCaptioned(TReport& report, const std::shared_ptr<TChart>& chart, const std::string& caption)
{
    report.AddPicture(chart);
    report.AddParagraph(QString::fromStdString(Sentence(caption)));
}

// The sums to the end, as the table forms them: for |x| ≤ 1 the proven
// shortcuts stop them within some thousand terms, and for |x| > 1 they are
// infinite within 2³⁰ terms, some seconds at worst, under the busy cursor.
std::shared_ptr<const TConvergence> FormSums(float x, int n)
{
    TBusyCursor busy;
    const std::function<void()> tick = [&busy] { busy.Waiting(); };
    return std::make_shared<const TConvergence>(Converge(x, n, TermBudget::kNoLimit, 300, &tick));
}

}  // namespace

void AddPlots(TReport& report, const TReportPlots& plots, const TFormatSettings& fs)
{
    const TTablePlot table = PlotTable(plots.Table, plots.Table->N, fs);
    const auto values = ChartOf(table.Values.Chart), gaps = ChartOf(table.Gaps.Chart);
    TChart::LineUp(*values, *gaps);
    AddCaptioned(report, values, table.Values.Caption);
    AddCaptioned(report, gaps, table.Gaps.Caption);

    const int row = std::clamp(plots.Row, 1, static_cast<int>(plots.Table->Size()));
    const float x = plots.Table->X(static_cast<std::size_t>(row - 1));
    const auto sums = plots.Sums != nullptr ? plots.Sums : FormSums(x, plots.SumsN);
    const auto why = std::make_shared<const TSumExplained>(ExplainSum(x, plots.SumsN, *sums));
    const TConvergencePlot convergence = PlotConvergence(sums, *why, x, plots.SumsN, fs);
    const auto chart = ChartOf(convergence.Sums.Chart);
    chart->Indent(0, 0);
    AddCaptioned(report, chart, convergence.Sums.Caption);
    // Why it stops: the terms that matter against half the gap of S.
    report.AddParagraph(Translated(USER_TEXT("TForm4", "Слагаемые против зазора одинарной точности у S")));
    const auto steps = std::make_shared<TStepRows>(why, fs, std::make_shared<const TStepSums>(StepSums(x, *why)));
    // In two tables, each narrow enough for its digits to be read on paper:
    // the single sum's steps, then the same S(k) in double and exactly.
    const auto addColumns = [&](std::vector<int> columns) {
        std::vector<QString> header;
        for (const int col : columns)
            header.push_back(TStepRows::Header()[static_cast<std::size_t>(col)]);
        report.AddTable(header, static_cast<std::size_t>(steps->Count()), [steps, columns](std::size_t row) {
            std::vector<QString> cells;
            for (const int col : columns)
                cells.push_back(QString::fromStdString(steps->Text(col, static_cast<int>(row))));
            return cells;
        });
    };
    addColumns({0, 1, 2, 3, 4, 5});
    report.AddParagraph(Translated(USER_TEXT("ReportPlots", "Те же S(k) в двойной точности и точно")));
    addColumns({0, 6, 7});
}
