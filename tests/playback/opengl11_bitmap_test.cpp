// The Windows build's bitmap presenter keeps within what the software
// OpenGL of Windows offers: version 1.1 and GL_EXT_bgra. Its functions are
// those of opengl32.dll's import library (OpenGL 1.1 alone, so a later one
// would not link) and its names those of the 1.1 headers; what the headers
// cannot show, the values it hands OpenGL, is asked of the context after a
// frame.
#include "framework/gl/gl_api.h"
#include "playback/opengl_bitmap.h"
#include "tests/playback/presenter_rig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool IsPowerOfTwo(GLint n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

TEST(BitmapPresenterOpenGl11, LeavesOnlyOpenGl11StateInItsContext)
{
    PlaybackObjects objects;
    Show& show = objects.show;
    FakePosition position;
    const int32_t a = AddImage(show, BlockRaster(200, 150, 10, 41));
    const int32_t b = AddImage(show, BlockRaster(120, 90, 10, 42));
    MorphStep& step = AddStep(show, 0, a, b);
    AddKeyPoint(step, 0.3f, 0.3f, 0.6f, 0.4f);
    AddKeyPoint(step, 0.7f, 0.35f, 0.5f, 0.7f);
    COpenGLBitmap bitmap(objects.context, position);
    ASSERT_TRUE(bitmap.Create(160, 120));
    bitmap.RenderFrame(0, 2, nullptr);

    // Nothing it asked for was refused.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // The one extension it uses: blue-green-red texture storage.
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    ASSERT_NE(extensions, nullptr);
    EXPECT_NE(std::string(extensions).find("GL_EXT_bgra"), std::string::npos);

    // Its textures: power-of-two sides of at most 1024 (the largest the
    // software OpenGL of Windows takes), wrapped and filtered the 1.1 way.
    int textures = 0;
    for (GLuint name = 1; name <= 16; ++name) {
        if (!glIsTexture(name)) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "texture " << name);
        ++textures;
        glBindTexture(GL_TEXTURE_2D, name);
        GLint width = 0;
        GLint height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        EXPECT_TRUE(IsPowerOfTwo(width) && width <= 1024) << width;
        EXPECT_TRUE(IsPowerOfTwo(height) && height <= 1024) << height;
        for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
            GLint mode = 0;
            glGetTexParameteriv(GL_TEXTURE_2D, wrap, &mode);
            EXPECT_TRUE(mode == GL_CLAMP || mode == GL_REPEAT) << std::hex << mode;
        }
        for (GLenum filter : {GL_TEXTURE_MIN_FILTER, GL_TEXTURE_MAG_FILTER}) {
            GLint mode = 0;
            glGetTexParameteriv(GL_TEXTURE_2D, filter, &mode);
            EXPECT_TRUE(mode == GL_LINEAR || mode == GL_NEAREST) << std::hex << mode;
        }
    }
    EXPECT_EQ(textures, 2);
    // The unpack state it changes while loading a picture is back to the default.
    GLint rowLength = -1;
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    EXPECT_EQ(rowLength, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
