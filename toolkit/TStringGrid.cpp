#include "toolkit/TStringGrid.h"

#include <memory>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSaveFile>
#include <algorithm>
#include <climits>

#include "calc/numtext.h"
#include "toolkit/Csv.h"
#include "toolkit/GuardedAction.h"
#include "toolkit/SaveDialog.h"
#include "toolkit/SaveFailure.h"
#include "toolkit/TApplication.h"
#include "toolkit/TForm.h"
#include "toolkit/Utf8Text.h"

namespace {
constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;
constexpr int kCellPadding = 12;              // room around a text
constexpr std::size_t kCsvChunk = 1 << 20;    // bytes written to the file at a time

constexpr TNounForms kRows{"строка", "строки", "строк"};
}  // namespace

TStringGrid::TStringGrid(QWidget* parent)
    : QTableView(parent), store_(5, 5), model_(store_, this)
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
    AddGuardedAction(this, QStringLiteral("Копировать"), QKeySequence::Copy, [this] { CopySelection(); });
    AddGuardedAction(this, QStringLiteral("Выделить всё"), QKeySequence::SelectAll, [this] { selectAll(); });
    AddGuardedAction(this, QStringLiteral("Сохранить как CSV…"), QKeySequence::Save, [this] { AskAndSaveCsv(); });
}

void TStringGrid::AddTableAction(const QString& text, const QKeySequence& keys, std::function<void()> handler)
{
    QAction* action = AddGuardedAction(this, text, keys, std::move(handler));
    action->setEnabled(tableRows_ > 0);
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

void TStringGrid::ShowNow()
{
    // Some bytes a row in Qt's header view, with room to spare: reserved
    // and given back, the address space they need is known to be there.
    constexpr std::size_t kViewBytesPerRow = 64;
    const int adding = RowCount() - 1 - model_.rowCount();
    if (adding > 0)
        std::unique_ptr<char[]>(new char[static_cast<std::size_t>(adding) * kViewBytesPerRow]);
    model_.RefreshNow();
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

std::string_view TStringGrid::HeaderText(int col) const
{
    std::string_view text = store_.Cell(col, 0);
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string TStringGrid::SelectionText() const
{
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty())
        return {};
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        left = std::min(left, range.left());
        right = std::max(right, range.right());
    }
    // One rectangle (a drag, Shift, Ctrl+A) is copied whole; otherwise
    // cells outside the selection stay empty in its bounding rectangle.
    const bool rectangle = selection.size() == 1;
    bool wholeColumns = true;
    for (int col = left; col <= right && wholeColumns; ++col)
        wholeColumns = selectionModel()->isColumnSelected(col, {});
    std::string text;
    const auto line = [&](int storeRow) {
        for (int col = left; col <= right; ++col) {
            if (col > left)
                text += '\t';
            if (storeRow == 0)
                text.append(HeaderText(col));
            else if (rectangle || selectionModel()->isSelected(model_.index(storeRow - 1, col)))
                text.append(store_.Cell(col, storeRow));
        }
        text += '\n';
    };
    if (wholeColumns)
        line(0);
    for (int row = top; row <= bottom; ++row)
        line(row + 1);  // view row r is store row r + 1
    return text;
}

void TStringGrid::CopySelection() const
{
    const std::string text = SelectionText();
    QGuiApplication::clipboard()->setText(FromUtf8(text));
}

const TFormatSettings& TStringGrid::Format() const
{
    return form_ != nullptr ? form_->Format() : kCommaSettings;
}

// Written a chunk at a time, so that a million rows never stand in memory
// as one text.
void TStringGrid::SaveCsv(const std::string& path) const
{
    QSaveFile file(QString::fromStdString(path));
    const auto fail = [&] {
        throw Exception("Не удалось сохранить таблицу в файл «" + path + "»: " +
                        SaveFailureReason(QString::fromStdString(path), file) + ".");
    };
    if (!file.open(QIODevice::WriteOnly))
        fail();
    const char separator = CsvSeparatorFor(Format().DecimalSeparator);
    std::string chunk = "\xEF\xBB\xBF";  // the byte-order mark by which spreadsheets know UTF-8
    chunk.reserve(kCsvChunk + 4096);
    for (int row = 0; row < RowCount(); ++row) {
        for (int col = 0; col < ColCount(); ++col)
            AppendCsvField(chunk, row == 0 ? HeaderText(col) : store_.Cell(col, row), separator, col == 0);
        chunk.append(kCsvLineEnd);
        if (chunk.size() >= kCsvChunk || row == RowCount() - 1) {
            if (file.write(chunk.data(), static_cast<qint64>(chunk.size())) != static_cast<qint64>(chunk.size()))
                fail();
            chunk.clear();
        }
    }
    if (!file.commit())
        fail();
}

void TStringGrid::AskAndSaveCsv()
{
    if (const auto path = AskSavePath(this, QStringLiteral("Сохранить таблицу как CSV"),
                                      {{QStringLiteral("Таблицы CSV (*.csv)"), QStringLiteral("csv")}},
                                      QStringLiteral("таблица.csv")))
        SaveCsv(*path);
}

std::string TStringGrid::Cell(int col, int row) const
{
    return std::string(store_.Cell(col, row));
}

void TStringGrid::SetCell(int col, int row, const std::string& text)
{
    store_.SetCell(col, row, text);
    if (row == 0)
        resizeColumnToContents(col);  // headers are few and known when written
    model_.Changed();
}

void TStringGrid::SetRow(int row, std::span<const std::string_view> texts)
{
    store_.SetRow(row, texts);
    if (row == 0)
        for (int col = 0; col < static_cast<int>(texts.size()); ++col)
            resizeColumnToContents(col);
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

TStringGrid::Keep::~Keep()
{
    if (committed_)
        return;
    grid_.store_ = std::move(saved_);
    grid_.model_.Changed();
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

// From the widest text the store has seen, not from the rows: O(1) for a
// million rows. One digit of slack covers texts of as many characters whose
// glyphs are a little wider.
int TStringGrid::sizeHintForColumn(int col) const
{
    const QFontMetrics cells = fontMetrics();
    const int widest = cells.horizontalAdvance(FromUtf8(store_.WidestCell(col))) + cells.horizontalAdvance('0');
    const int header = horizontalHeader()->fontMetrics().horizontalAdvance(FromUtf8(store_.Cell(col, 0)));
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
    int rows = RowCount() - 1;
    const auto empty = [&](int row) {
        for (int col = 0; col < ColCount(); ++col)
            if (!store_.Cell(col, row).empty())
                return false;
        return true;
    };
    while (rows > 0 && empty(rows))
        --rows;
    tableRows_ = rows;
    for (QAction* action : tableActions_)
        action->setEnabled(rows > 0);
    setAccessibleDescription(QString::fromStdString(CountText(rows, kRows)));
}
