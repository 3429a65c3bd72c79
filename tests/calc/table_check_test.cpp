// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's check: a student's CSV against the program's own table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calc/Exception.h"
#include "calc/numtext.h"
#include "calc/series.h"
#include "calc/series_table.h"
#include "calc/table_check.h"

namespace {

// Tests CheckTable on CSV files built in memory, from a student's point of view. StudentLines
// writes the rows that TabulateRows hands over, a test may then alter some lines, and Joined turns
// them into the bytes of a file. Check forms the expected table from the same inputs with
// FormSeriesTable and compares the two. Reported file lines count from 1 with the header as the
// first, so in an unaltered file data row r stands on line r + 1, while index r of the vector of
// lines is that same row.
const std::vector<std::string> kHeader = {"x", "Y(x)", "S(x)", "| Y(x)-S(x) |"};
using TKind = TTableDifference::TKind;

// The arguments of one table. A test passes the same ones to StudentLines and to Check; otherwise
// differences would appear that nobody planted.
struct TInputs {
    float a, b, h;
    int n;
};

// A file as a student's program would write it: the literal loop's rows,
// with the decimal separator that goes with the field separator, the
// full-precision texts from each value's shortest text.
std::vector<std::string> StudentLines(const TInputs& in, char separator, bool full)
{
    // The decimal separator must differ from the field separator: a decimal comma in a
    // comma-separated file would split each number into two fields.
    const TFormatSettings fs{separator == ';' ? "," : "."};
    std::vector<std::string> lines{"x" + std::string(1, separator) + "Y(x)" + separator + "S(x)" + separator +
                                   "| Y(x)-S(x) |"};
    TabulateRows(
        in.a, in.b, in.h, in.n,
        [&](const TTableRow& row) {
            std::array<std::string, 4> cells = TabRowTexts(row, fs);
            // The difference is taken in double from the two singles, so its text is the shortest
            // of a double while the other three are the shortest of floats.
            if (full)
                cells = {ShortestFloatText(row.X, fs), ShortestFloatText(row.Y, fs), ShortestFloatText(row.S, fs),
                         ShortestDoubleText(std::fabs(double{row.Y} - double{row.S}), fs)};
            lines.push_back(cells[0] + separator + cells[1] + separator + cells[2] + separator + cells[3]);
        },
        fs);
    return lines;
}

// Every line gets the ending, the last one too, so the file closes with a line break. The three
// bytes in front are the UTF-8 byte-order mark.
std::string Joined(const std::vector<std::string>& lines, const std::string& end = "\r\n", bool bom = true)
{
    std::string text = bom ? "\xEF\xBB\xBF" : "";
    for (const std::string& line : lines)
        text += line + end;
    return text;
}

TTableCheck Check(const std::string& file, const TInputs& in)
{
    // The table is formed with comma settings even when the file uses decimal points; the check
    // has to find the file's separators by itself.
    const auto table = FormSeriesTable(in.a, in.b, in.h, in.n, kCommaSettings, {4, nullptr});
    return CheckTable(file, *table, kHeader, {3, nullptr});
}

// Ten rows for checking by hand, 402 rows that reach beyond ±1 where S departs from Y, and a
// million rows for scale.
const TInputs kTen{0.1f, 1.0f, 0.1f, 10}, k402{-2.0f, 2.01f, 0.01f, 10}, kMillion{-1.0f, 1.0f, 0.000002f, 10};

// The program's own tables pass, in either kind, with either separator,
// with or without the byte-order mark, with CR LF or LF.
TEST(CheckTable, PassesTheProgramsOwnFiles)
{
    for (const TInputs& in : {kTen, k402})
        for (const char separator : {';', ','})
            for (const bool full : {false, true})
                for (const bool bom : {false, true}) {
                    // The mark goes with CR LF and its absence with LF, so these two are varied
                    // together, not apart.
                    const std::vector<std::string> lines = StudentLines(in, separator, full);
                    const TTableCheck check = Check(Joined(lines, bom ? "\r\n" : "\n", bom), in);
                    EXPECT_EQ(check.Differences, 0u)
                        << separator << full << bom << " " << (check.Listed.empty() ? "" : check.Listed[0].Found);
                    EXPECT_EQ(check.FullPrecision, full);
                    EXPECT_EQ(check.Separator, separator);
                    // Both counts leave out the header, which is the first of the lines.
                    EXPECT_EQ(check.Lines, lines.size() - 1);
                    EXPECT_EQ(check.Rows, lines.size() - 1);
                }
}

// Each planted difference is found, alone, where it was planted, in tables
// of 10, 402 and a million rows.
TEST(CheckTable, FindsEveryPlantedDifference)
{
    for (const TInputs& in : {kTen, k402, kMillion}) {
        const std::vector<std::string> clean = StudentLines(in, ';', false);
        // A line of the file (from 0, the header's), past the middle, among
        // lines that all differ from their neighbours: of equal lines none
        // is the one missing.
        std::size_t at = clean.size() / 2;
        // Looks at the neighbouring pairs from two lines before to twenty after, stopping at the
        // end of the file. The smallest table has 11 lines, so the start is at least 5 and line -
        // 2 cannot wrap below zero.
        const auto distinct = [&](std::size_t line) {
            for (std::size_t k = line - 2; k < line + 20 && k + 1 < clean.size(); ++k)
                if (clean[k] == clean[k + 1])
                    return false;
            return true;
        };
        // In the million-row table the middle is near x = 0, where a step of 0.000002 leaves all
        // four texts as they were, so the search has to walk on to where they change from row to
        // row.
        while (!distinct(at))
            ++at;
        const std::string line = clean[at];
        const std::size_t ySeparator = line.find(';'), sSeparator = line.find(';', ySeparator + 1);
        const std::string y = line.substr(ySeparator + 1, sSeparator - ySeparator - 1);
        std::string digit = y;
        // Changes only the last digit, 9 becoming 0 without a carry: in the ten-row table 0,120252
        // becomes 0,120253.
        digit.back() = digit.back() == '9' ? '0' : static_cast<char>(digit.back() + 1);
        // Without a semicolon the whole line is a single field, which is reported as a wrong
        // number of fields and not as wrong cells.
        std::string commas = line;
        for (char& c : commas)
            c = c == ';' ? ',' : c;
        const struct {
            const char* planted;
            std::vector<std::string> lines;
            TTableDifference expected;
        } cases[] = {
            {"one cell", {}, {TKind::Cell, at + 1, at, 1, y, "abc"}},
            {"one digit", {}, {TKind::Cell, at + 1, at, 1, y, digit}},
            {"a missing row", {}, {TKind::Missing, at + 1, at, -1, line, ""}},
            {"an extra row", {}, {TKind::Extra, at + 1, 0, -1, "", "0,5;1;2;3"}},
            {"a wrong separator", {}, {TKind::Fields, at + 1, at, -1, line, commas}},
        };
        // Taken by value, as each case edits its own fresh copy of the unaltered lines.
        for (auto c : cases) {
            c.lines = clean;
            const std::string planted = c.planted;
            if (planted == "one cell" || planted == "one digit")
                c.lines[at] = line.substr(0, ySeparator + 1) + c.expected.Found + line.substr(sSeparator);
            else if (planted == "a missing row")
                c.lines.erase(c.lines.begin() + static_cast<long>(at));
            else if (planted == "an extra row")
                c.lines.insert(c.lines.begin() + static_cast<long>(at), c.expected.Found);
            else
                c.lines[at] = commas;
            // Exactly one: after a missing or extra line the check must fall back into step with
            // the table, or every later line would count as different too.
            const TTableCheck check = Check(Joined(c.lines), in);
            ASSERT_EQ(check.Differences, 1u) << c.planted << " in " << clean.size() - 1 << " rows";
            const TTableDifference& found = check.Listed.at(0);
            EXPECT_EQ(found.Kind, c.expected.Kind) << c.planted;
            EXPECT_EQ(found.Line, c.expected.Line) << c.planted;
            EXPECT_EQ(found.Row, c.expected.Row) << c.planted;
            EXPECT_EQ(found.Col, c.expected.Col) << c.planted;
            EXPECT_EQ(found.Expected, c.expected.Expected) << c.planted;
            EXPECT_EQ(found.Found, c.expected.Found) << c.planted;
        }
    }
}

// A file cut short, or longer, tells each row it lacks or has over.
TEST(CheckTable, TellsRowsMissingAtTheEndAndLinesOver)
{
    std::vector<std::string> lines = StudentLines(kTen, ';', false);
    // Kept before both pops, so the file lacks rows 9 and 10 and this text is the one expected for
    // row 10.
    const std::string last = lines.back();
    lines.pop_back();
    lines.pop_back();
    TTableCheck check = Check(Joined(lines), kTen);
    ASSERT_EQ(check.Differences, 2u);
    EXPECT_EQ(check.Listed[0].Kind, TKind::Missing);
    EXPECT_EQ(check.Listed[0].Row, 9u);
    EXPECT_EQ(check.Listed[1].Row, 10u);
    EXPECT_EQ(check.Listed[1].Expected, last);

    lines = StudentLines(kTen, ';', false);
    lines.push_back("");
    lines.push_back("1,1;0;0;0");
    check = Check(Joined(lines), kTen);
    ASSERT_EQ(check.Differences, 2u);
    EXPECT_EQ(check.Listed[0].Kind, TKind::Extra);
    EXPECT_EQ(check.Listed[0].Line, 12u);
    EXPECT_EQ(check.Listed[1].Found, "1,1;0;0;0");
}

// A file that is not a table of the program is refused, naming the line.
TEST(CheckTable, RefusesWhatIsNoTableNamingTheLine)
{
    std::vector<std::string> quoted = StudentLines(kTen, ';', false);
    quoted[3] = "\"0,3;" + quoted[3];
    // The length 10 is given for the binary case because its text holds zero bytes, at which a
    // plain C string would end. A file of nothing but the byte-order mark counts as empty.
    const struct {
        std::string file, message;
    } cases[] = {
        {"", "Строка 1 файла: файл пуст."},
        {"\xEF\xBB\xBF", "Строка 1 файла: файл пуст."},
        {std::string("\x89PNG\r\n\x1a\n\0\0", 10),
         "Строка 1 файла — не текст: это не таблица, сохранённая программой."},
        {"a;b;c\r\n1;2;3\r\n", "Строка 1 файла: ожидался заголовок «x;Y(x);S(x);| Y(x)-S(x) |», а в файле «a;b;c»."},
        {Joined(quoted), "Строка 4 файла: кавычка не закрыта."},
    };
    for (const auto& c : cases) {
        try {
            Check(c.file, kTen);
            // Unlike FAIL, this lets the remaining cases run.
            ADD_FAILURE() << "accepted: " << c.file;
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

// The list stops at kListed; the count goes on.
TEST(CheckTable, CountsEveryDifferenceAndListsTheFirst)
{
    std::vector<std::string> lines = StudentLines(kMillion, ';', false);
    for (std::size_t i = 1; i < lines.size(); i += 2)
        lines[i] += ";1";
    const TTableCheck check = Check(Joined(lines), kMillion);
    EXPECT_EQ(check.Differences, lines.size() / 2);
    EXPECT_EQ(check.Listed.size(), TTableCheck::kListed);
    EXPECT_EQ(check.Listed.back().Line, 2 * TTableCheck::kListed);
}

}  // namespace
