// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class TForm;

// A control that finishes its set-up once its window's layout is loaded:
// it reads its design-time properties and binds its events by name.
class TControl {
public:
    virtual ~TControl() = default;
    virtual void Loaded(TForm& form) = 0;
};
