// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TStringGrid.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QKeyEvent>
#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "calc/csv.h"
#include "calc/numtext.h"
#include "toolkit/GridCopy.h"
#include "toolkit/GuardedAction.h"
#include "toolkit/SaveDialog.h"
#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"
#include "toolkit/Translations.h"
#include "toolkit/Utf8Text.h"

namespace {
constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;
constexpr int kCellPadding = 12;  // room around a text

// Fixed row heights and widths that we compute: a header that resizes to
// its contents measures every row.
void SetUpRowHeader(QHeaderView& header)
{
    header.hide();
    header.setSectionResizeMode(QHeaderView::Fixed);
    header.setDefaultSectionSize(kDefaultRowHeight);
}

}  // namespace

TStringGrid::TStringGrid(QWidget* parent)
    : QTableView(parent), model_(5, 5, this)
{
    setModel(&model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    SetUpRowHeader(*verticalHeader());
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    setTabKeyNavigation(false);  // Tab leaves the grid, in the window's tab order
    model_.SetOnRefreshed([this] {
        rowsHeld_ = std::max(rowsHeld_, verticalHeader()->count());
        FitColumns();
        DescribeRows();
    });
    AddActions();
}

void TStringGrid::AddActions()
{
    gridActions_ = {AddGuardedAction(this, Translated(USER_TEXT("TStringGrid", "Копировать")), QKeySequence::Copy,
                                     [this] { CopySelection(); }),
                    AddGuardedAction(this, Translated(USER_TEXT("TStringGrid", "Выделить всё")),
                                     QKeySequence::SelectAll, [this] { selectAll(); }),
                    AddGuardedAction(this, Translated(USER_TEXT("TStringGrid", "Сохранить как CSV…")),
                                     QKeySequence::Save, [this] { AskAndSaveCsv(); })};
}

QAction* TStringGrid::AddTableAction(const QString& text, const QKeySequence& keys, std::function<void()> handler)
{
    QAction* action = AddGuardedAction(this, text, keys, std::move(handler));
    action->setEnabled(model_.RowsWithText() > 0);
    tableActions_.push_back(action);
    return action;
}

void TStringGrid::SetOnRowDoubleClick(std::function<void(int row)> handler)
{
    connect(this, &QAbstractItemView::doubleClicked, this, [handler = std::move(handler)](const QModelIndex& index) {
        Application->Dispatch([&] { handler(index.row() + 1); });
    });
}

void TStringGrid::SetOnCurrentRowChange(std::function<void(int row)> handler)
{
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [handler = std::move(handler)](const QModelIndex& current, const QModelIndex&) {
                if (current.isValid())
                    Application->Dispatch([&] { handler(current.row() + 1); });
            });
}

int TStringGrid::CurrentRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

void TStringGrid::ShowRows(std::shared_ptr<const TGridRows> rows)
{
    // Reserved and given back, the address space they need is known to be there.
    const int adding = (rows != nullptr ? rows->Count() : 0) - model_.rowCount();
    if (adding > 0)
        std::unique_ptr<char[]>(new char[static_cast<std::size_t>(adding) * kViewBytesPerRow]);
    model_.ShowRows(std::move(rows));
    // As many rows as before, other texts: the view keeps its record of
    // the rows (a million of them would be formed anew) and its place.
    if (adding == 0) {
        model_.Refresh();
    } else {
        bool taken = false;
        model_.Reset([&] { taken = TakePreparedRows(); });
        if (taken)
            updateGeometries();  // its count did not change, so no header told the view of the new rows
    }
    DropPreparedRows();
}

void TStringGrid::PrepareRows(int rows)
{
    // Fewer new rows take Qt well under a millisecond, and so do rows the
    // header has held before: its record keeps their room as rows go.
    constexpr int kWorthPreparing = 1 << 16;
    if (rows - rowsHeld_ < kWorthPreparing)
        return;
    DropPreparedRows();
    try {
        std::unique_ptr<char[]>(new char[static_cast<std::size_t>(rows) * kViewBytesPerRow]);
    } catch (const std::bad_alloc&) {
        return;  // ShowRows finds out, with the old rows still shown
    }
    preparedCount_.SetRows(rows);
    prepared_ = new QHeaderView(Qt::Vertical, this);
    SetUpRowHeader(*prepared_);
    prepared_->setModel(&preparedCount_);
}

