#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/PodBuffer.h"

// The texts of a grid of cells, stored compactly: each row is one run of
// bytes in a single arena, every cell a length and its UTF-8 text. A row
// with nothing written costs eight bytes. Writing the cells of the newest
// row rewrites its run in place at the end of the arena, so filling a table
// row by row is amortised O(1) per cell; a run rewritten elsewhere leaves
// garbage that is compacted away once it outweighs the live texts.
class CellStore {
public:
    CellStore(int colCount, int rowCount);

    int ColCount() const { return colCount_; }
    int RowCount() const { return static_cast<int>(runs_.size()); }
    void SetColCount(int count);
    void SetRowCount(int count);  // dropped rows take their texts with them

    // The text of a cell; empty outside the grid.
    std::string_view Cell(int col, int row) const;
    void SetCell(int col, int row, std::string_view text);

    std::size_t ArenaBytes() const { return arena_.size(); }

private:
    static constexpr std::uint64_t kNoRun = ~std::uint64_t{0};

    std::size_t RunLength(std::uint64_t offset) const;
    bool AppendToNewestRun(int col, int row, std::string_view text);
    void AppendEmptyCells(int count);
    void WriteRun(int row, std::size_t oldLength);
    void CompactIfWasteful();

    int colCount_;
    PodBuffer<char> arena_;
    PodBuffer<std::uint64_t> runs_;  // arena offset of each row's run, or kNoRun
    std::size_t garbage_ = 0;        // arena bytes no row points to
    std::string scratch_;            // the run being written
    int tailRow_ = -1;               // the row whose run ends the arena, if known,
    int tailCol_ = -1;               // and its last cell written: the rest are empty
};
