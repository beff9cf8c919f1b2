#pragma once

#include "show/raster.h"

#include "framework/gl/gl_api.h"

#include <cstdint>

// Gives a texture its storage of `edge` by `edge` texels with linear
// filtering, clamped at the texture's edges (FrameTextureWrap).
void AllocateTexture(GLuint texture, int32_t edge, GLint internalFormat, GLenum format);

// Binds the texture and loads a red-green-blue frame raster into its corner,
// with a one-texel border right of its last column and above its top row
// that repeats the picture's edge, and, where the picture leaves room, a
// copy of its first column and bottom row in the texture's last column and
// row; then sets the texture's wrapping for the picture (FrameTextureWrap).
// Linear filtering at the picture's edges then reads the picture's own
// colours only, but for a picture as large as the texture on OpenGL 1.1.
void UploadFrameRaster(GLuint texture, const Raster& frameRaster, int32_t textureEdge);
