#pragma once

#include <QLineEdit>
#include <string>

// A one-line edit box; its text is what the user typed, in UTF-8. It holds
// kMostChars characters; a longer text (a paste) is kept one character
// longer, so that reading it is refused instead of reading it cut short.
class TEdit : public QLineEdit {
public:
    static constexpr int kMostChars = 32767;

    explicit TEdit(QWidget* parent = nullptr) : QLineEdit(parent) { setMaxLength(kMostChars + 1); }

    // Raises Exception, naming the box, for a text longer than it holds.
    std::string Text() const;
    void SetText(const std::string& text);
};
