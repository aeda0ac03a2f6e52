// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The real program at idle: once started and left alone, none of its threads wakes up until a minute
// after its start, so also no timer that fires once, late (a cache flush at 30 s), and no thread ending.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Voluntary and involuntary context switches of each thread of a process, by thread id.
using Switches = std::map<std::string, long>;

Switches contextSwitches(pid_t pid)
{
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    Switches each;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        long& n = each[task.path().filename().string()];
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                n += std::stol(line.substr(line.find(':') + 1));
    }
    return each;
}

long total(const Switches& each)
{
    long n = 0;
    for (const auto& [thread, switches] : each)
        n += switches;
    return n;
}

class IdleProgram : public testing::TestWithParam<const char*> {};

TEST_P(IdleProgram, noThreadRunsFromThreeSecondsToAMinuteAfterStart)
{
    const std::string platform = GetParam();
    if (platform == "xcb") {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under tools/with-xvfb";
    }

    using namespace std::chrono;
    using namespace std::chrono_literals;
    const auto start = steady_clock::now();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
        execl(TAMBLO2_PROGRAM, TAMBLO2_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }

    // From 3 s on, or, on a machine so busy that start-up takes longer, once no thread has run for a
    // second; a program that never settles is measured anyway after 15 s and fails below.
    std::this_thread::sleep_until(start + 3s);
    Switches last = contextSwitches(pid);
    for (int still = 0; still < 10 && steady_clock::now() < start + 15s;) {
        std::this_thread::sleep_for(100ms);
        const Switches now = contextSwitches(pid);
        still = now == last ? still + 1 : 0;
        last = now;
    }
    const auto from = duration_cast<milliseconds>(steady_clock::now() - start);
    const Switches before = last;
    std::string woken;  // when the threads ran, should the test fail
    for (int second = 1; steady_clock::now() < start + 60s; ++second) {
        std::this_thread::sleep_until(std::min(start + from + seconds(second), start + 60s));
        const Switches now = contextSwitches(pid);
        if (now != last)
            woken += " " + std::to_string(duration_cast<seconds>(steady_clock::now() - start).count()) + " s: "
                     + std::to_string(total(now) - total(last)) + " switches, " + std::to_string(now.size())
                     + " threads;";
        last = now;
    }
    const bool running = waitpid(pid, nullptr, WNOHANG) == 0;

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    ASSERT_TRUE(running) << "the program ended on its own";
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(last, before) << "on " << platform << ", from " << from.count() << " ms to 60 s after start:" << woken;
}

INSTANTIATE_TEST_SUITE_P(Platforms, IdleProgram, testing::Values("xcb", "offscreen"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
