#pragma once

#include "framework/gl/gl_api.h"

// How the presenters' textures wrap at their edges, a choice per platform.
// Linux: GL_CLAMP_TO_EDGE (OpenGL 1.2), so linear filtering at any edge of
// the texture reads the texture's own edge texels. Windows: GL_CLAMP, as the
// software OpenGL there offers only 1.1; the one-texel border the frame
// upload adds right of and above a picture then serves the picture's right
// and top edges, while filtering beyond its left and bottom edges, or beyond
// a picture as large as the texture, mixes in the texture's border colour.
GLint FrameTextureWrap();
