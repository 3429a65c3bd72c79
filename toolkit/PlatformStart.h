// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Qt ends the process with abort() and a core dump when its platform cannot
// start: no display, one that refuses the connection, no such platform
// plugin, too little memory. While one of these lives, that fatal message
// becomes one line, in Russian and English: where no display could be
// reached, what is missing and how to run the program under Xvfb; otherwise
// what Qt said. The process exits with code 1. Qt's other messages meanwhile are held back and passed
// on once the platform has started (the platform's complaints before its
// fatal one would only repeat it).
class PlatformStart {
public:
    explicit PlatformStart(const char* programPath);
    ~PlatformStart() { Started(); }
    PlatformStart(const PlatformStart&) = delete;
    PlatformStart& operator=(const PlatformStart&) = delete;

    // The platform is up: Qt's messages go where they went before.
    void Started();

private:
    bool started_ = false;
};
