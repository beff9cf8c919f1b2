#include "tests/framework/win32/win32_test_support.h"

#include "framework/message_loop.h"
#include "framework/wnd.h"

#include <chrono>

namespace testwin {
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

bool RunUntil(const std::function<bool()>& done)
{
    Ticker ticker;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    bool held = false;
    framework::RunModalLoop([&] {
        held = done();
        return held || std::chrono::steady_clock::now() > deadline;
    });
    return held;
}

}  // namespace testwin
