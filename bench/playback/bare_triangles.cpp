/*
 * Times a minimal OpenGL loop that draws a step's triangles twice per frame, first opaque with the
 * A points as texture coordinates, then blended on top with the B points. Both passes put the
 * corners where TrianglePositions says for that frame, so just the texture and its coordinates
 * differ. Context, textures and fixed state are set up before the clock starts. The step's mesh
 * must be built beforehand, since its triangles are read as they stand.
 */
#include "bench/playback/bare_triangles.h"

#include "framework/gl_bitmap/bitmap_gl_context.h"
#include "morph/triangle_positions.h"

#include "framework/gl/gl_api.h"

#include <chrono>
#include <vector>

double BareTriangleFrameMs(const MorphStep& step, int32_t width, int32_t height, int32_t frames)
{
    auto context = BitmapGlContext::Create(width, height);
    // Without a context the result is -1, which no measured time can be.
    if (context == nullptr || !context->MakeCurrent()) {
        return -1;
    }
    const int32_t edge = 1024;
    std::vector<uint8_t> texels(size_t(edge) * edge * 3);
    for (size_t i = 0; i < texels.size(); ++i) {
        texels[i] = static_cast<uint8_t>(i * 7);
    }
    GLuint textures[2];
    glGenTextures(2, textures);
    for (GLuint texture : textures) {
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, 3, edge, edge, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    }
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_DEPTH_TEST);
    // Both passes draw at depth 0. The default GL_LESS would reject the second pass wherever the
    // first has drawn.
    glDepthFunc(GL_LEQUAL);
    const auto start = std::chrono::steady_clock::now();
    for (int32_t n = 0; n < frames; ++n) {
        const int32_t f = n % 75;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (int pass = 0; pass < 2; ++pass) {
            glBindTexture(GL_TEXTURE_2D, textures[pass]);
            if (pass == 1) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                // The second picture's opacity runs from 0 at entry 0 through 0.5 at entry 37 to 1
                // at entry 74.
                glColor4f(1, 1, 1, f / 74.0f);
            } else {
                glDisable(GL_BLEND);
                glColor4f(1, 1, 1, 1);
            }
            const KeyPoint* points = pass == 0 ? step.pointsA : step.pointsB;
            glBegin(GL_TRIANGLES);
            for (int32_t i = 0; i < step.triangleCount; ++i) {
                const auto positions = TrianglePositions(step, f, 75, i);
                for (int k = 0; k < 3; ++k) {
                    const KeyPoint& p = points[step.triangles[i][k]];
                    glTexCoord2f(p.x * 0.75f, 0.75f - p.y * 0.75f);
                    // Maps positions from 0..1 with y downwards to OpenGL's -1..1 with y upwards:
                    // (0.25, 0.25) becomes (-0.5, 0.5).
                    glVertex3f(float(2 * positions[k].x - 1), float(1 - 2 * positions[k].y), 0.0f);
                }
            }
            glEnd();
        }
        // Waits until the frame is really drawn, so the clock covers rendering and not just the
        // issuing of commands.
        glFinish();
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / frames;
}
