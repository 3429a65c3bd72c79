// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/TEdit.h"

#include <QStyle>
#include <QStyleOptionFrame>

#include "calc/Exception.h"
#include "calc/numtext.h"
#include "toolkit/TApplication.h"

namespace {
constexpr int kInnerMargin = 2;  // QLineEdit's own, on each side of the text
}  // namespace

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    // A paste of 40 000 characters is cut to 32 768, one above kMostChars, which is how Text()
    // knows it was too long.
    setMaxLength(kMostChars + 1);
    connect(this, &QLineEdit::textChanged, this, [this] { Application->Dispatch([this] { ShowStart(); }); });
}

std::string TEdit::Text() const
{
    // Counted in QString's UTF-16 units, not in the UTF-8 bytes returned.
    if (text().size() > kMostChars)
        throw Exception(TMessage{USER_COUNT_TEXT("TEdit", "Текст в поле «%1» длиннее %n знаков: он не прочитан."),
                                 {accessibleName().toStdString()}, kMostChars});
    return text().toStdString();
}

// Returns whatever the reader does: float for ReadSingle, int for ReadInt. Each failure leaves
// through refuse, which throws.
template <class Reader>
auto TEdit::Read(Reader read, const TFormatSettings& fs)
{
    // Once the refusal is read, the text it names is ready to be typed over.
    const auto refuse = [this](const Exception& refusal) {
        setFocus(Qt::OtherFocusReason);
        selectAll();
        throw refusal;
    };
    const std::string name = accessibleName().toStdString();
    std::string text;
    try {
        text = Text();
    } catch (const Exception& tooLong) {
        refuse(tooLong);
    }
    // Checked outside the try below, so the message for an empty box gets no hint line.
    if (IsBlank(text))
        refuse(Exception(EmptyFieldMessage(name)));
    try {
        return read(text);
    } catch (const Exception& refused) {
        refuse(refused.WithLine(FieldHint(name, text, fs)));
        // Not reached, since refuse has thrown; it shows the compiler that this path yields no
        // value.
        throw;
    }
}

float TEdit::ReadSingle(const TFormatSettings& fs)
{
    return Read([&fs](const std::string& text) { return static_cast<float>(StrToFloat(text, fs)); }, fs);
}

int TEdit::ReadInt(const TFormatSettings& fs)
{
    // StrToInt takes no settings: fs serves only the hint.
    return Read([](const std::string& text) { return StrToInt(text); }, fs);
}

void TEdit::SetText(const std::string& text)
{
    setText(QString::fromStdString(text));
}

void TEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    Application->Dispatch([this] { ShowStart(); });
}

void TEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // A new width can change what Fits() answers while the text stays the same.
    Application->Dispatch([this] { ShowStart(); });
}

// Qt keeps the end of a text in view, where the cursor is left; a number is
// read from its start.
void TEdit::ShowStart()
{
    // Runs on every text change too: without this test the cursor would jump to the start at each
    // keystroke.
    if (!hasFocus())
        setCursorPosition(0);
    setToolTip(Fits() ? QString() : text());
}

bool TEdit::Fits() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this) - textMargins();
    // Contents 100 pixels wide leave 96 for the text: 96 fits, 97 gets the tooltip.
    return fontMetrics().horizontalAdvance(text()) <= contents.width() - 2 * kInnerMargin;
}
