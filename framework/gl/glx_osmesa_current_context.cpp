/*
 * Detaches this thread's GLX context and its OSMesa context, testing each separately because
 * either library may hold one.
 */
#include "framework/gl/current_context.h"

#include "framework/x11/connection.h"

#include <GL/glx.h>
#include <GL/osmesa.h>

void ReleaseCurrentContext()
{
    if (glXGetCurrentContext()) {
        if (x11::Connection* c = x11::Get()) {
            glXMakeCurrent(c->display, None, nullptr);
        }
    }
    if (OSMesaGetCurrentContext()) {
        OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    }
}
