// SPDX-License-Identifier: GPL-3.0-or-later
// From process start to the main window mapped, and the peak memory once
// idle, of the program against a minimal Qt Widgets window: both started in
// turn on the same X server (run it under Xvfb), medians of several runs,
// each run's ratio of the two with the range of the ratios.
//
//   startup_bench PROGRAM YARDSTICK [RUNS]

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/support/Measure.h"

namespace {

using Clock = std::chrono::steady_clock;

// Starts each program in turn, waits until X reports a mapped window, lets the program idle, then
// reads its peak memory from /proc and ends it. main subscribes to the root window's events once,
// and the Measure calls share that connection, so they must run one after another. Each call gives
// one Sample, whose fields are reduced to medians separately. A field that could not be measured
// holds -1.
struct Sample {
    double seconds;
    long peakKiB;
};

long PeakKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    // For "VmHWM:   5120 kB" strtol starts after the six-character label, skips the blanks and
    // stops at the unit, giving 5120.
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

Sample Measure(xcb_connection_t* x, const char* program)
{
    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("LC_ALL", "ru_RU.UTF-8", 1);
        execl(program, program, static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit skips the exit handlers and stdio buffers copied from
        // the parent.
        _exit(127);
    }
    // The first top-level window mapped on the root is the program's.
    double seconds = -1;
    // Other events, such as the unmapping of the previous child's window, are freed and passed
    // over; a broken connection returns null and leaves seconds at -1.
    while (xcb_generic_event_t* event = xcb_wait_for_event(x)) {
        // The top bit marks events sent by another client, so it is masked off before the type is
        // compared.
        const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
        free(event);
        if (mapped) {
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            break;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(700));  // idle
    // Must precede the kill: an ended process has no VmHWM line.
    const long peak = PeakKiB(child);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return {seconds, peak};
}

// Each of the program's samples against the yardstick's of the same run.
template <class F>
std::vector<double> Ratios(const std::vector<Sample>& program, const std::vector<Sample>& yardstick, F field)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < program.size(); ++i)
        ratios.push_back(field(program[i]) / field(yardstick[i]));
    return ratios;
}

template <class F>
double MedianOf(const std::vector<Sample>& samples, F field)
{
    std::vector<double> values;
    for (const Sample& s : samples)
        values.push_back(field(s));
    return SpreadOf(values).median;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM YARDSTICK [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 9;
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    std::vector<Sample> program, yardstick;
    for (int run = 0; run < runs; ++run) {
        program.push_back(Measure(x, argv[1]));
        yardstick.push_back(Measure(x, argv[2]));
    }
    const auto time = [](const Sample& s) { return s.seconds; };
    const auto peak = [](const Sample& s) { return static_cast<double>(s.peakKiB); };
    const Spread timeRatio = SpreadOf(Ratios(program, yardstick, time));
    const Spread peakRatio = SpreadOf(Ratios(program, yardstick, peak));
    std::printf("                     program   minimal window   ratio (range)\n");
    std::printf("to window shown   %8.1f ms   %8.1f ms      %.2f (%.2f to %.2f)\n", 1000 * MedianOf(program, time),
                1000 * MedianOf(yardstick, time), timeRatio.median, timeRatio.low, timeRatio.high);
    std::printf("idle peak memory  %8.0f KiB  %8.0f KiB     %.2f (%.2f to %.2f)\n", MedianOf(program, peak),
                MedianOf(yardstick, peak), peakRatio.median, peakRatio.low, peakRatio.high);
    xcb_disconnect(x);
    return 0;
}
