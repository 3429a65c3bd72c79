// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/branch.h"

#include <cmath>

#include "calc/numtext.h"

// Sorts |f| against 5|Q| and 7.5|Q|, takes the logarithm for that branch and turns the result into
// message text. The number from SelectBranch steers the rest: 0 means no value, so AnswerText
// ignores rez there, while ComputeRez treats whatever is not 1 as branch 2.
int SelectBranch(float f, float Q)
{
    const double A = std::fabs(static_cast<double>(f));
    const double B = std::fabs(static_cast<double>(Q));
    // Negated so that a NaN on either side also lands in branch 1.
    if (!(A >= 5 * B))
        return 1;
    if (A <= 5 * B)
        return 0;
    if (A > 7.5 * B)
        return 0;
    return 2;
}

float ComputeRez(int branch, float f, float Q)
{
    double d = 0;
    if (branch == 1) {
        const double c = std::exp(2.0);
        const double t = c * 3 * Q;
        const double u = 2 * static_cast<double>(f);
        d = u - t;
    } else {
        const double p = std::pow(static_cast<double>(f), 2.0);
        const double t = 2 * p;
        const double u = 3 * static_cast<double>(Q);
        d = t - u;
    }
    return static_cast<float>(std::log(std::fabs(d)));
}

std::string BranchText(int branch)
{
    return IntToStr(branch);
}

TMessage AnswerText(int branch, float rez, const TFormatSettings& fs)
{
    if (branch == 0)
        return {USER_TEXT("Branch", "Нет значения!")};
    return TMessage::Verbatim(FloatToStrF(rez, 8, 4, fs));
}
