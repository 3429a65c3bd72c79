// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Unit6.h"

#include <QFileInfo>
#include <memory>
#include <vector>

#include "calc/numtext.h"
#include "toolkit/GridRows.h"
#include "toolkit/Translations.h"

namespace {

// The differences as the grid lists them: the file's line, the table's
// row, what differs, and the two texts.
class TDifferenceRows : public TGridRows {
public:
    // Shares ownership of the check and copies the format, so the rows stay readable after the
    // ShowCheck that made them has returned.
    TDifferenceRows(std::shared_ptr<const TTableCheck> check, const TFormatSettings& fs)
        : check_(std::move(check)), fs_(fs)
    {
    }
    // Counts the listed differences, which can be fewer than check_->Differences; Text can index
    // no further than this.
    int Count() const override { return static_cast<int>(check_->Listed.size()); }
    std::string Text(int col, int row) const override
    {
        // `row` counts from 0 and is not checked here: it must be below Count(). With 3 listed
        // differences, rows 0 to 2 are valid.
        const TTableDifference& d = check_->Listed[static_cast<std::size_t>(row)];
        switch (col) {
        case 0:
            return GroupedIntText(static_cast<long long>(d.Line), fs_);
        case 1:
            // Row 0 stands for no row of the table, so table rows count from 1 and a dash takes
            // the place of a number.
            return d.Row == 0 ? "—" : GroupedIntText(static_cast<long long>(d.Row), fs_);
        case 2:
            return What(d);
        case 3:
            return d.Expected;
        default:
            return d.Found;
        }
    }
    std::vector<std::string> WidestTexts(int col) const override
    {
        std::vector<std::string> texts;
        // Measures at most the first 200 rows, which bounds the work on a long list: with 1000
        // listed, a wider text in row 201 or later is not seen.
        for (int row = 0; row < Count() && row < 200; ++row)
            texts.push_back(Text(col, row));
        return texts;
    }

private:
    std::string What(const TTableDifference& d) const
    {
        switch (d.Kind) {
        case TTableDifference::TKind::Cell:
            // Col is read for this kind alone; at() throws std::out_of_range if it names no
            // column.
            return Said({USER_TEXT("TForm6", "ячейка «%1»"), {check_->Columns.at(static_cast<std::size_t>(d.Col))}});
        case TTableDifference::TKind::Fields:
            return Said({USER_TEXT("TForm6", "другое число полей (другой разделитель?)")});
        case TTableDifference::TKind::Missing:
            return Said({USER_TEXT("TForm6", "строки нет в файле")});
        default:
            return Said({USER_TEXT("TForm6", "лишняя строка")});
        }
    }

    const std::shared_ptr<const TTableCheck> check_;
    const TFormatSettings fs_;
};

}  // namespace

TForm6::TForm6(TApplication* owner, QWidget* over) : TForm(owner, over)
{
    // Creates the widgets, so it must come before the header loop below uses StringGrid1.
    setupUi(this);
    Loaded(this, {});
    // The texts are marked here but looked up in the loop, by the same "TForm6" context; a context
    // changed in one place must change in the other. Their order is that of the columns in
    // TDifferenceRows::Text.
    const char* header[] = {USER_TEXT("TForm6", "строка файла").Text, USER_TEXT("TForm6", "строка таблицы").Text,
                            USER_TEXT("TForm6", "что различается").Text,
                            USER_TEXT("TForm6", "в таблице программы").Text, USER_TEXT("TForm6", "в файле").Text};
    for (int col = 0; col < 5; ++col)
        StringGrid1->Cells(col, 0) = Said({TSource{"TForm6", header[col]}});
}

void TForm6::ShowCheck(const std::string& path, const TTableCheck& check, const std::string& inputs)
{
    const TFormatSettings& fs = Format();
    const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    const auto rows = static_cast<long long>(check.Rows);
    // Judged by the full count, not by Listed. The number given for %n differs: the table's rows
    // on a match, the differences otherwise.
    const std::string verdict =
        check.Differences == 0
            ? Said({USER_COUNT_TEXT("TForm6", "Совпадает: файл «%1» — та же таблица, %n строк."), {name}, rows})
            : Said({USER_COUNT_TEXT("TForm6", "Не совпадает: в файле «%1» различий: %n."),
                    {name},
                    static_cast<long long>(check.Differences)});
    Label1->setText(QString::fromStdString(verdict));
    Label1->setAccessibleName(Label1->text());
    // The phrase on precision is translated by itself first, then put in as %4.
    std::string compared =
        Said({USER_TEXT("TForm6",
                        "Сравнено с таблицей программы при %1: строк в таблице %2, "
                        "в файле %3; файл %4, разделитель «%5»."),
              {inputs, GroupedIntText(rows, fs), GroupedIntText(static_cast<long long>(check.Lines), fs),
               check.FullPrecision ? Said({USER_TEXT("TForm6", "со всеми цифрами значений")})
                                   : Said({USER_TEXT("TForm6", "с числами, как показаны")}),
               std::string(1, check.Separator)}});
    // Told only when the list was cut short: 1500 differences with 1000 listed adds that the first
    // 1000 are below.
    if (check.Differences > check.Listed.size())
        compared += " " + Said({USER_COUNT_TEXT("TForm6", "Ниже первые %n различий."),
                                {},
                                static_cast<long long>(check.Listed.size())});
    Label2->setText(QString::fromStdString(compared));
    Label2->setAccessibleName(Label2->text());
    // The check is copied for the grid, so the caller's own need not outlive this call.
    StringGrid1->ShowRows(std::make_shared<TDifferenceRows>(std::make_shared<const TTableCheck>(check), Format()));
    // With no differences the empty grid is hidden, and the two labels say it all.
    StringGrid1->setVisible(check.Differences > 0);
    Show();
}
