// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TStringGrid.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <memory>

#include "calc/numtext.h"
#include "toolkit/GridCopy.h"
#include "toolkit/GridCsv.h"
#include "toolkit/GuardedAction.h"
#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"
#include "toolkit/Translations.h"
#include "toolkit/Utf8Text.h"

namespace {
constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;
constexpr int kCellPadding = 12;  // room around a text

}  // namespace

TStringGrid::TStringGrid(QWidget* parent)
    : QTableView(parent), cells_(5, 5), model_(cells_, this)
{
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Fixed row heights and widths that we compute: a header that resizes to
    // its contents measures every row.
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    setTabKeyNavigation(false);  // Tab leaves the grid, in the window's tab order
    model_.SetOnRefreshed([this] {
        FitColumns();
        DescribeRows();
    });
    AddActions();
}

void TStringGrid::AddActions()
{
    AddGuardedAction(this, Translated(USER_TEXT("TStringGrid", "Копировать")), QKeySequence::Copy,
                     [this] { CopySelection(*this); });
    AddGuardedAction(this, Translated(USER_TEXT("TStringGrid", "Выделить всё")), QKeySequence::SelectAll,
                     [this] { selectAll(); });
    AddGuardedAction(this, Translated(USER_TEXT("TStringGrid", "Сохранить как CSV…")), QKeySequence::Save,
                     [this] { AskAndSaveCsv(*this); });
}

void TStringGrid::AddTableAction(const QString& text, const QKeySequence& keys, std::function<void()> handler)
{
    QAction* action = AddGuardedAction(this, text, keys, std::move(handler));
    action->setEnabled(cells_.RowsWithText() > 0);
    tableActions_.push_back(action);
}

void TStringGrid::SetOnRowDoubleClick(std::function<void(int row)> handler)
{
    connect(this, &QAbstractItemView::doubleClicked, this, [handler = std::move(handler)](const QModelIndex& index) {
        Application->Dispatch([&] { handler(index.row() + 1); });
    });
}

int TStringGrid::CurrentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void TStringGrid::ShowRows(std::shared_ptr<const TGridRows> rows)
{
    // Some bytes a row in Qt's header view, with room to spare: reserved
    // and given back, the address space they need is known to be there.
    constexpr std::size_t kViewBytesPerRow = 64;
    const int adding = (rows != nullptr ? rows->Count() : 0) - model_.rowCount();
    if (adding > 0)
        std::unique_ptr<char[]>(new char[static_cast<std::size_t>(adding) * kViewBytesPerRow]);
    cells_.ShowRows(std::move(rows));
    model_.Reset();
}

void TStringGrid::SelectRow(int row)
{
    const QModelIndex first = model()->index(row - 1, 0);
    if (!first.isValid())
        return;
    setCurrentIndex(first);
    selectRow(row - 1);
    scrollTo(first, QAbstractItemView::PositionAtCenter);
}

// The view's own Ctrl+C copies the current cell alone.
void TStringGrid::keyPressEvent(QKeyEvent* event)
{
    Application->Dispatch([&] {
        if (event->matches(QKeySequence::Copy)) {
            event->accept();
            CopySelection(*this);
        } else {
            QTableView::keyPressEvent(event);
        }
    });
}

std::string TStringGrid::HeaderText(int col) const
{
    const std::string text = cells_.Cell(col, 0);
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

const TFormatSettings& TStringGrid::Format() const
{
    return form_ != nullptr ? form_->Format() : kCommaSettings;
}

void TStringGrid::SetCell(int col, int row, const std::string& text)
{
    cells_.SetCell(col, row, text);
    if (row == 0)
        resizeColumnToContents(col);  // headers are few and known when written
    model_.Changed();
}

void TStringGrid::SetRowCount(int count)
{
    cells_.SetRowCount(count);
    model_.Changed();
}

void TStringGrid::SetColCount(int count)
{
    cells_.SetColCount(std::max(count, 1));
    model_.Refresh();
}

void TStringGrid::SetFixedCols(int count)
{
    fixedCols_ = std::clamp(count, 0, ColCount());
    model_.SetFixedCols(fixedCols_);
}

void TStringGrid::Loaded(TForm& form)
{
    form_ = &form;
    if (const QVariant cols = property("ColCount"); cols.isValid())
        SetColCount(cols.toInt());
    if (const QVariant rows = property("RowCount"); rows.isValid())
        SetRowCount(rows.toInt());
    if (const QVariant fixed = property("FixedCols"); fixed.isValid())
        SetFixedCols(fixed.toInt());
    model_.Refresh();
}

// From a few texts that include the widest, not from every row: O(1) for a
// million rows. One digit of slack covers texts of as many characters whose
// glyphs are a little wider.
int TStringGrid::sizeHintForColumn(int col) const
{
    const QFontMetrics cells = fontMetrics();
    int widest = 0;
    for (const std::string& text : cells_.WidestTexts(col))
        widest = std::max(widest, cells.horizontalAdvance(FromUtf8(text)));
    widest += cells.horizontalAdvance('0');
    const int header = horizontalHeader()->fontMetrics().horizontalAdvance(FromUtf8(cells_.Cell(col, 0)));
    return std::max({kDefaultColWidth, widest + kCellPadding, header + kCellPadding});
}

void TStringGrid::FitColumns()
{
    for (int col = 0; col < ColCount(); ++col)
        resizeColumnToContents(col);
}

// Rows at the end with nothing written are no rows of the table.
void TStringGrid::DescribeRows()
{
    const int rows = cells_.RowsWithText();
    for (QAction* action : tableActions_)
        action->setEnabled(rows > 0);
    setAccessibleDescription(Translated({USER_COUNT_TEXT("TStringGrid", "%n строк"), {}, rows}));
}
