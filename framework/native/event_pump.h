#pragma once

#include "framework/native/native_types.h"

#include <map>
#include <set>
#include <vector>

// Input of the window system, read without blocking and turned into plain
// records for the message loop.
namespace native {

struct InputEvent {
    enum class Kind {
        Exposed,     // rect needs painting
        Configure,   // rect: position in the parent and size; screen: on the screen, the
                     // corner of the window manager's frame around a top-level window,
                     // when placed: a frame's own events tell only the size
        ButtonDown,  // button 1 left, 2 middle, 3 right; x, y in the window
        ButtonUp,
        Motion,
        KeyDown,           // vk, repeat, alt
        FocusGained,       // a top-level window gained the keyboard focus
        FocusLost,         // a top-level window lost it; otherOurs: to another of our windows
        CloseRequest,      // the window manager's close box
        MaximizedChanged,  // maximized
        Destroyed,
    };
    Kind kind = Kind::Exposed;
    Window window = 0;
    Rect rect{};
    Point screen{};
    int x = 0;
    int y = 0;
    int button = 0;
    // Buttons and modifiers held: left 0x01, right 0x02, shift 0x04,
    // control 0x08, middle 0x10 (the MK_ values of the messages).
    unsigned keyFlags = 0;
    unsigned long time = 0;
    unsigned vk = 0;  // the virtual-key code of the messages
    bool repeat = false;
    bool alt = false;
    bool maximized = false;
    bool placed = false;
    bool otherOurs = false;
};

// Reads the input of the window system.
class EventPump {
public:
    // Appends every event that has arrived; `ours` tells which windows
    // belong to the program (events for others are dropped).
    void ReadEvents(std::vector<InputEvent>& out, bool (*ours)(Window));

    // Waits until input or a termination signal arrives, or timeoutMs pass
    // (-1: no limit). Returns at once when events wait to be read; without
    // a display and a limit there is nothing to wait for.
    void Wait(int timeoutMs);

private:
    // Keys held down, to tell a repeated press from a new one.
    std::set<unsigned> m_keysDown;
    // Where each top-level window that a window manager put in a frame sits
    // inside it, as the window's own events last told.
    std::map<Window, Point> m_inFrame;
};

}  // namespace native
