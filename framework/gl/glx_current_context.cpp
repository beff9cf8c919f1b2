/*
 * Detaches this thread's GLX context, doing nothing when none is current or no connection exists.
 */
#include "framework/gl/current_context.h"

#include "framework/x11/connection.h"

#include <GL/glx.h>

void ReleaseCurrentContext()
{
    if (glXGetCurrentContext()) {
        if (x11::Connection* c = x11::Get()) {
            glXMakeCurrent(c->display, None, nullptr);
        }
    }
}
