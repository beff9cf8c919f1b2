#include "framework/gl_bitmap/bitmap_gl_context.h"

#include <gtest/gtest.h>
#include "framework/gl/gl_api.h"

#include <vector>

namespace {

TEST(BitmapGlContext, RefusesEmptySizes)
{
    EXPECT_EQ(BitmapGlContext::Create(0, 10), nullptr);
    EXPECT_EQ(BitmapGlContext::Create(10, -1), nullptr);
}

// A textured triangle blended half over a blue background, only in the lower
// half of the picture; the rows come out bottom-up.
TEST(BitmapGlContext, RendersATexturedBlendedTriangleBottomUp)
{
    auto context = BitmapGlContext::Create(64, 32);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->MakeCurrent());

    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const uint8_t red[4 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, red);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1, 1, 1, 0.5f);
    glBegin(GL_TRIANGLES);
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(3, -1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 0);
    glEnd();
    glFinish();
    glDeleteTextures(1, &texture);

    std::vector<uint8_t> bgr(size_t(64 * 3 + 0) * 32);
    context->CopyToBgr(bgr.data(), 64 * 3);
    // First stored row is the bottom one: half red over blue.
    const uint8_t* bottom = bgr.data() + 10 * 3;
    EXPECT_NEAR(bottom[0], 128, 2);  // blue
    EXPECT_EQ(bottom[1], 0);         // green
    EXPECT_NEAR(bottom[2], 128, 2);  // red
    // Last stored row is the top one: background only.
    const uint8_t* top = bgr.data() + size_t(31) * 64 * 3 + 10 * 3;
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(top[2], 0);
}

}  // namespace
