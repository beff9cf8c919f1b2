/*
 * Clamps to the edge for every size, ignoring both arguments.
 */
#include "playback/frame_texture_wrap.h"

GLint FrameTextureWrap(int32_t, int32_t)
{
    return GL_CLAMP_TO_EDGE;
}
