#include "ui/Unit2.h"

#include "calc/numtext.h"
#include "calc/series.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TApplication* owner) : TForm(owner)
{
    setupUi(this);
    Loaded(this, {{"FormCreate", &TForm2::FormCreate},
                  {"Button1Click", &TForm2::Button1Click},
                  {"Button2Click", &TForm2::Button2Click}});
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

    TStringGrid::Keep unlessDone(*StringGrid1);
    StringGrid1->SetRowCount(2);
    for (int col = 0; col < 4; ++col)
        StringGrid1->Cells(col, 1) = "";
    TabulateRows(a, b, h, n, [this, &fs](const TTabRow& row) {
        if (row.Row > 1)
            StringGrid1->SetRowCount(StringGrid1->RowCount() + 1);
        const auto texts = TabRowTexts(row, fs);
        for (int col = 0; col < 4; ++col)
            StringGrid1->Cells(col, row.Row) = texts[static_cast<std::size_t>(col)];
    }, fs);
    unlessDone.Commit();
}

void TForm2::Button2Click()
{
    Close();
}
