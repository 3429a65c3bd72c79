#include "toolkit/CellStore.h"

#include <algorithm>
#include <cstring>

namespace {

// Lengths are LEB128: one byte for any text shorter than 128 bytes.
std::size_t EncodeLength(char* out, std::size_t length)
{
    std::size_t bytes = 0;
    while (length >= 0x80) {
        out[bytes++] = static_cast<char>(0x80 | (length & 0x7F));
        length >>= 7;
    }
    out[bytes++] = static_cast<char>(length);
    return bytes;
}

void AppendLength(std::string& out, std::size_t length)
{
    char bytes[10];
    out.append(bytes, EncodeLength(bytes, length));
}

std::size_t CodePoints(std::string_view text)
{
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A cell's bytes: the short texts of a table (up to 16 bytes) by two
// overlapping fixed-size moves each, without a call to memcpy.
void CopyText(char* out, std::string_view text)
{
    const std::size_t n = text.size();
    const char* in = text.data();
    if (n >= 8 && n <= 16) {
        std::memcpy(out, in, 8);
        std::memcpy(out + n - 8, in + n - 8, 8);
    } else if (n >= 4 && n < 8) {
        std::memcpy(out, in, 4);
        std::memcpy(out + n - 4, in + n - 4, 4);
    } else if (n > 16) {
        std::memcpy(out, in, n);
    } else {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = in[i];
    }
}

std::size_t ReadLength(const char*& p)
{
    std::size_t length = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*p++);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0)
            return length;
    }
}

}  // namespace

CellStore::CellStore(int colCount, int rowCount)
    : colCount_(std::max(colCount, 0)), widest_(static_cast<std::size_t>(colCount_))
{
    SetRowCount(rowCount);
}

std::string_view CellStore::Cell(int col, int row) const
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount())
        return {};
    const std::uint64_t offset = runs_[static_cast<std::size_t>(row)];
    if (offset == kNoRun)
        return {};
    const char* p = arena_.data() + offset;
    for (int c = 0;; ++c) {
        const std::size_t length = ReadLength(p);
        if (c == col)
            return {p, length};
        p += length;
    }
}

std::size_t CellStore::RunLength(std::uint64_t offset) const
{
    const char* start = arena_.data() + offset;
    const char* p = start;
    for (int c = 0; c < colCount_; ++c)
        p += ReadLength(p);
    return static_cast<std::size_t>(p - start);
}

void CellStore::SetCell(int col, int row, std::string_view text)
{
    if (col < 0 || col >= colCount_ || row < 0 || row >= RowCount())
        return;
    WriteCell(col, row, text);
    NoteWidth(col, row, text);
}

void CellStore::SetRow(int row, std::span<const std::string_view> texts)
{
    const auto cols = static_cast<int>(std::min(texts.size(), static_cast<std::size_t>(colCount_)));
    if (row < 0 || row >= RowCount() || cols == 0)
        return;
    std::uint64_t& offset = runs_[static_cast<std::size_t>(row)];
    if (offset != kNoRun || texts.size() > static_cast<std::size_t>(colCount_)) {
        for (int col = 0; col < cols; ++col)
            SetCell(col, row, texts[static_cast<std::size_t>(col)]);
        return;
    }
    // The run of a row not yet written: lengths and texts, then the empty
    // cells after them, in one piece at the end of the arena.
    std::size_t bytes = static_cast<std::size_t>(colCount_ - cols);
    for (std::string_view text : texts)
        bytes += text.size() + (text.size() < 0x80 ? 1 : 10);
    offset = arena_.size();
    char* out = arena_.grow(bytes);
    char* p = out;
    for (int col = 0; col < cols; ++col) {
        const std::string_view text = texts[static_cast<std::size_t>(col)];
        if (text.size() < 0x80)
            *p++ = static_cast<char>(text.size());
        else
            p += EncodeLength(p, text.size());
        CopyText(p, text);
        p += text.size();
        NoteWidth(col, row, text);
    }
    if (cols < colCount_) {
        std::memset(p, 0, static_cast<std::size_t>(colCount_ - cols));
        p += colCount_ - cols;
    }
    arena_.truncate(offset + static_cast<std::size_t>(p - out));
    tailRow_ = row;
    tailCol_ = colCount_ - 1;
}

