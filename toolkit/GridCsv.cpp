// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/GridCsv.h"

#include <QSaveFile>
#include <functional>

#include "calc/Exception.h"
#include "calc/csv.h"
#include "calc/lines_in_order.h"
#include "toolkit/GridModel.h"
#include "toolkit/SaveDialog.h"
#include "toolkit/SaveFailure.h"
#include "toolkit/Workers.h"

namespace {

// The whole table as CSV, handed to `write` a piece at a time, so that a
// million rows never stand in memory as one text.
void FormCsv(const GridModel& cells, char separator, TCsvKind kind, const std::function<void(std::string&)>& write)
{
    const int cols = cells.ColCount();
    const auto cell = [&](int col, int row) {
        return kind == TCsvKind::FullPrecision ? cells.FullCell(col, row) : cells.Cell(col, row);
    };
    std::string header = "\xEF\xBB\xBF";  // the byte-order mark by which spreadsheets know UTF-8
    for (int col = 0; col < cols; ++col)
        AppendCsvField(header, cells.HeaderText(col), separator, col == 0);
    write(header.append(kCsvLineEnd));
    // The rows below the header, formed on every core: the cells are only read.
    FormLinesInOrder(static_cast<std::size_t>(cells.RowCount() - 1), WindowWorkers(),
                     [&](std::size_t i, std::string& out) {
                         for (int col = 0; col < cols; ++col)
                             AppendCsvField(out, cell(col, static_cast<int>(i) + 1), separator, col == 0);
                         out.append(kCsvLineEnd);
                     },
                     write);
}

}  // namespace

void SaveCsv(const GridModel& cells, char separator, TCsvKind kind, const std::string& path)
{
    const qint64 roomBefore = RoomBefore(QString::fromStdString(path));
    QSaveFile file(QString::fromStdString(path));
    qint64 written = 0;  // asked for so far: the file needs at least as much
    const auto fail = [&] {
        throw Exception(TMessage{USER_TEXT("GridCsv", "Не удалось сохранить таблицу в файл «%1»: %2."),
                                 {path, SaveFailureReason(QString::fromStdString(path), file, roomBefore, written)}});
    };
    if (!file.open(QIODevice::WriteOnly))
        fail();
    FormCsv(cells, separator, kind, [&](const std::string& text) {
        const auto size = static_cast<qint64>(text.size());
        const bool whole = file.write(text.data(), size) == size;
        written += size;
        if (!whole)
            fail();
    });
    if (!file.flush() || !file.commit())
        fail();
    RememberSaveFolder(path);
}

QByteArray CsvBytes(const GridModel& cells, char separator, TCsvKind kind)
{
    QByteArray bytes;
    FormCsv(cells, separator, kind,
            [&](const std::string& text) { bytes.append(text.data(), static_cast<qsizetype>(text.size())); });
    return bytes;
}
