/*
 * Sends pointer clicks and key presses to windows on the display and checks what arrives. The
 * fixture puts two recording children in one frame, one with CS_DBLCLKS and one without, so the
 * same double click can be compared on both. Input arrives asynchronously, so each test runs until
 * the expected messages have come or the window is gone, and only then checks the details.
 */
#include "framework/frame_wnd.h"
#include "framework/wnd_class.h"
#include "tests/framework/x11_test_support.h"
#include "tests/support/run_until.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Click {
    UINT message;
    CPoint point;
};

// A child that records its button messages; double-clicks only when its
// class asks for them.
class ClickWnd : public CWnd {
public:
    std::vector<Click> clicks;

    BOOL CreateIn(CWnd* parent, const RECT& rect, UINT classStyle)
    {
        const char* cls = AfxRegisterWndClass(classStyle);
        return CreateEx(0, cls, "", WS_CHILD | WS_VISIBLE, rect, parent, 0);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The range takes in press, release and double-click of the left, right and middle
        // buttons; mouse moves lie just below it and the wheel just above.
        if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK) {
            clicks.push_back(Click{message, CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))});
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class RealInput : public testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_DISPLAY();
        ASSERT_TRUE(m_frame.Create(nullptr, "input", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}));
        ASSERT_TRUE(m_left.CreateIn(&m_frame, RECT{0, 0, 100, 100}, 0));
        ASSERT_TRUE(m_right.CreateIn(&m_frame, RECT{150, 50, 350, 250}, CS_DBLCLKS));
        ASSERT_TRUE(testx::WaitViewable(m_right.m_hWnd));
        ASSERT_TRUE(testx::WaitViewable(m_left.m_hWnd));
    }

    // Left-button clicks at a client point of a window.
    void ClickAt(CWnd& wnd, int x, int y, int clicks = 1)
    {
        // The children are created without a border, so their window corner is also their client
        // corner: client (20, 30) is screen left + 20, top + 30.
        RECT screen;
        wnd.GetWindowRect(&screen);
        testx::ClickOnTop(m_frame.m_hWnd, screen.left + x, screen.top + y, clicks);
    }

    // Declared before the children, so it is destroyed after both of them.
    CFrameWnd m_frame;
    ClickWnd m_left;
    ClickWnd m_right;
};

TEST_F(RealInput, ClickReachesTheChildUnderThePointerInClientCoordinates)
{
    ClickAt(m_right, 20, 30);
    ASSERT_TRUE(RunUntil([&] { return m_right.clicks.size() >= 2; }));
    EXPECT_EQ(m_right.clicks[0].message, WM_LBUTTONDOWN);
    EXPECT_EQ(m_right.clicks[0].point.x, 20);
    EXPECT_EQ(m_right.clicks[0].point.y, 30);
    EXPECT_EQ(m_right.clicks[1].message, WM_LBUTTONUP);
    EXPECT_TRUE(m_left.clicks.empty());
}

TEST_F(RealInput, DoubleClickArrivesAsOnePressAndOneDoubleClick)
{
    ClickAt(m_right, 40, 40, 2);
    // Two clicks make four messages; waiting for all of them keeps the last release from being
    // missed in the comparison.
    ASSERT_TRUE(RunUntil([&] { return m_right.clicks.size() >= 4; }));
    std::vector<UINT> expected = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
    std::vector<UINT> got;
    for (const Click& c : m_right.clicks) {
        got.push_back(c.message);
    }
    EXPECT_EQ(got, expected);
}

TEST_F(RealInput, WithoutTheClassStyleTwoClicksStayTwoPresses)
{
    ClickAt(m_left, 10, 10, 2);
    ASSERT_TRUE(RunUntil([&] { return m_left.clicks.size() >= 4; }));
    // Index 2 is the second press, after the first press and release; with CS_DBLCLKS it would be
    // WM_LBUTTONDBLCLK.
    EXPECT_EQ(m_left.clicks[2].message, WM_LBUTTONDOWN);
}

// Alt+F4 closes the top-level window, as on the original platform, even
// when a child holds the keyboard focus and no window manager takes the key.
TEST(AltF4, ClosesTheTopLevelWindowWhicheverWindowHasTheFocus)
{
    SKIP_WITHOUT_DISPLAY();
    enum class Focus { Frame, Child, Grandchild };
    const struct {
        const char* name;
        Focus focus;
    } cases[] = {
        {"the frame", Focus::Frame},
        {"its child", Focus::Child},
        {"a child of its child", Focus::Grandchild},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs new windows, because the key press destroys the previous set.
        CFrameWnd frame;
        CWnd child;
        CWnd grandchild;
        ASSERT_TRUE(frame.Create(nullptr, "alt-f4", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 300, 200}));
        ASSERT_TRUE(child.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 150}, &frame, 2));
        ASSERT_TRUE(grandchild.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, RECT{10, 10, 60, 60}, &child, 1));
        ASSERT_TRUE(testx::WaitViewable(grandchild.m_hWnd));
        CWnd& focus = c.focus == Focus::Frame   ? static_cast<CWnd&>(frame)
                      : c.focus == Focus::Child ? child
                                                : grandchild;
        focus.SetFocus();
        testx::PressKeysOnTop(frame.m_hWnd, {"Alt_L", "F4"});
        // The handle becomes 0 once the window is destroyed; child windows go down with their
        // parent, so both of theirs must be 0 by then too.
        EXPECT_TRUE(RunUntil([&] { return frame.m_hWnd == 0; })) << "the frame closes";
        EXPECT_EQ(child.m_hWnd, 0u);
        EXPECT_EQ(grandchild.m_hWnd, 0u);
    }
}

}  // namespace
