#include "playback/frame_texture_wrap.h"

GLint FrameTextureWrap()
{
    return GL_CLAMP_TO_EDGE;
}
