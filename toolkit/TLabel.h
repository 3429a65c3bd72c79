#pragma once

#include <QLabel>
#include <string>

#include "toolkit/TControl.h"

// A caption that sizes itself to its text, from its designed top-left
// corner, so that a result of any length shows in full.
class TLabel : public QLabel, public TControl {
public:
    explicit TLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    void Loaded(TForm& form) override;
};
