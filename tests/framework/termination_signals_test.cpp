#include "framework/native/termination_signals.h"
#include "framework/message_loop.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The timer wakes the loop once the time to wait for the signal is up.
constexpr HWND kTimerOwner = HWND(1);
constexpr auto kLimit = 20s;

struct SignalCase {
    const char* name;
    int signal;
    bool whileWaiting;  // sent from another thread once the loop waits, else before it runs
};

class TerminationSignal : public testing::TestWithParam<SignalCase> {};

// The signal ends a modal loop (the settings dialog) and the WM_QUIT it
// leaves ends the program's loop with exit code 0.
TEST_P(TerminationSignal, EndsTheMessageLoops)
{
    const SignalCase& c = GetParam();
    framework::QuitOnTerminationSignals();
    ASSERT_GE(framework::TerminationSignalDescriptor(), 0);
    framework::AddTimer(kTimerOwner, 1, std::chrono::milliseconds(kLimit).count());
    std::thread sender;
    if (c.whileWaiting) {
        sender = std::thread([&] {
            std::this_thread::sleep_for(100ms);
            kill(getpid(), c.signal);
        });
    } else {
        raise(c.signal);
    }
    const auto deadline = std::chrono::steady_clock::now() + kLimit;
    framework::RunModalLoop([&] { return std::chrono::steady_clock::now() >= deadline; });
    EXPECT_LT(std::chrono::steady_clock::now(), deadline) << "the signal did not end the loop";
    if (sender.joinable()) {
        sender.join();
    }
    framework::RemoveTimer(kTimerOwner, 1);
    EXPECT_EQ(framework::RunMessageLoop(), 0);
    // The wake-up was consumed.
    EXPECT_FALSE(framework::TakeTerminationSignal());
}

const SignalCase kSignals[] = {
    {"TermBeforeTheLoop", SIGTERM, false}, {"TermWhileWaiting", SIGTERM, true}, {"IntBeforeTheLoop", SIGINT, false},
    {"IntWhileWaiting", SIGINT, true},     {"HupBeforeTheLoop", SIGHUP, false}, {"HupWhileWaiting", SIGHUP, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, TerminationSignal, testing::ValuesIn(kSignals),
                         [](const testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

}  // namespace
