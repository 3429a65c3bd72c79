#pragma once

#include <QPushButton>
#include <functional>
#include <string>

#include "toolkit/TControl.h"

// A push button whose click runs the handler its layout names in the
// dynamic property OnClick.
class TButton : public QPushButton, public TControl {
public:
    explicit TButton(QWidget* parent = nullptr);

    std::string Caption() const;

    // Presses the button as a click of the mouse would.
    void Click();

    void Loaded(TForm& form) override;

private:
    std::function<void()> onClick_;
};
