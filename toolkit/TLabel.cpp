#include "toolkit/TLabel.h"

std::string TLabel::Caption() const
{
    return text().toStdString();
}

void TLabel::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    adjustSize();
}

void TLabel::Loaded(TForm&)
{
    adjustSize();
}
