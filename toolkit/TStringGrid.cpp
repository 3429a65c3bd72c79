#include "toolkit/TStringGrid.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <climits>

#include "toolkit/TApplication.h"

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
    setTabKeyNavigation(false);  // Tab leaves the grid, in the window's tab order
    AddActions();
}

void TStringGrid::AddActions()
{
    auto* copy = new QAction(QStringLiteral("Копировать"), this);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [this] { Application->Dispatch([this] { CopySelection(); }); });
    auto* selectAll = new QAction(QStringLiteral("Выделить всё"), this);
    selectAll->setShortcut(QKeySequence::SelectAll);
    selectAll->setShortcutContext(Qt::WidgetShortcut);
    connect(selectAll, &QAction::triggered, this, [this] { Application->Dispatch([this] { this->selectAll(); }); });
    addActions({copy, selectAll});
    setContextMenuPolicy(Qt::ActionsContextMenu);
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
    const auto line = [&](int storeRow, bool always) {
        for (int col = left; col <= right; ++col) {
            if (col > left)
                text += '\t';
            if (always || rectangle || selectionModel()->isSelected(model_.index(storeRow - 1, col)))
                text.append(store_.Cell(col, storeRow));
        }
        text += '\n';
    };
    if (wholeColumns)
        line(0, true);
    for (int row = top; row <= bottom; ++row)
        line(row + 1, false);  // view row r is store row r + 1
    return text;
}

void TStringGrid::CopySelection() const
{
    const std::string text = SelectionText();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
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

TStringGrid::Keep::~Keep()
{
    if (committed_)
        return;
    grid_.store_ = std::move(saved_);
    grid_.model_.Changed();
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
