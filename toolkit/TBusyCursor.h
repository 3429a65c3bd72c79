// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

// The busy cursor for work that runs long. Its owner calls Waiting() now
// and then while it waits (it reads the clock); once about 0.1 s have
// passed, the first call shows the busy cursor over every window of the
// program, at once, even from inside a handler. It goes when this does.
class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;

    void Waiting();
    // The work goes on, but shows its progress: the usual cursor again, for good.
    void Done();

private:
    static constexpr std::chrono::milliseconds kAfter{100};

    std::chrono::steady_clock::time_point start_;
    bool shown_ = false;
    bool done_ = false;
};
