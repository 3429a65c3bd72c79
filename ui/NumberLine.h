// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <optional>

#include "calc/FormatSettings.h"
#include "calc/sum_explained.h"

// One step of the single sum drawn on a number line: S(k − 1) and its
// neighbouring singles, the midpoints between them that decide the
// rounding, the term as an arrow from S(k − 1), and where S(k) lands. Its
// accessible name says the same in words, so that a screen reader reads
// the step as it changes.
class TNumberLine : public QWidget {
public:
    explicit TNumberLine(QWidget* parent = nullptr);

    void ShowStep(const TSumStep& step, const TFormatSettings& fs);
    void Clear();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<TSumStep> step_;
};

// What the line shows, in words: "k = 4 097: S(k − 1) = 0,4388249; …".
std::string NumberLineText(const TSumStep& step, const TFormatSettings& fs);
