// Storing one row's four texts in the grid, as the Task 3 window does for
// every row of a table: grow the grid by a row, write its cells. A table of
// a million rows is written between runs, so the arena grows as in a click.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>
#include <cstdlib>
#include <string>

#include "toolkit/TStringGrid.h"

namespace {

const std::array<std::string_view, 4> kRow = {"-0,7", "0,228120", "0,228120", "0,000001"};
constexpr int kTableRows = 1'000'000;

// Rows written one after another as `write` writes one; a table of a
// million rows is cut back to its first row, untimed, before the next.
template <class Write>
void StoreRows(benchmark::State& state, Write write)
{
    TStringGrid grid;
    grid.SetColCount(4);
    int row = 0;
    for (auto _ : state) {
        if (row == kTableRows) {
            state.PauseTiming();
            grid.SetRowCount(2);
            row = 1;
            state.ResumeTiming();
        }
        ++row;
        grid.SetRowCount(row + 1);
        write(grid, row);
    }
}

void BM_StoreRowCellByCell(benchmark::State& state)
{
    StoreRows(state, [](TStringGrid& grid, int row) {
        for (int col = 0; col < 4; ++col)
            grid.Cells(col, row) = std::string(kRow[static_cast<std::size_t>(col)]);
    });
}
BENCHMARK(BM_StoreRowCellByCell);

void BM_StoreRowWhole(benchmark::State& state)
{
    StoreRows(state, [](TStringGrid& grid, int row) { grid.SetRow(row, kRow); });
}
BENCHMARK(BM_StoreRowWhole);

}  // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
