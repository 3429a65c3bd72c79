// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <string>

#include "calc/Exception.h"
#include "calc/FormatSettings.h"
#include "calc/numtext.h"

// A one-line edit box; its text is what the user typed, in UTF-8. It holds
// kMostChars characters; a longer text (a paste) is kept one character
// longer, so that reading it is refused instead of reading it cut short.
// While it is not being edited it shows the start of its text, and a text
// wider than the box whole in its tooltip.
class TEdit : public QLineEdit {
public:
    static constexpr int kMostChars = 32767;

    explicit TEdit(QWidget* parent = nullptr);

    // Raises Exception, naming the box, for a text longer than it holds.
    std::string Text() const;
    void SetText(const std::string& text);

    // What `read` makes of the text. A box that holds only spaces is said to
    // be empty; a refusal gets a line naming the box and, where the text has
    // the other decimal separator, the one these settings read.
    template <class Reader>
    auto Read(Reader read, const TFormatSettings& fs) const
    {
        const std::string text = Text();
        const std::string name = accessibleName().toStdString();
        if (IsBlank(text))
            throw Exception(EmptyFieldMessage(name));
        try {
            return read(text);
        } catch (const Exception& refused) {
            throw refused.WithLine(FieldHint(name, text, fs));
        }
    }

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowStart();
    bool Fits() const;
};
