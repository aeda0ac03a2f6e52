// SPDX-FileCopyrightText: 2026 The Tamblo II developers
// SPDX-License-Identifier: MIT
// The real program at idle: once started and left alone, none of its threads wakes up periodically.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Voluntary and involuntary context switches of all threads of a process, -1 once it is gone.
long contextSwitches(pid_t pid)
{
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    long total = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::stol(line.substr(line.find(':') + 1));
    }
    return error ? -1 : total;
}

class IdleProgram : public testing::TestWithParam<const char*> {};

TEST_P(IdleProgram, makesAtMostOneContextSwitchPerSecondOverTenSeconds)
{
    const std::string platform = GetParam();
    if (platform == "xcb") {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under tools/with-xvfb";
    }

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
        execl(TAMBLO2_PROGRAM, TAMBLO2_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }

    // Start-up is over once the count has stood still for two seconds; a program that never settles
    // is measured anyway after 30 s and fails below.
    using namespace std::chrono_literals;
    long last = contextSwitches(pid);
    for (int still = 0, waited = 0; still < 20 && waited < 300; ++waited) {
        std::this_thread::sleep_for(100ms);
        const long now = contextSwitches(pid);
        still = now == last ? still + 1 : 0;
        last = now;
    }
    const long before = contextSwitches(pid);
    std::string perSecond;  // when they came, should the test fail
    for (int second = 0; second < 10; ++second) {
        std::this_thread::sleep_for(1s);
        const long now = contextSwitches(pid);
        perSecond += " " + std::to_string(now - last);
        last = now;
    }
    const long after = last;
    const bool running = waitpid(pid, nullptr, WNOHANG) == 0;

    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    ASSERT_TRUE(running) << "the program ended on its own";
    ASSERT_GE(before, 0);
    EXPECT_LE(after - before, 10) << (after - before) << " context switches in 10 s on " << platform
                                  << ", second by second:" << perSecond;
}

INSTANTIATE_TEST_SUITE_P(Platforms, IdleProgram, testing::Values("xcb", "offscreen"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
