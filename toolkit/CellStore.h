#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/PodBuffer.h"

// The texts of a grid of cells, stored compactly: each row is one run of
// bytes in a single arena, every cell a length and its UTF-8 text. A row
// with nothing written costs eight bytes. Writing the cells of the newest
// row rewrites its run in place at the end of the arena, so filling a table
// row by row is amortised O(1) per cell; a run rewritten elsewhere leaves
// garbage that is compacted away once it outweighs the live texts. A table
// cut back keeps the arena's room for the next one, as a vector would.
// Below the header row (row 0) it keeps, for each column, the cell with the
// longest text as the cells are written, so that a column can be sized to
// its contents without reading them all.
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
    // The row's first cells, as SetCell would write them one by one; a row
    // not yet written is written in one piece.
    void SetRow(int row, std::span<const std::string_view> texts);

    // The text with the most code points in the column below row 0 (the
    // first of equals); empty when there is none.
    std::string_view WidestCell(int col) const;

    std::size_t ArenaBytes() const { return arena_.size(); }

private:
    static constexpr std::uint64_t kNoRun = ~std::uint64_t{0};

    std::size_t RunLength(std::uint64_t offset) const;
    void WriteCell(int col, int row, std::string_view text);
    bool AppendToNewestRun(int col, int row, std::string_view text);
    void AppendEmptyCells(int count);
    void WriteRun(int row, std::size_t oldLength);
    void CompactIfWasteful();
    bool CompactInPlace();
    void NoteWidth(int col, int row, std::string_view text);
    void NoteWiderOrRewritten(int col, int row, std::string_view text);
    void FindWidest(int col);

    struct Widest {
        std::size_t points = 0;
        int row = -1;  // none
    };

    int colCount_;
    PodBuffer<char> arena_;
    PodBuffer<std::uint64_t> runs_;  // arena offset of each row's run, or kNoRun
    std::size_t garbage_ = 0;        // arena bytes no row points to
    std::string scratch_;            // the run being written
    int tailRow_ = -1;               // the row whose run ends the arena, if known,
    int tailCol_ = -1;               // and its last cell written: the rest are empty
    std::vector<Widest> widest_;     // per column, below the header row
};