void CellStore::WriteCell(int col, int row, std::string_view text)
{
    if (AppendToNewestRun(col, row, text))
        return;
    // The row's new run, in one pass over its old one.
    scratch_.clear();
    const std::uint64_t offset = runs_[static_cast<std::size_t>(row)];
    const char* start = offset == kNoRun ? nullptr : arena_.data() + offset;
    const char* p = start;
    for (int c = 0; c < colCount_; ++c) {
        std::string_view cell;
        if (p != nullptr) {
            const std::size_t length = ReadLength(p);
            cell = {p, length};
            p += length;
        }
        const std::string_view kept = c == col ? text : cell;
        AppendLength(scratch_, kept.size());
        scratch_.append(kept);
    }
    WriteRun(row, static_cast<std::size_t>(p - start));
}

// Filling a table row by row writes the cells of the newest run left to
// right. The store remembers which run that is and how far it is filled, so
// such a write replaces only the empty cells at the end of the arena.
bool CellStore::AppendToNewestRun(int col, int row, std::string_view text)
{
    std::uint64_t& offset = runs_[static_cast<std::size_t>(row)];
    if (row == tailRow_ && col > tailCol_) {
        arena_.truncate(arena_.size() - static_cast<std::size_t>(colCount_ - tailCol_ - 1));
        AppendEmptyCells(col - tailCol_ - 1);
    } else if (offset == kNoRun) {
        offset = arena_.size();
        AppendEmptyCells(col);
    } else {
        return false;
    }
    // The cell's length, its text and the empty cells after it, in one go.
    char length[10];
    const std::size_t lengthBytes = EncodeLength(length, text.size());
    const auto after = static_cast<std::size_t>(colCount_ - col - 1);
    char* out = arena_.grow(lengthBytes + text.size() + after);
    std::memcpy(out, length, lengthBytes);
    if (!text.empty())  // an empty view may have no data at all
        std::memcpy(out + lengthBytes, text.data(), text.size());
    std::memset(out + lengthBytes + text.size(), 0, after);
    tailRow_ = row;
    tailCol_ = col;
    return true;
}

void CellStore::AppendEmptyCells(int count)
{
    if (count <= 0)
        return;  // nothing to write, and perhaps no buffer yet
    std::memset(arena_.grow(static_cast<std::size_t>(count)), 0, static_cast<std::size_t>(count));  // zero lengths
}

// Puts scratch_ in place of the row's run of oldLength bytes.
void CellStore::WriteRun(int row, std::size_t oldLength)
{
    std::uint64_t& offset = runs_[static_cast<std::size_t>(row)];
    if (offset != kNoRun && offset + oldLength == arena_.size()) {
        arena_.truncate(offset);  // the newest run: rewrite it in place
    } else {
        if (offset != kNoRun)
            garbage_ += oldLength;
        offset = arena_.size();
    }
    arena_.append(scratch_.data(), scratch_.size());
    tailRow_ = -1;
    CompactIfWasteful();
}

void CellStore::SetRowCount(int count)
{
    const auto rows = static_cast<std::size_t>(std::max(count, 0));
    if (rows == runs_.size() + 1) {  // a table growing row by row: nothing else changes
        runs_.push_back(kNoRun);
        return;
    }
    for (std::size_t row = rows; row < runs_.size(); ++row) {
        if (runs_[row] != kNoRun)
            garbage_ += RunLength(runs_[row]);
    }
    runs_.truncate(rows);
    runs_.append_filled(rows - runs_.size(), kNoRun);
    if (tailRow_ >= static_cast<int>(rows))
        tailRow_ = -1;
    CompactIfWasteful();
    for (int col = 0; col < colCount_; ++col) {
        if (widest_[static_cast<std::size_t>(col)].row >= static_cast<int>(rows))
            FindWidest(col);
    }
}

