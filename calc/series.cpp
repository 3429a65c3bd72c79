#include "calc/series.h"

#include <cmath>

#include "calc/Exception.h"
#include "calc/numtext.h"
#include "calc/series_shortcuts.h"

float EvaluateY(float x)
{
    const double t = std::atan(static_cast<double>(x)) * x;
    const double q = std::pow(static_cast<double>(x), 2.0) + 1;
    const double L = std::log(std::sqrt(q));
    return static_cast<float>(t - L);
}

float EvaluateS(float x, int n)
{
    TermBudget budget(kMaxSeriesTerms, n);
    return SeriesSum(x, n, budget);
}

int CountRows(float a, float b, float h, const TFormatSettings& fs)
{
    const double limit = static_cast<double>(b) + h;
    if (!(a < limit))
        return 0;
    if (!(h > 0))
        throw Exception("Шаг h должен быть больше нуля: иначе x никогда не дойдёт до b.");
    int rows = 0;
    for (float x = a; limit > x;) {
        if (++rows > kMaxRows)
            throw Exception("Слишком много строк: больше " + IntToStr(kMaxRows) +
                            ". Увеличьте шаг h или сузьте отрезок [a; b].");
        const auto next = static_cast<float>(h + x);
        if (next == x)
            throw Exception("Шаг h слишком мал: при x = " + FloatToStrF(x, 8, 6, fs) +
                            " сумма x + h в одинарной точности равна x, и x не дойдёт до b.");
        x = next;
    }
    return rows;
}

void TabulateRows(float a, float b, float h, int n, const TRowConsumer& consume, const TFormatSettings& fs)
{
    TabulateRows(a, b, h, n, consume, fs, kMaxSeriesTerms);
}

void TabulateRows(float a, float b, float h, int n, const TRowConsumer& consume, const TFormatSettings& fs,
                  long long termBudget)
{
    CountRows(a, b, h, fs);
    TermBudget budget(termBudget, n);
    const double limit = static_cast<double>(b) + h;
    int row = 1;
    for (float x = a; limit > x; x = static_cast<float>(h + x)) {
        const float Y = EvaluateY(x);
        const float S = SeriesSum(x, n, budget);
        consume(TTabRow{row, x, Y, S, Gap(Y, S)});
        ++row;
    }
}

std::array<std::string, 4> TabRowTexts(const TTabRow& row, const TFormatSettings& fs)
{
    return {FloatToStrF(row.X, 5, 1, fs), FloatToStrF(row.Y, 8, 6, fs), FloatToStrF(row.S, 8, 6, fs),
            FloatToStrF(row.Diff, 8, 6, fs)};
}
