#pragma once

#include "framework/gl/gl_api.h"

#include <cstdint>

// How the presenters' textures wrap along an axis where the picture is
// `pictureSide` texels of the texture's `textureEdge`, a choice per platform,
// so that linear filtering at a picture's edges reads the picture's own
// edge texels. Linux: GL_CLAMP_TO_EDGE (OpenGL 1.2) always. Windows, whose
// software OpenGL offers only 1.1: GL_REPEAT where the picture leaves room
// for the border UploadFrameRaster loads past its edges (at most
// textureEdge - 2), else GL_CLAMP, which past the picture's first and last
// texels mixes in the texture's border colour.
GLint FrameTextureWrap(int32_t pictureSide, int32_t textureEdge);
