// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "calc/lines_in_order.h"

namespace {

// Line i is the square of i with a newline, so neighbouring lines differ and a lost, repeated or
// swapped one changes the text. It appends to out and leaves what is already there.
void Line(std::size_t i, std::string& out)
{
    out += std::to_string(i * i);
    out += '\n';
}

std::string AllLines(std::size_t lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines; ++i)
        Line(i, text);
    return text;
}

constexpr unsigned kWorkers[] = {1, 2, 5, 16};

// Whole lines, in order, however many threads form them and however the
// lines fall into pieces.
TEST(FormLinesInOrder, HandsOverEveryLineInOrderInWholePieces)
{
    for (const unsigned workers : kWorkers)
        for (const std::size_t lines : {0, 1, 4095, 4096, 4097, 50'000}) {
            std::string text;
            bool whole = true;
            FormLinesInOrder(lines, {workers, nullptr}, Line, [&](std::string& piece) {
                // Once false, whole stays false, so one empty or cut piece anywhere fails the run.
                // Nothing here is locked: the callback counts on pieces being handed over one at a
                // time.
                whole = whole && !piece.empty() && piece.back() == '\n';
                text += piece;
            });
            // Compared inside EXPECT_TRUE so that a failure does not print two texts of up to
            // 50'000 lines.
            EXPECT_TRUE(text == AllLines(lines)) << lines << " lines on " << workers;
            EXPECT_TRUE(whole) << lines << " lines on " << workers;
        }
}

// A failure on either side stops the work and comes out on the calling thread.
TEST(FormLinesInOrder, AFailureStopsEverything)
{
    for (const unsigned workers : kWorkers) {
        const auto failingLine = [](std::size_t i, std::string& out) {
            if (i == 30'000)
                throw std::runtime_error("line");
            Line(i, out);
        };
        EXPECT_THROW(FormLinesInOrder(50'000, {workers, nullptr}, failingLine, [](std::string&) {}), std::runtime_error);
        int pieces = 0;
        EXPECT_THROW(FormLinesInOrder(50'000, {workers, nullptr}, Line,
                                      [&](std::string&) {
                                          // The count goes up before the throw, so the check for 3
                                          // below also shows that no piece is handed over after
                                          // the failing one.
                                          if (++pieces == 3)
                                              throw std::runtime_error("piece");
                                      }),
                     std::runtime_error);
        EXPECT_EQ(pieces, 3);
    }
}

}  // namespace
