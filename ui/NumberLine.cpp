// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/NumberLine.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>

#include "calc/numtext.h"
#include "toolkit/Translations.h"

// Puts one step of a single-precision sum into words and into a drawing, both from the same
// TSumStep. ShowStep keeps a copy of the step, makes the sentence the widget's accessible name and
// asks for a repaint; Clear drops the step and restores the general name. paintEvent works from
// the kept step alone and recomputes the neighbours of S(k − 1) itself, so nothing else has to be
// kept in agreement with it.
std::string NumberLineText(const TSumStep& step, const TFormatSettings& fs)
{
    const float S = step.Before;
    const float below = std::nextafter(S, -std::numeric_limits<float>::infinity());
    const float above = std::nextafter(S, std::numeric_limits<float>::infinity());
    // The comparison is strict: a term of exactly half the gap takes the other sentence, because a
    // tie may go either way. There step.Changed() picks the ending.
    const bool lost = std::fabs(step.Term) < step.HalfGap;
    return Translated({lost ? USER_TEXT("TForm4",
                                        "k = %1: S(k − 1) = %2, соседи %3 и %4; слагаемое %5 меньше "
                                        "половины зазора %6, и S(k) = %7: S не меняется.")
                            : USER_TEXT("TForm4",
                                        "k = %1: S(k − 1) = %2, соседи %3 и %4; слагаемое %5 не меньше "
                                        "половины зазора %6, и S(k) = %7: %8."),
                       {GroupedIntText(step.K, fs), ShortestFloatText(S, fs), ShortestFloatText(below, fs),
                        ShortestFloatText(above, fs), ShortestDoubleText(step.Term, fs),
                        ShortestDoubleText(step.HalfGap, fs), ShortestFloatText(step.After, fs),
                        Translated(step.Changed() ? USER_TEXT("TForm4", "S меняется")
                                                  : USER_TEXT("TForm4", "S не меняется: округление вернуло его"))
                            .toStdString()}})
        .toStdString();
}

TNumberLine::TNumberLine(QWidget* parent) : QWidget(parent)
{
    // The fixed policy holds the height at sizeHint's, which paintEvent's vertical layout counts
    // on; only the width stretches.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(Translated(USER_TEXT("TForm4", "Шаг на числовой прямой")));
}

QSize TNumberLine::sizeHint() const
{
    // Five text lines: the S(k) label at the top, the arrow and its label, the line itself three
    // heights down, and the names beneath it.
    return {400, 5 * fontMetrics().height()};
}

void TNumberLine::ShowStep(const TSumStep& step, const TFormatSettings& fs)
{
    step_ = step;
    setAccessibleName(QString::fromStdString(NumberLineText(step, fs)));
    update();
}

void TNumberLine::Clear()
{
    step_.reset();
    setAccessibleName(Translated(USER_TEXT("TForm4", "Шаг на числовой прямой")));
    update();
}

namespace {

// An arrow along the line from x0 to x1 at height y.
void DrawArrow(QPainter& painter, double x0, double x1, double y)
{
    painter.drawLine(QPointF(x0, y), QPointF(x1, y));
    // The head's base lies 6 pixels behind the tip, so its sign is opposite to the arrow's
    // direction. An arrow of no length points right.
    const double head = x1 >= x0 ? -6 : 6;
    QPainterPath tip;
    tip.moveTo(x1, y);
    tip.lineTo(x1 + head, y - 4);
    tip.lineTo(x1 + head, y + 4);
    tip.closeSubpath();
    painter.fillPath(tip, painter.pen().color());
}

}  // namespace

// The line spans from half a gap below the lower neighbour to half a gap
// above the upper one; the neighbours' distances are exact in double.
void TNumberLine::paintEvent(QPaintEvent*)
{
    // Without a step, or with an infinite or undefined S(k − 1), the widget stays blank: there are
    // no finite distances to scale by.
    if (!step_ || !std::isfinite(step_->Before))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const float S = step_->Before;
    // The gaps on the two sides can differ. At S = 1 the lower neighbour is 2⁻²⁴ away and the
    // upper one 2⁻²³, which puts S a third of the way along the line instead of in the middle.
    const double below = static_cast<double>(std::nextafter(S, -std::numeric_limits<float>::infinity())) - S;
    const double above = static_cast<double>(std::nextafter(S, std::numeric_limits<float>::infinity())) - S;
    const double from = 1.5 * below, to = 1.5 * above;  // as distances from S
    const QFontMetrics metrics = fontMetrics();
    const int line = 3 * metrics.height(), margin = 8;
    const auto at = [&](double offset) {
        // A term of many gaps would run far outside the widget, so it's drawn only as far as the
        // line's end. The neighbours always differ, so the division below is never by zero.
        const double clamped = std::clamp(offset, from, to);
        return margin + (clamped - from) / (to - from) * (width() - 2 * margin);
    };
    const QColor ink = palette().color(QPalette::WindowText);
    painter.setPen(QPen(ink, 1));
    painter.drawLine(QPointF(margin, line), QPointF(width() - margin, line));
    const auto label = [&](double x, int y, const QString& text) {
        painter.drawText(QPointF(x - metrics.horizontalAdvance(text) / 2.0, y), text);
    };
    for (const auto& [offset, name] :
         {std::pair{below, USER_TEXT("TForm4", "сосед ниже")}, std::pair{0.0, USER_TEXT("TForm4", "S(k − 1)")},
          std::pair{above, USER_TEXT("TForm4", "сосед выше")}}) {
        painter.drawLine(QPointF(at(offset), line - 5), QPointF(at(offset), line + 5));
        label(at(offset), line + 5 + metrics.ascent(), Translated(name));
    }
    // The midpoints: a sum that crosses one rounds to the neighbour.
    painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DashLine));
    // With equal gaps g the line runs from −1.5g to 1.5g, and the midpoints at ±0.5g fall at one
    // and two thirds of it.
    for (const double midpoint : {below / 2, above / 2})
        painter.drawLine(QPointF(at(midpoint), line - 12), QPointF(at(midpoint), line + 12));
    // The term from S(k − 1), and S(k) where it lands.
    const QColor highlight = palette().color(QPalette::Highlight);
    painter.setPen(QPen(highlight, 2));
    const int arrow = line - metrics.height() / 2 - 2;
    DrawArrow(painter, at(0), at(step_->Term), arrow);
    // Half the term is clamped on its own: for a term of ten gaps the label stands at the line's
    // end, by the arrow's tip.
    label(at(step_->Term / 2), arrow - 3, Translated(USER_TEXT("TForm4", "слагаемое")));
    // S(k) is placed by its distance from S(k − 1), as everything else here is; 0 means the step
    // left the sum as it was.
    const double landed = static_cast<double>(step_->After) - S;
    painter.setBrush(highlight);
    painter.drawEllipse(QPointF(at(landed), line), 4, 4);
    painter.setPen(QPen(ink, 1));
    label(at(landed), metrics.ascent(), QStringLiteral("S(k)"));
}
