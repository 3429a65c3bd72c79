// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TSpinBox.h"

#include <QLineEdit>

#include "calc/Exception.h"
#include "calc/numtext.h"
#include "toolkit/TApplication.h"

TSpinBox::TSpinBox(QWidget* parent) : QSpinBox(parent)
{
    connect(this, &QAbstractSpinBox::editingFinished, this, [this] {
        if (refused_.isNull())
            return;
        const std::string text = refused_.toStdString();
        refused_.clear();
        Application->Dispatch([&] { Refuse(text); });
    });
}

// Any text may be typed; what it reads as is decided once editing ends.
QValidator::State TSpinBox::validate(QString& text, int& position) const
{
    const QValidator::State state = QSpinBox::validate(text, position);
    return state == QValidator::Invalid ? QValidator::Intermediate : state;
}

// Called as editing ends on a text the box cannot take, before the box
// takes its last value back.
void TSpinBox::fixup(QString& text) const
{
    refused_ = text;
}

void TSpinBox::Refuse(const std::string& text)
{
    lineEdit()->selectAll();
    setFocus(Qt::OtherFocusReason);
    const std::string name = accessibleName().toStdString();
    if (IsBlank(text))
        throw Exception(EmptyFieldMessage(name));
    const TFormatSettings fs = Application->Format();
    int value = 0;
    try {
        value = StrToInt(text);
    } catch (const Exception& refusal) {
        throw refusal.WithLine(FieldHint(name, text, fs));
    }
    throw Exception(TMessage{USER_TEXT("TSpinBox", "В поле «%1» число от %2 до %3, а не %4."),
                             {name, IntToStr(minimum()), IntToStr(maximum()), IntToStr(value)}});
}
