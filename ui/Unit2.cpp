#include "ui/Unit2.h"

#include <algorithm>
#include <memory>

#include "calc/Exception.h"
#include "calc/numtext.h"
#include "calc/series.h"
#include "calc/series_table.h"
#include "toolkit/GridRows.h"
#include "toolkit/TBusyCursor.h"
#include "toolkit/Workers.h"

TForm2* Form2 = nullptr;

namespace {

// The table's rows as the grid shows them, in the window's number settings.
class TTableRows : public TGridRows {
public:
    TTableRows(std::shared_ptr<const TSeriesTable> table, const TFormatSettings& fs)
        : table_(std::move(table)), fs_(fs)
    {
    }
    int Count() const override { return static_cast<int>(table_->Size()); }
    std::string Text(int col, int row) const override { return table_->Text(col, static_cast<std::size_t>(row), fs_); }
    std::vector<std::string> WidestTexts(int col) const override
    {
        const TColumnFormat format = kTabColumnFormats[static_cast<std::size_t>(col)];
        std::vector<std::string> texts;
        for (const double value : table_->Widest(col).Candidates())
            texts.push_back(FloatToStrF(value, format.Precision, format.Digits, fs_));
        return texts;
    }

private:
    const std::shared_ptr<const TSeriesTable> table_;
    const TFormatSettings fs_;
};

// What `read` makes of the box's text; a refusal names the box on a line of
// its own, with the separator this locale reads where the text has the other.
template <class Reader>
auto ReadBox(const TEdit& edit, Reader read, const TFormatSettings& fs)
{
    const std::string text = edit.Text();
    try {
        return read(text);
    } catch (const Exception& refused) {
        throw Exception(refused.Message + "\n" + FieldHint(edit.accessibleName().toStdString(), text, fs));
    }
}

}  // namespace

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

// The inputs are read and the table is formed before the grid is touched,
// so a bad input or a refused table leaves it as it was. A range that holds
// no x shows one empty row, none of an earlier table.
void TForm2::Button1Click()
{
    const TFormatSettings& fs = Format();
    const auto real = [&fs](const std::string& text) { return static_cast<float>(StrToFloat(text, fs)); };
    const float a = ReadBox(*Edit3, real, fs);
    const float b = ReadBox(*Edit1, real, fs);
    const float h = ReadBox(*Edit2, real, fs);
    const int n = ReadBox(*Edit4, [](const std::string& text) { return StrToInt(text); }, fs);

    TBusyCursor busy;
    auto table = FormSeriesTable(a, b, h, n, fs, WindowWorkers(), [&busy] { busy.Waiting(); });
    StringGrid1->ShowRows(std::make_shared<TTableRows>(table, fs));
    if (table->Empty())
        StringGrid1->SetRowCount(2);
    table_ = {"a = " + Edit3->Text() + "; b = " + Edit1->Text() + "; h = " + Edit2->Text() + "; n = " + Edit4->Text(),
              std::move(table)};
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
    if (table_.Table == nullptr || table_.Table->Empty())
        return;
    Plot().ShowTable(table_);
}

void TForm2::OpenConvergence(int row)
{
    if (table_.Table == nullptr || row < 1 || row > static_cast<int>(table_.Table->Size()))
        return;
    Plot().ShowConvergence(table_, row);
}

void TForm2::Button2Click()
{
    Close();
}
