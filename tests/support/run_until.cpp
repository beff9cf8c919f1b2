#include "tests/support/run_until.h"

#include "framework/message_loop.h"
#include "framework/wnd.h"

#include <chrono>

namespace {

// A hidden window whose timer wakes the loop so RunUntil can look at the clock.
class Ticker : public CWnd {
public:
    Ticker()
    {
        CreateEx(0, nullptr, "ticker", WS_POPUP, RECT{0, 0, 1, 1}, nullptr, 0);
        SetTimer(1, 20, nullptr);
    }
};

}  // namespace

bool RunUntil(const std::function<bool()>& done, int timeoutMs)
{
    Ticker ticker;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    framework::RunModalLoop([&] { return done() || std::chrono::steady_clock::now() > deadline; });
    // Asked again: a quit ends the loop before done() was looked at.
    return done();
}
