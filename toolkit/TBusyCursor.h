#pragma once

#include <chrono>

// The busy cursor for a handler that runs long. The handler calls Working()
// as it goes (cheap enough for every row), or Waiting() while it waits for
// other threads; once about 0.1 s have passed,
// the first call shows the busy cursor over every window of the program,
// at once, although the loop is not running. It goes when this does.
class TBusyCursor {
public:
    TBusyCursor();
    ~TBusyCursor();
    TBusyCursor(const TBusyCursor&) = delete;
    TBusyCursor& operator=(const TBusyCursor&) = delete;

    void Working();
    void Waiting();  // the same, for calls that come seldom: the clock is read every time

private:
    void ShowOnceDue();

    static constexpr std::chrono::milliseconds kAfter{100};
    static constexpr unsigned kCallsBetweenLooks = 256;  // the clock is read this seldom

    std::chrono::steady_clock::time_point start_;
    unsigned calls_ = 0;
    bool shown_ = false;
};
