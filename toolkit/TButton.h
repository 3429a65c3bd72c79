// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>
#include <functional>
#include <string>

#include "toolkit/TControl.h"

// A push button whose click runs the handler its layout names in the
// dynamic property OnClick. Default (Enter anywhere in its window) and
// Cancel (Esc) make it the window's answer to those keys; Enter and Space
// on the focused button press it.
class TButton : public QPushButton, public TControl {
public:
    explicit TButton(QWidget* parent = nullptr);

    std::string Caption() const;

    // Presses the button as a click of the mouse would.
    void Click();

    void Loaded(TForm& form) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> onClick_;
};
