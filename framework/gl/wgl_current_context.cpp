/*
 * Detaches this thread's WGL context, whether window or bitmap, if any.
 */
#include "framework/gl/current_context.h"

#include <windows.h>

void ReleaseCurrentContext()
{
    if (wglGetCurrentContext()) {
        wglMakeCurrent(nullptr, nullptr);
    }
}
