// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/StopDerivationText.h"

#include <cmath>
#include <vector>

#include "calc/numtext.h"
#include "toolkit/Translations.h"

namespace {

// "2⁻²⁶ ≈ 1,49E-08": a power of two and its size in decimal, where a
// double holds it.
std::string PowerText(int exponent, const TFormatSettings& fs)
{
    // 2^-1074 is the smallest positive double. One power lower, ldexp rounds to 0 and the text
    // would claim "≈ 0", so such powers are written without a decimal size.
    constexpr int kSmallestDouble = -1074;
    if (exponent < kSmallestDouble)
        return PowerOfTwoText(exponent);
    return PowerOfTwoText(exponent) + " ≈ " + SignificantText(std::ldexp(1.0, exponent), 3, fs);
}

// A ratio to 1 in as many digits as tell which side of 1 it is on.
std::string RatioText(double ratio, const TFormatSettings& fs)
{
    // Six digits are enough for most ratios, but 0.99999999 would read as 1 in six or seven; the
    // loop stops at eight, the first count whose text differs from that of 1. A ratio of exactly 1
    // never differs, so it is let through with six, and 17 digits tell any two doubles apart.
    int digits = 6;
    while (digits < 17 && ratio != 1 && SignificantText(ratio, digits, fs) == SignificantText(1, digits, fs))
        ++digits;
    return SignificantText(ratio, digits, fs);
}

// S travels as a double in either precision. A single sum is narrowed back first, or its shortest
// text would carry the digits of the widening: 0.1 in single would read 0.10000000149011612.
std::string SumText(const TStopFacts& facts, const TFormatSettings& fs)
{
    return facts.Precision == TPrecision::Single ? ShortestFloatText(static_cast<float>(facts.S), fs)
                                                 : ShortestDoubleText(facts.S, fs);
}

// Where S lies and how far its nearer neighbour is.
std::string WhereSLies(const TStopDerivation& why, const TStopFacts& facts, const TFormatSettings& fs)
{
    const bool single = facts.Precision == TPrecision::Single;
    const std::string gap = PowerText(why.GapPower, fs);
    // Zero belongs to no binade, so it has to be answered before Binade is used.
    if (facts.S == 0)
        return Said({single ? USER_TEXT("TForm4", "S = 0: ближайшие числа одинарной точности отстоят от него на %1.")
                            : USER_TEXT("TForm4", "S = 0: ближайшие числа двойной точности отстоят от него на %1."),
                     {gap}});
    const int e = why.Binade;
    // The comparison is exact, as ldexp forms a power of two without rounding. Such an S needs its
    // own sentence because the spacing changes at it: in single, 1 has its neighbour below at
    // 2^-24 and the one above at 2^-23.
    if (std::fabs(facts.S) == std::ldexp(1.0, e))
        return Said({single ? USER_TEXT("TForm4",
                                        "S = %1 = %2, степень двойки: ближний сосед у S в одинарной "
                                        "точности — ниже, на зазор %3.")
                            : USER_TEXT("TForm4",
                                        "S = %1 = %2, степень двойки: ближний сосед у S в двойной "
                                        "точности — ниже, на зазор %3."),
                     {SumText(facts, fs), PowerOfTwoText(e), gap}});
    // The binade's ends in decimal, where they are short: 2^-10 = 0,0009765625.
    const std::string range = std::abs(e) <= 10 ? " (" + ShortestDoubleText(std::ldexp(1.0, e), fs) + " ≤ |S| < " +
                                                      ShortestDoubleText(std::ldexp(1.0, e + 1), fs) + ")"
                                                : "";
    // The range brings its own leading space, so %3%4 stand together and an empty range leaves no
    // gap before the colon. With e = -1 it reads "(0,5 ≤ |S| < 1)".
    return Said({single ? USER_TEXT("TForm4",
                                    "S = %1 лежит между %2 и %3%4: соседние числа одинарной "
                                    "точности там отстоят на зазор %5.")
                        : USER_TEXT("TForm4",
                                    "S = %1 лежит между %2 и %3%4: соседние числа двойной "
                                    "точности там отстоят на зазор %5."),
                 {SumText(facts, fs), PowerOfTwoText(e), PowerOfTwoText(e + 1), range, gap}});
}

// A term's size, and its ratio to half the gap in enough digits to tell
// it from 1.
std::string TermText(long long k, double size, int halfGap, const TFormatSettings& fs)
{
    // ldexp by -halfGap divides by 2^halfGap: a term of 3·2^-26 against a half gap of 2^-25 gives
    // 1.5.
    return Said({USER_TEXT("TForm4", "|a(%1)| ≈ %2, это %3 половины зазора"),
                 {GroupedIntText(k, fs), SignificantText(size, 5, fs), RatioText(std::ldexp(size, -halfGap), fs)}});
}

// At |x| = 1: a_k = 1/(2k(2k − 1)), a little above 1/(4k²), below 2^h once
// k² > 2^(−h−2).
std::string AtOne(const TStopDerivation& why, const TFormatSettings& fs)
{
    // From 1/(4k²) < 2^h follows k² > 2^(-h-2). With GapPower = -25, halfGap is -26 and square is
    // 24, so k > 4096; the term itself is a little larger than 1/(4k²), and the first k below is
    // 4097.
    const int halfGap = why.GapPower - 1, square = -halfGap - 2;
    std::string root = "√(" + PowerOfTwoText(square) + ") ";
    // An even exponent halves to a whole power of two, so the root is exact and gets "=": √(2^24)
    // = 2^12 = 4096.
    if (square % 2 == 0) {
        root +=
            "= " + PowerOfTwoText(square / 2) + " = " + GroupedIntText(std::llround(std::ldexp(1.0, square / 2)), fs);
    } else {
        // An odd exponent has an irrational root, shown to one decimal that is cut, not rounded,
        // so the digit stays within 0 to 9 and can't carry into the whole part: √(2^23) =
        // 2896.309… gives 2896 and 3.
        const double value = std::sqrt(std::ldexp(1.0, square));
        const auto whole = static_cast<long long>(value);
        root += "≈ " + GroupedIntText(whole, fs) + fs.DecimalSeparator +
                std::to_string(static_cast<int>((value - static_cast<double>(whole)) * 10));
    }
    return Said({USER_TEXT("TForm4",
                           "При |x| = 1 слагаемое 1/(2k(2k − 1)) чуть больше 1/(4k²), а 1/(4k²) < %1 при "
                           "4k² > %2, то есть k² > %3 и k > %4."),
                 {PowerOfTwoText(halfGap), PowerOfTwoText(-halfGap), PowerOfTwoText(square), root}});
}

}  // namespace

