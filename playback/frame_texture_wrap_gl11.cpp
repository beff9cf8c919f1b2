/*
 * For a 1024 texture, side 1022 repeats and 1023 clamps.
 */
#include "playback/frame_texture_wrap.h"

GLint FrameTextureWrap(int32_t pictureSide, int32_t textureEdge)
{
    return pictureSide <= textureEdge - 2 ? GL_REPEAT : GL_CLAMP;
}
