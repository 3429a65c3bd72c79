#include "toolkit/TStringGrid.h"

#include <QHeaderView>
#include <algorithm>

namespace {
constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;
constexpr int kHeaderPadding = 12;  // room around a header text
}  // namespace

TStringGrid::TStringGrid(QWidget* parent)
    : QTableView(parent), store_(5, 5), model_(store_, this)
{
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Fixed sizes: a header that resizes to its contents measures every row.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
}

std::string TStringGrid::Cell(int col, int row) const
{
    return std::string(store_.Cell(col, row));
}

void TStringGrid::SetCell(int col, int row, const std::string& text)
{
    store_.SetCell(col, row, text);
    if (row == 0)
        FitColumnToHeader(col);
    model_.Changed();
}

void TStringGrid::SetRowCount(int count)
{
    store_.SetRowCount(std::max(count, 1));
    model_.Changed();
}

void TStringGrid::SetColCount(int count)
{
    store_.SetColCount(std::max(count, 1));
    model_.Refresh();
}

void TStringGrid::SetFixedCols(int count)
{
    fixedCols_ = std::clamp(count, 0, ColCount());
    model_.SetFixedCols(fixedCols_);
}

void TStringGrid::Loaded(TForm&)
{
    if (const QVariant cols = property("ColCount"); cols.isValid())
        SetColCount(cols.toInt());
    if (const QVariant rows = property("RowCount"); rows.isValid())
        SetRowCount(rows.toInt());
    if (const QVariant fixed = property("FixedCols"); fixed.isValid())
        SetFixedCols(fixed.toInt());
    model_.Refresh();
}

// Header texts are few and known when written: each column is made wide
// enough for its own, never narrower than the default.
void TStringGrid::FitColumnToHeader(int col)
{
    const QString text = QString::fromStdString(Cell(col, 0));
    const int width = horizontalHeader()->fontMetrics().horizontalAdvance(text) + kHeaderPadding;
    setColumnWidth(col, std::max(kDefaultColWidth, width));
}