void TStringGrid::DropPreparedRows()
{
    delete std::exchange(prepared_, nullptr);
}

// While the model is reset, before the view hears of it: a header with as
// many sections as the model's new rows keeps them as it moves over to it,
// and the view then finds nothing to form.
bool TStringGrid::TakePreparedRows()
{
    if (prepared_ == nullptr || prepared_->count() != model_.rowCount())
        return false;
    QHeaderView* header = std::exchange(prepared_, nullptr);
    header->setModel(&model_);
    header->setSelectionModel(selectionModel());  // as the view gives its own header
    setVerticalHeader(header);                    // the old one goes
    return true;
}

std::string TStringGrid::SelectionText() const
{
    return ::SelectionText(model_, *selectionModel());
}

void TStringGrid::CopySelection() const
{
    QGuiApplication::clipboard()->setText(FromUtf8(SelectionText()));
}

void TStringGrid::SaveCsv(const std::string& path, TCsvKind kind) const
{
    ::SaveCsv(model_, CsvSeparatorFor(Format().DecimalSeparator), kind, path);
}

QByteArray TStringGrid::Csv(TCsvKind kind) const
{
    return CsvBytes(model_, CsvSeparatorFor(Format().DecimalSeparator), kind);
}

void TStringGrid::AskAndSaveCsv()
{
    const QString csv = QStringLiteral("csv");
    const std::optional<TSaveChoice> choice =
        AskSaveChoice(this, Translated(USER_TEXT("GridCsv", "Сохранить таблицу как CSV")),
                      {{Translated(USER_TEXT("GridCsv", "Таблицы CSV, как показаны (*.csv)")), csv},
                       {Translated(USER_TEXT("GridCsv", "Таблицы CSV, все цифры значений (*.csv)")), csv}},
                      csvFileName_ ? csvFileName_() : Translated(USER_TEXT("GridCsv", "таблица.csv")));
    if (choice)
        SaveCsv(choice->Path, choice->Format == 0 ? TCsvKind::AsShown : TCsvKind::FullPrecision);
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
            CopySelection();
        } else {
            QTableView::keyPressEvent(event);
        }
    });
}

const TFormatSettings& TStringGrid::Format() const
{
    return form_ != nullptr ? form_->Format() : kCommaSettings;
}

void TStringGrid::SetCell(int col, int row, const std::string& text)
{
    model_.SetCell(col, row, text);
    if (row == 0)
        resizeColumnToContents(col);  // headers are few and known when written
    model_.Changed();
}

void TStringGrid::SetRowCount(int count)
{
    model_.SetRowCount(count);
    model_.Changed();
}

void TStringGrid::SetColCount(int count)
{
    model_.SetColCount(std::max(count, 1));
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
    for (const std::string& text : model_.WidestTexts(col))
        widest = std::max(widest, cells.horizontalAdvance(FromUtf8(text)));
    widest += cells.horizontalAdvance('0');
    const int header = horizontalHeader()->fontMetrics().horizontalAdvance(FromUtf8(model_.Cell(col, 0)));
    return std::max({kDefaultColWidth, widest + kCellPadding, header + kCellPadding});
}

void TStringGrid::FitHeightToRows()
{
    int height = horizontalHeader()->height() + 2 * frameWidth();
    for (int row = 0; row < model()->rowCount(); ++row)
        height += rowHeight(row);
    if (horizontalScrollBar()->isVisible())
        height += horizontalScrollBar()->height();
    setFixedHeight(height);
}

void TStringGrid::FitColumns()
{
    for (int col = 0; col < ColCount(); ++col)
        resizeColumnToContents(col);
}

// Rows at the end with nothing written are no rows of the table.
void TStringGrid::DescribeRows()
{
    const int rows = model_.RowsWithText();
    for (QAction* action : tableActions_)
        action->setEnabled(rows > 0);
    setAccessibleDescription(Translated({USER_COUNT_TEXT("TStringGrid", "%n строк"), {}, rows}));
}
