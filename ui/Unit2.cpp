#include "ui/Unit2.h"

#include <algorithm>
#include <memory>

#include "calc/numtext.h"
#include "toolkit/UsableCores.h"
#include "calc/series.h"
#include "toolkit/TBusyCursor.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TApplication* owner) : TForm(owner)
{
    setupUi(this);
    Loaded(this, {{"FormCreate", &TForm2::FormCreate},
                  {"Button1Click", &TForm2::Button1Click},
                  {"Button2Click", &TForm2::Button2Click}});
    StringGrid1->AddTableAction(QStringLiteral("График…"), QKeySequence(Qt::CTRL | Qt::Key_G), [this] { OpenPlot(); });
    StringGrid1->AddTableAction(QStringLiteral("Сходимость в строке…"), QKeySequence(Qt::CTRL | Qt::Key_K),
                                [this] { OpenConvergence(std::max(StringGrid1->CurrentRow(), 1)); });
    StringGrid1->SetOnRowDoubleClick([this](int row) { OpenConvergence(row); });
}

void TForm2::FormCreate()
{
    StringGrid1->Cells(0, 0) = "      x";
    StringGrid1->Cells(1, 0) = "     Y(x)";
    StringGrid1->Cells(2, 0) = "     S(x)";
    StringGrid1->Cells(3, 0) = " | Y(x)-S(x) |";
}

// The inputs are read before the grid is touched, so a bad one leaves it
// as it was; so does a table refused midway (too long a series), whose rows
// are taken back. Row 1 is emptied as the grid is cut back: a range that
// holds no x shows no row of an earlier table.
void TForm2::Button1Click()
{
    const TFormatSettings& fs = Format();
    const auto a = static_cast<float>(StrToFloat(Edit3->Text(), fs));
    const auto b = static_cast<float>(StrToFloat(Edit1->Text(), fs));
    const auto h = static_cast<float>(StrToFloat(Edit2->Text(), fs));
    const int n = StrToInt(Edit4->Text());

    auto values = std::make_shared<std::vector<TPlotRow>>();
    values->reserve(static_cast<std::size_t>(CountRows(a, b, h, fs)));
    TBusyCursor busy;
    TStringGrid::Keep unlessDone(*StringGrid1);
    StringGrid1->SetRowCount(2);
    for (int col = 0; col < 4; ++col)
        StringGrid1->Cells(col, 1) = "";
    const auto write = [&](const TTabRow& row, const TRowTexts& texts) {
        if (row.Row > 1)
            StringGrid1->SetRowCount(StringGrid1->RowCount() + 1);
        StringGrid1->SetRow(row.Row, texts);  // cells (0, Row) to (3, Row), in that order
        values->push_back({row.X, row.Y, row.S});
        busy.Working();
    };
    TabulateRowTexts(a, b, h, n, write, fs, UsableCores(), [&busy] { busy.Waiting(); });
    unlessDone.Commit();
    table_ = {"a = " + Edit3->Text() + "; b = " + Edit1->Text() + "; h = " + Edit2->Text() + "; n = " + Edit4->Text(),
              a, b, h, n, std::move(values)};
    if (plot_ != nullptr)
        plot_->Follow(table_);
}

TForm3& TForm2::Plot()
{
    if (plot_ == nullptr) {
        plot_ = new TForm3(Owner(), this);
        plot_->SetOnPick([this](int row) { StringGrid1->SelectRow(row); });
    }
    return *plot_;
}

// The menu items are enabled only while the grid shows rows, and the rows
// it shows are the ones table_ holds.
void TForm2::OpenPlot()
{
    if (table_.Rows == nullptr || table_.Rows->empty())
        return;
    Plot().ShowTable(table_);
}

void TForm2::OpenConvergence(int row)
{
    if (table_.Rows == nullptr || row < 1 || row > static_cast<int>(table_.Rows->size()))
        return;
    Plot().ShowConvergence(table_, row);
}

void TForm2::Button2Click()
{
    Close();
}
