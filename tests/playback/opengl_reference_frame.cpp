/*
 * Renders one step's frame through OpenGL into a caller's bitmap, using a context and two textures
 * that last as long as the object. Create sets up the state and textures once. The load methods
 * then fill the textures, and Draw uses whatever was loaded last, so load a step's pictures before
 * drawing it.
 */
#include "tests/playback/opengl_reference_frame.h"

#include "playback/frame_texture.h"
#include "playback/mesh_drawing.h"

OpenGlReferenceFrame::OpenGlReferenceFrame(std::unique_ptr<BitmapGlContext> context) : m_context(std::move(context))
{
}

std::unique_ptr<OpenGlReferenceFrame> OpenGlReferenceFrame::Create(int32_t width, int32_t height)
{
    std::unique_ptr<BitmapGlContext> context = BitmapGlContext::Create(width, height);
    // The context has to be current before the GL calls below, which act on the thread's current
    // context.
    if (context == nullptr || !context->MakeCurrent()) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<OpenGlReferenceFrame> reference(new OpenGlReferenceFrame(std::move(context)));
    SetUpPresenterState();
    GLuint names[2];
    glGenTextures(2, names);
    reference->m_textureA = names[0];
    reference->m_textureB = names[1];
    AllocateTexture(reference->m_textureA, kTextureEdge, 3, GL_BGR_EXT);
    AllocateTexture(reference->m_textureB, kTextureEdge, 3, GL_BGR_EXT);
    return reference;
}

void OpenGlReferenceFrame::LoadPictureA(const Raster& frameRaster)
{
    m_context->MakeCurrent();
    UploadFrameRaster(m_textureA, frameRaster, kTextureEdge);
}

void OpenGlReferenceFrame::LoadPictureB(const Raster& frameRaster)
{
    m_context->MakeCurrent();
    UploadFrameRaster(m_textureB, frameRaster, kTextureEdge);
}

void OpenGlReferenceFrame::Draw(const MorphStep& step, int32_t frame, int32_t frames, const Raster& pictureA,
                                const Raster& pictureB, uint8_t* bits, int32_t stride)
{
    // Another context may have become current on this thread since the last call.
    m_context->MakeCurrent();
    ClearFrame();
    DrawStepPicture(step, frame, frames, pictureA, pictureB, m_textureA, m_textureB, kTextureEdge, kBitmapMapping);
    // GL state persists in the context, so blending and colour are put back here for the next
    // Draw; GL_ONE, GL_ZERO replaces the destination outright.
    glBlendFunc(GL_ONE, GL_ZERO);
    glDisable(GL_BLEND);
    glColor3f(1, 1, 1);
    glFinish();
    m_context->CopyToBgr(bits, stride);
}
