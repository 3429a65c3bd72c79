#pragma once

#include <QLineEdit>
#include <string>

// A one-line edit box; its text is what the user typed, in UTF-8.
class TEdit : public QLineEdit {
public:
    explicit TEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    std::string Text() const;
    void SetText(const std::string& text);
};
