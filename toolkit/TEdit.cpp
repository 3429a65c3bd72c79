#include "toolkit/TEdit.h"

#include "calc/Exception.h"
#include "calc/numtext.h"

std::string TEdit::Text() const
{
    if (text().size() > kMostChars)
        throw Exception("Текст в поле «" + accessibleName().toStdString() + "» длиннее " +
                        CountText(kMostChars, {"знака", "знаков", "знаков"}) + ": он не прочитан.");
    return text().toStdString();
}

void TEdit::SetText(const std::string& text)
{
    setText(QString::fromStdString(text));
}
