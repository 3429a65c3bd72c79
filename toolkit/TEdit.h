// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>
#include <string>

#include "calc/FormatSettings.h"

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

    // The text read as a single real (StrToFloat, rounded to single) or a
    // whole number (StrToInt). A box that holds only spaces is said to be
    // empty; a refusal gets a line naming the box and, where the text has
    // the other decimal separator, the one these settings read. A refused
    // box takes the focus, its text selected, to be typed over.
    float ReadSingle(const TFormatSettings& fs);
    int ReadInt(const TFormatSettings& fs);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    template <class Reader>
    auto Read(Reader read, const TFormatSettings& fs);
    void ShowStart();
    bool Fits() const;
};
