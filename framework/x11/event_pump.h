#pragma once

#include "framework/win_types.h"

#include <map>
#include <set>
#include <vector>

// X events, read without blocking and turned into plain records for the
// message loop. The interface carries no X types.
namespace x11 {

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
    HWND window = 0;
    RECT rect{};
    POINT screen{};
    int x = 0;
    int y = 0;
    int button = 0;
    UINT keyFlags = 0;  // MK_ flags of buttons and modifiers
    unsigned long time = 0;
    UINT vk = 0;
    bool repeat = false;
    bool alt = false;
    bool maximized = false;
    bool placed = false;
    bool otherOurs = false;
};

// Reads the X events of the program's connection.
class EventPump {
public:
    // Appends every event that has arrived; `ours` tells which windows
    // belong to the program (events for others are dropped).
    void ReadEvents(std::vector<InputEvent>& out, bool (*ours)(HWND));

    // Sends our requests, then tells whether events wait to be read.
    bool HasPendingEvents() const;
    // The descriptor to poll for X input; -1 without a display.
    int FileDescriptor() const;

private:
    // Keys held down, to tell a repeated press from a new one.
    std::set<unsigned> m_keysDown;
    // Where each top-level window that a window manager put in a frame sits
    // inside it, as the window's own events last told.
    std::map<HWND, POINT> m_inFrame;
};

}  // namespace x11