// Gathers sentences in the order of the argument: where S lies, the half-gap rule, the first term
// below it, the inequality at |x| = 1, then what follows for the loop. `why` and `facts` must
// describe the same sum in the same precision, since the sentences mix their values.
std::string StopDerivationText(float x, const TStopDerivation& why, const TStopFacts& facts, const TFormatSettings& fs)
{
    const int halfGap = why.GapPower - 1;
    std::vector<std::string> sentences = {
        WhereSLies(why, facts, fs),
        Said({USER_TEXT("TForm4",
                        "Слагаемое меньше половины зазора, %1, не меняет S: S + слагаемое округляется "
                        "обратно к S."),
              {PowerText(halfGap, fs)}})};
    // 0 here means that no term falls below half the gap; otherwise it is the first k whose term
    // does.
    const long long K = why.FirstBelowK;
    // With every term 0 there is nothing to compare, so this one sentence replaces those already
    // gathered.
    if (x == 0)
        return Said({USER_TEXT("TForm4", "При x = 0 все слагаемые равны 0, и S = 0.")});
    if (K == 0) {
        sentences.push_back(Said({USER_TEXT("TForm4",
                                            "Слагаемые |a(k)| = |x|^(2k)/(2k(2k − 1)) убывают только до "
                                            "k = %1 и не опускаются ниже половины зазора: дальше они "
                                            "растут, и S меняется."),
                                  {GroupedIntText(facts.SmallestTermK, fs)}}));
    } else if (K == 1) {
        // k = 1 has no term before it to quote: the formula would divide by zero at k = 0.
        sentences.push_back(Said({USER_TEXT("TForm4",
                                            "Слагаемые |a(k)| = |x|^(2k)/(2k(2k − 1)) меньше половины "
                                            "зазора уже при k = 1: %1."),
                                  {TermText(1, why.Term, halfGap, fs)}}));
    } else {
        // Both neighbours are quoted so that the reader sees the ratio cross 1. At |x| = 1 with a
        // half gap of 2^-26, k = 4097 gives 0.999634 and k = 4096 gives 1.00012.
        sentences.push_back(Said({USER_TEXT("TForm4",
                                            "Слагаемые |a(k)| = |x|^(2k)/(2k(2k − 1)) убывают и впервые "
                                            "меньше половины зазора при k = %1: %2; а %3."),
                                  {GroupedIntText(K, fs), TermText(K, why.Term, halfGap, fs),
                                   TermText(K - 1, why.TermBefore, halfGap, fs)}}));
    }
    // The inequality explains how the terms get below half the gap, so it is left out when none
    // does.
    if (std::fabs(x) == 1 && K > 0)
        sentences.push_back(AtOne(why, fs));
    // The order of these cases matters. A K beyond n is never reached by the loop, so it must be
    // ruled out before anything is concluded from it: K = 4097 with n = 1000 ends here. Next comes
    // |x| > 1, where the conclusion holds only while the terms shrink, and then whether the loop
    // changed S at all. K = 0 adds nothing, as its sentence above already says that S goes on
    // changing.
    if (K > facts.N)
        sentences.push_back(Said({USER_TEXT("TForm4",
                                            "Слагаемых всего n = %1: все они не меньше половины зазора, "
                                            "и S может меняться до конца."),
                                  {GroupedIntText(facts.N, fs)}}));
    else if (K > 0 && facts.SmallestTermK > 0)
        sentences.push_back(Said(
            {USER_TEXT("TForm4",
                       "Значит, с k = %1 и пока слагаемые убывают (до k = %2) ни "
                       "одно из них не меняет S; в цикле S последний раз меняется "
                       "при k = %3."),
             {GroupedIntText(K, fs), GroupedIntText(facts.SmallestTermK, fs), GroupedIntText(facts.LastChange, fs)}}));
    else if (K > 0 && facts.LastChange > 0)
        sentences.push_back(Said({USER_TEXT("TForm4",
                                            "Значит, с k = %1 ни одно слагаемое не меняет S; в цикле S "
                                            "последний раз меняется при k = %2."),
                                  {GroupedIntText(K, fs), GroupedIntText(facts.LastChange, fs)}}));
    else if (K > 0)
        sentences.push_back(Said({USER_TEXT("TForm4", "Значит, ни одно слагаемое не меняет S, и в цикле тоже.")}));
    std::string text;
    for (const std::string& sentence : sentences)
        text += (text.empty() ? "" : " ") + sentence;
    return text;
}
