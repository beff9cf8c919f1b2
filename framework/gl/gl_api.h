#pragma once

// The OpenGL and GLU declarations, for every file that calls OpenGL. On
// Windows the system's GL headers want <windows.h> only for three calling
// convention macros; they get those here instead, so that <windows.h> stays
// out of the framework's neutral headers (it clashes with their types).
// What the Windows headers declare is OpenGL 1.1 with a few extensions
// (GL_BGR_EXT, GL_BGRA_EXT of GL_EXT_bgra); the window's OpenGL there is
// the graphics driver's, which has OpenGL 1.2's clamp to the edge texels
// too, declared below. Code that builds on both platforms names nothing
// else of OpenGL 1.2 or later.

#if defined(_WIN32) && !defined(APIENTRY)
#define WINGDIAPI __declspec(dllimport)
#define APIENTRY __stdcall
#define CALLBACK __stdcall
#define FRAMEWORK_GL_API_CALLING_MACROS
#endif

#include <GL/gl.h>
#include <GL/glu.h>

#ifndef GL_CLAMP_TO_EDGE
#define GL_CLAMP_TO_EDGE 0x812F
#endif

// <windows.h>, when a Windows backend file includes it after this header,
// defines these its own way.
#ifdef FRAMEWORK_GL_API_CALLING_MACROS
#undef WINGDIAPI
#undef APIENTRY
#undef CALLBACK
#undef FRAMEWORK_GL_API_CALLING_MACROS
#endif
