// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TLabel.h"

std::string TLabel::Caption() const
{
    return text().toStdString();
}

void TLabel::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    FitText();
    NameForScreenReaders();
}

void TLabel::Loaded(TForm&)
{
    prompt_ = accessibleName();
    FitText();
    NameForScreenReaders();
}

// As large as its text; a label that wraps keeps its designed width and
// takes the height of its lines.
void TLabel::FitText()
{
    if (wordWrap())
        resize(width(), heightForWidth(width()));
    else
        adjustSize();
}

// Setting the name raises the accessibility event of a changed name.
void TLabel::NameForScreenReaders()
{
    if (!prompt_.isEmpty())
        setAccessibleName(prompt_ + u' ' + QString(text()).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}