std::string_view CellStore::WidestCell(int col) const
{
    if (col < 0 || col >= colCount_)
        return {};
    return Cell(col, widest_[static_cast<std::size_t>(col)].row);
}

// Called once the cell has its text. Only when the widest cell becomes
// narrower is the column read again: filling a table row by row never does,
// and cutting it back reads only the rows that stay.
inline void CellStore::NoteWidth(int col, int row, std::string_view text)
{
    if (row == 0)
        return;
    const Widest& widest = widest_[static_cast<std::size_t>(col)];
    if (text.size() <= widest.points && row != widest.row)
        return;  // a text has no more code points than bytes: not wider, and most rows end here
    NoteWiderOrRewritten(col, row, text);
}

void CellStore::NoteWiderOrRewritten(int col, int row, std::string_view text)
{
    Widest& widest = widest_[static_cast<std::size_t>(col)];
    const std::size_t points = CodePoints(text);
    if (points > widest.points)
        widest = {points, row};
    else if (row == widest.row && points < widest.points)
        FindWidest(col);
}

void CellStore::FindWidest(int col)
{
    Widest found;
    for (int row = 1; row < RowCount(); ++row) {
        const std::size_t points = CodePoints(Cell(col, row));
        if (points > found.points)
            found = {points, row};
    }
    widest_[static_cast<std::size_t>(col)] = found;
}

void CellStore::SetColCount(int count)
{
    count = std::max(count, 0);
    if (count == colCount_)
        return;
    CellStore resized(count, RowCount());
    for (int row = 0; row < RowCount(); ++row) {
        if (runs_[static_cast<std::size_t>(row)] == kNoRun)
            continue;  // nothing written: it stays without a run
        for (int c = 0; c < count; ++c)
            resized.SetCell(c, row, Cell(c, row));
    }
    *this = std::move(resized);
}

void CellStore::CompactIfWasteful()
{
    if (garbage_ == 0 || garbage_ < arena_.size() / 2)
        return;
    if (CompactInPlace()) {
        tailRow_ = -1;
        garbage_ = 0;
        return;
    }
    PodBuffer<char> compact;
    for (std::size_t row = 0; row < runs_.size(); ++row) {
        if (runs_[row] == kNoRun)
            continue;
        const std::size_t length = RunLength(runs_[row]);
        const std::uint64_t offset = compact.size();
        compact.append(arena_.data() + runs_[row], length);
        runs_[row] = offset;
    }
    arena_ = std::move(compact);
    arena_.shrink_to_fit();
    tailRow_ = -1;
    runs_.shrink_to_fit();
    garbage_ = 0;
}

// Runs that lie in the order of their rows, as those of a table written row
// by row do, move down in place: the arena keeps its pages, already mapped,
// for the rows written next (a table cut back is usually refilled at once).
// Moves nothing and returns false when they lie in another order.
bool CellStore::CompactInPlace()
{
    std::uint64_t previous = 0;
    bool any = false;
    for (const std::uint64_t offset : std::span(runs_.data(), runs_.size())) {
        if (offset == kNoRun)
            continue;
        if (any && offset <= previous)
            return false;
        previous = offset;
        any = true;
    }
    std::size_t end = 0;  // each run moves down to where the runs before it end
    for (std::size_t row = 0; row < runs_.size(); ++row) {
        if (runs_[row] == kNoRun)
            continue;
        const std::size_t length = RunLength(runs_[row]);
        std::memmove(arena_.data() + end, arena_.data() + runs_[row], length);
        runs_[row] = end;
        end += length;
    }
    arena_.truncate(end);
    return true;
}
