#include "framework/native/event_pump.h"

#include "base/key_codes.h"
#include "framework/native/termination_signals.h"
#include "framework/x11/connection.h"
#include "framework/x11/keys.h"

#include <X11/Xatom.h>

#include <poll.h>

namespace native {
using namespace x11;
namespace {

unsigned KeyFlags(unsigned state)
{
    unsigned flags = 0;
    if (state & Button1Mask) {
        flags |= MK_LBUTTON;
    }
    if (state & Button2Mask) {
        flags |= MK_MBUTTON;
    }
    if (state & Button3Mask) {
        flags |= MK_RBUTTON;
    }
    if (state & ShiftMask) {
        flags |= MK_SHIFT;
    }
    if (state & ControlMask) {
        flags |= MK_CONTROL;
    }
    return flags;
}

bool ReadMaximized(Connection* c, Window window)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool horz = false;
    bool vert = false;
    if (XGetWindowProperty(c->display, window, c->netWmState, 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data) {
        auto* atoms = reinterpret_cast<Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            horz = horz || atoms[i] == c->netWmStateMaxHorz;
            vert = vert || atoms[i] == c->netWmStateMaxVert;
        }
    }
    if (data) {
        XFree(data);
    }
    return horz && vert;
}

void Translate(Connection* c, XEvent& e, std::set<unsigned>& keysDown, std::map<Window, Point>& inFrame,
               std::vector<InputEvent>& out, bool (*ours)(Window))
{
    InputEvent ev;
    ev.window = Window(e.xany.window);
    switch (e.type) {
        case Expose:
            ev.kind = InputEvent::Kind::Exposed;
            ev.rect = Rect{e.xexpose.x, e.xexpose.y, e.xexpose.x + e.xexpose.width, e.xexpose.y + e.xexpose.height};
            break;
        case ConfigureNotify: {
            ev.window = Window(e.xconfigure.window);
            // A window no longer ours may be gone: asking about it would fail.
            if (!ours(ev.window)) {
                return;
            }
            ev.kind = InputEvent::Kind::Configure;
            ev.rect = Rect{e.xconfigure.x, e.xconfigure.y, e.xconfigure.x + e.xconfigure.width,
                           e.xconfigure.y + e.xconfigure.height};
            // The place comes from the event itself, never from asking the
            // server later: events read late would all get the latest place.
            // Top-level windows keep their place on the screen as the corner
            // of the window manager's frame around them, as the manager
            // places a window we move (north-west gravity): a window reopened
            // where it was does not creep. The frame's real events tell where
            // the window sits inside it; its synthetic ones where the window
            // is on the screen. Without a frame the position is on the screen.
            const auto framed = inFrame.find(ev.window);
            ev.placed = framed == inFrame.end() || e.xconfigure.send_event;
            if (framed == inFrame.end()) {
                ev.screen = Point{e.xconfigure.x, e.xconfigure.y};
            } else if (e.xconfigure.send_event) {
                ev.screen = Point{e.xconfigure.x - framed->second.x, e.xconfigure.y - framed->second.y};
            } else {
                framed->second = Point{e.xconfigure.x, e.xconfigure.y};
            }
            break;
        }
        case ReparentNotify:
            if (e.xreparent.parent == c->root) {
                inFrame.erase(Window(e.xreparent.window));
            } else {
                inFrame[Window(e.xreparent.window)] = Point{e.xreparent.x, e.xreparent.y};
            }
            return;
        case ButtonPress:
        case ButtonRelease:
            if (e.xbutton.button < 1 || e.xbutton.button > 3) {
                return;
            }
            ev.kind = e.type == ButtonPress ? InputEvent::Kind::ButtonDown : InputEvent::Kind::ButtonUp;
            ev.x = e.xbutton.x;
            ev.y = e.xbutton.y;
            ev.button = int(e.xbutton.button);
            ev.time = e.xbutton.time;
            // The state is from before the event: add or remove this button.
            ev.keyFlags = KeyFlags(e.xbutton.state);
            {
                unsigned bit = ev.button == 1 ? MK_LBUTTON : ev.button == 2 ? MK_MBUTTON : MK_RBUTTON;
                ev.keyFlags = e.type == ButtonPress ? (ev.keyFlags | bit) : (ev.keyFlags & ~bit);
            }
            break;
        case MotionNotify:
            // Only the latest position of a burst of motion matters.
            while (XCheckTypedWindowEvent(c->display, e.xmotion.window, MotionNotify, &e)) {
            }
            ev.kind = InputEvent::Kind::Motion;
            ev.x = e.xmotion.x;
            ev.y = e.xmotion.y;
            ev.keyFlags = KeyFlags(e.xmotion.state);
            break;
        case KeyPress: {
            ev.kind = InputEvent::Kind::KeyDown;
            ev.vk = VirtualKey(XLookupKeysym(&e.xkey, 0));
            if (!ev.vk) {
                return;
            }
            ev.repeat = !keysDown.insert(e.xkey.keycode).second;
            ev.alt = (e.xkey.state & Mod1Mask) != 0;
            break;
        }
        case KeyRelease:
            keysDown.erase(e.xkey.keycode);
            return;
        case FocusIn:
        case FocusOut:
            // Focus moving between a window and its children stays inside the program.
            if (e.xfocus.detail == NotifyInferior || e.xfocus.detail == NotifyPointer ||
                e.xfocus.detail == NotifyVirtual || e.xfocus.detail == NotifyNonlinearVirtual) {
                return;
            }
            if (e.xfocus.mode == NotifyGrab || e.xfocus.mode == NotifyUngrab) {
                return;
            }
            ev.kind = e.type == FocusIn ? InputEvent::Kind::FocusGained : InputEvent::Kind::FocusLost;
            if (e.type == FocusOut) {
                Window focus = 0;
                int revert = 0;
                XGetInputFocus(c->display, &focus, &revert);
                ev.otherOurs = ours(Window(focus));
            }
            break;
        case ClientMessage:
            if (e.xclient.message_type != c->wmProtocols) {
                return;
            }
            if (Atom(e.xclient.data.l[0]) == c->netWmPing) {
                // Answer the window manager's "are you alive" question.
                XEvent reply = e;
                reply.xclient.window = c->root;
                XSendEvent(c->display, c->root, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
                return;
            }
            if (Atom(e.xclient.data.l[0]) != c->wmDeleteWindow) {
                return;
            }
            ev.kind = InputEvent::Kind::CloseRequest;
            break;
        case PropertyNotify:
            if (e.xproperty.atom != c->netWmState || !ours(ev.window)) {
                return;
            }
            ev.kind = InputEvent::Kind::MaximizedChanged;
            ev.maximized = ReadMaximized(c, e.xproperty.window);
            break;
        case DestroyNotify:
            ev.window = Window(e.xdestroywindow.window);
            inFrame.erase(ev.window);
            ev.kind = InputEvent::Kind::Destroyed;
            break;
        default:
            return;
    }
    if (!ours(ev.window)) {
        return;
    }
    out.push_back(ev);
}

}  // namespace

void EventPump::ReadEvents(std::vector<InputEvent>& out, bool (*ours)(Window))
{
    Connection* c = Get();
    if (!c) {
        return;
    }
    XFlush(c->display);
    while (XPending(c->display)) {
        XEvent event;
        XNextEvent(c->display, &event);
        Translate(c, event, m_keysDown, m_inFrame, out, ours);
    }
}

void EventPump::Wait(int timeoutMs)
{
    Connection* c = Get();
    if (c) {
        XFlush(c->display);
        if (XPending(c->display)) {
            return;
        }
    }
    // X input and termination signals wake the loop; descriptors of -1 are skipped.
    pollfd sources[] = {{c ? ConnectionNumber(c->display) : -1, POLLIN, 0},
                        {framework::TerminationSignalDescriptor(), POLLIN, 0}};
    // With neither, only a timer can end the wait.
    if (sources[0].fd < 0 && sources[1].fd < 0 && timeoutMs < 0) {
        return;
    }
    poll(sources, 2, timeoutMs);
}

}  // namespace native
