#pragma once

#include "show/raster.h"

#include "framework/gl/gl_api.h"

#include <cstdint>

// Gives a texture its storage of `edge` by `edge` texels with linear
// filtering, clamped to the texture's edge texels.
void AllocateTexture(GLuint texture, int32_t edge, GLint internalFormat, GLenum format);

// Binds the texture and loads a red-green-blue frame raster into its corner,
// with a one-texel border right of its last column and above its top row
// that repeats the picture's edge: linear filtering at the picture's edges
// then reads the picture's own colours only.
void UploadFrameRaster(GLuint texture, const Raster& frameRaster, int32_t textureEdge);
