// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/table_check.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "calc/Exception.h"
#include "calc/csv.h"
#include "calc/lines_in_order.h"
#include "calc/numtext.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// How many lines the merge looks ahead, at most, to tell a missing row or
// an extra line from a row whose cells differ. Within a longer run of
// equal lines (x near 0 at a small h, as shown) a row missing is told
// where the run ends.
constexpr std::size_t kLookAhead = 16;

// The file's lines, their ends (CR LF or LF) taken off; no last empty line.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

[[noreturn]] void Malformed(std::size_t line, TSource what, std::vector<std::string> args = {})
{
    args.insert(args.begin(), IntToStr(static_cast<long long>(line)));
    throw Exception(TMessage{what, std::move(args)});
}

// Whether `text` is UTF-8 throughout, with no NUL: what a text file holds.
bool IsText(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead == 0             ? 0
                                   : lead < 0x80         ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// A text as a message quotes it: at most some dozens of characters.
std::string Quoted(std::string_view text)
{
    constexpr std::size_t kMost = 60;
    if (text.size() <= kMost)
        return std::string(text);
    std::size_t end = kMost;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;  // not inside a character
    return std::string(text.substr(0, end)) + "…";
}

// The separator the header is written with, its fields checked against
// the table's.
char HeaderSeparator(std::string_view line, const std::vector<std::string>& header)
{
    std::string expected;
    for (const std::string& field : header)
        AppendCsvField(expected, field, ';', &field == &header.front());
    for (const char separator : {';', ','}) {
        const std::optional<std::vector<std::string>> fields = SplitCsvLine(line, separator);
        if (fields && *fields == header)
            return separator;
    }
    if (!IsText(line))
        Malformed(1, USER_TEXT("TableCheck", "Строка %1 файла — не текст: это не таблица, сохранённая программой."));
    Malformed(1, USER_TEXT("TableCheck", "Строка %1 файла: ожидался заголовок «%2», а в файле «%3»."),
              {expected, Quoted(line)});
}

// The student's lines against the table's, formed in order a piece at a
// time: equal lines pass; otherwise a row missing from the file, a line
// the table lacks, or the cells that differ.
class TMerge {
public:
    TMerge(std::vector<std::string_view> found, char separator, TTableCheck& check)
        : found_(std::move(found)), separator_(separator), check_(check)
    {
    }
    void Take(std::string& piece)
    {
        for (std::string_view rest = piece; !rest.empty();) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            expected_.emplace_back(rest.substr(0, end));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        Run(false);
    }
    void Finish() { Run(true); }

private:
    bool Found(std::size_t i, std::size_t k) const
    {
        return i < found_.size() && k < expected_.size() && found_[i] == expected_[k];
    }
    // How many lines from the file's i on match the table's from k on, up
    // to kLookAhead; where either ends first, all of them do.
    std::size_t Agreeing(std::size_t i, std::size_t k) const
    {
        std::size_t run = 0;
        while (run < kLookAhead && i + run < found_.size() && k + run < expected_.size() && Found(i + run, k + run))
            ++run;
        const bool ended = run < kLookAhead && (i + run >= found_.size() || k + run >= expected_.size());
        return ended ? kLookAhead : run;
    }
    void Run(bool final)
    {
        for (;;) {
            if (!final && expected_.size() <= kLookAhead)
                return;
            const bool lines = i_ < found_.size(), rows = !expected_.empty();
            if (!lines && !rows)
                return;
            if (lines && rows && Found(i_, 0)) {
                ++i_;
                Pop();
                continue;
            }
            // The reading that the lines after agree with longest: the
            // cells of this row differ, the row is missing, or the line is
            // one too many.
            const std::size_t inPlace = lines && rows ? Agreeing(i_ + 1, 1) : 0;
            const std::size_t missing = lines ? Agreeing(i_, 1) : kLookAhead + 1;
            const std::size_t extra = rows ? Agreeing(i_ + 1, 0) : kLookAhead + 1;
            if (inPlace >= missing && inPlace >= extra) {
                Differ(found_[i_], expected_.front());
                ++i_;
                Pop();
            } else if (missing >= extra) {
                Note({TTableDifference::TKind::Missing, Line(), row_, -1, expected_.front(), {}});
                Pop();
            } else {
                Note({TTableDifference::TKind::Extra, Line(), 0, -1, {}, std::string(found_[i_])});
                ++i_;
            }
        }
    }
    void Differ(std::string_view found, const std::string& expected)
    {
        const std::optional<std::vector<std::string>> cells = SplitCsvLine(found, separator_);
        if (!cells)
            Malformed(Line(), USER_TEXT("TableCheck", "Строка %1 файла: кавычка не закрыта."));
        const std::vector<std::string> wanted = *SplitCsvLine(expected, separator_);
        if (cells->size() != wanted.size()) {
            Note({TTableDifference::TKind::Fields, Line(), row_, -1, expected, std::string(found)});
            return;
        }
        for (std::size_t col = 0; col < wanted.size(); ++col)
            if ((*cells)[col] != wanted[col])
                Note({TTableDifference::TKind::Cell, Line(), row_, static_cast<int>(col), wanted[col], (*cells)[col]});
    }
    void Note(TTableDifference difference)
    {
        ++check_.Differences;
        if (check_.Listed.size() < TTableCheck::kListed)
            check_.Listed.push_back(std::move(difference));
    }
    void Pop()
    {
        expected_.pop_front();
        ++row_;
    }
    std::size_t Line() const { return i_ + 2; }  // below the header

    const std::vector<std::string_view> found_;
    const char separator_;
    TTableCheck& check_;
    std::deque<std::string> expected_;  // the table's next lines
    std::size_t i_ = 0;                 // the file's next line, below its header
    std::size_t row_ = 1;               // the table's row at expected_'s front
};

}  // namespace

TTableCheck CheckTable(std::string_view file, const TSeriesTable& table, const std::vector<std::string>& header,
                       const TWorkers& workers)
{
    if (file.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        file.remove_prefix(kByteOrderMark.size());
    std::vector<std::string_view> lines = Lines(file);
    if (lines.empty())
        Malformed(1, USER_TEXT("TableCheck", "Строка %1 файла: файл пуст."));
    TTableCheck check;
    check.Separator = HeaderSeparator(lines.front(), header);
    check.Columns = header;
    lines.erase(lines.begin());
    check.Lines = lines.size();
    check.Rows = table.Size();
    // A file's numbers have the decimal separator its field separator goes with.
    const TFormatSettings fs{check.Separator == ';' ? "," : "."};
    const auto line = [&](std::size_t row, bool full, std::string& out) {
        for (int col = 0; col < static_cast<int>(header.size()); ++col)
            AppendCsvField(out, full ? table.FullText(col, row, fs) : table.Text(col, row, fs), check.Separator,
                           col == 0);
    };
    if (!lines.empty() && table.Size() > 0) {
        std::string full;
        line(0, true, full);
        check.FullPrecision = lines.front() == full;
    }
    TMerge merge(std::move(lines), check.Separator, check);
    FormLinesInOrder(
        table.Size(), workers,
        [&](std::size_t row, std::string& out) {
            line(row, check.FullPrecision, out);
            out += '\n';
        },
        [&](std::string& piece) { merge.Take(piece); });
    merge.Finish();
    return check;
}
