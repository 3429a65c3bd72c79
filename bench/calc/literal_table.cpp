// SPDX-License-Identifier: GPL-3.0-or-later
// The literal loop over the table a = -1, b = 1, h = 0,000002, n = 10
// (994 150 rows: x stepped, Y, S term after term), on one thread: the
// yardstick the click is measured against from outside. Prints the seconds
// of each of its runs, one a line.

#include <cstdio>
#include <cstdlib>

#include "bench/support/Measure.h"
#include "calc/series.h"
#include "tests/support/LiteralSeries.h"

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
    const float a = -1, b = 1, h = 0.000002f;
    for (int run = 0; run < runs; ++run) {
        volatile float sink = 0;
        std::size_t rows = 0;
        const double seconds = Seconds([&] {
            const double limit = static_cast<double>(b) + h;
            for (float x = a; limit > x; x = h + x, ++rows)
                sink = sink + EvaluateY(x) + LiteralS(x, 10);
        });
        if (rows != 994150)
            return 1;
        std::printf("%.4f\n", seconds);
    }
    return 0;
}
