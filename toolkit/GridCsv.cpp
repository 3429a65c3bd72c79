#include "toolkit/GridCsv.h"

#include <QSaveFile>

#include "calc/Exception.h"
#include "calc/csv.h"
#include "toolkit/SaveDialog.h"
#include "toolkit/SaveFailure.h"
#include "toolkit/TStringGrid.h"

namespace {
constexpr std::size_t kCsvChunk = 1 << 20;  // bytes written to the file at a time
}  // namespace

// Written a chunk at a time, so that a million rows never stand in memory
// as one text.
void SaveCsv(const TStringGrid& grid, const std::string& path)
{
    QSaveFile file(QString::fromStdString(path));
    const auto fail = [&] {
        throw Exception("Не удалось сохранить таблицу в файл «" + path + "»: " +
                        SaveFailureReason(QString::fromStdString(path), file) + ".");
    };
    if (!file.open(QIODevice::WriteOnly))
        fail();
    const char separator = CsvSeparatorFor(grid.Format().DecimalSeparator);
    std::string chunk = "\xEF\xBB\xBF";  // the byte-order mark by which spreadsheets know UTF-8
    chunk.reserve(kCsvChunk + 4096);
    const int rows = grid.RowCount(), cols = grid.ColCount();
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col)
            AppendCsvField(chunk, row == 0 ? grid.HeaderText(col) : grid.Cell(col, row), separator, col == 0);
        chunk.append(kCsvLineEnd);
        if (chunk.size() >= kCsvChunk || row == rows - 1) {
            if (file.write(chunk.data(), static_cast<qint64>(chunk.size())) != static_cast<qint64>(chunk.size()))
                fail();
            chunk.clear();
        }
    }
    if (!file.commit())
        fail();
}

void AskAndSaveCsv(TStringGrid& grid)
{
    if (const auto path = AskSavePath(&grid, QStringLiteral("Сохранить таблицу как CSV"),
                                      {{QStringLiteral("Таблицы CSV (*.csv)"), QStringLiteral("csv")}},
                                      QStringLiteral("таблица.csv")))
        SaveCsv(grid, *path);
}
