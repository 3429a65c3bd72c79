// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TLabel.h"

std::string TLabel::Caption() const
{
    return text().toStdString();
}

void TLabel::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    adjustSize();
    NameForScreenReaders();
}

void TLabel::Loaded(TForm&)
{
    prompt_ = accessibleName();
    adjustSize();
    NameForScreenReaders();
}

// Setting the name raises the accessibility event of a changed name.
void TLabel::NameForScreenReaders()
{
    if (!prompt_.isEmpty())
        setAccessibleName(prompt_ + u' ' + text());
}
