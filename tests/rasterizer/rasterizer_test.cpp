#include "morph/mesh_builder.h"
#include "rasterizer/band_pool.h"
#include "rasterizer/frame_rasterizer.h"
#include "rasterizer/mesh_passes.h"
#include "rasterizer/row_packing.h"
#include "rasterizer/span_kernels_by_target.h"
#include "rasterizer/texture.h"
#include "rasterizer/triangle_spans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>
#include <random>
#include <vector>

namespace {

// How often each pixel of a width by height canvas is covered by the
// triangles (window positions; texel positions do not matter here).
std::vector<int> Coverage(const std::vector<TexturedTriangle>& triangles, int32_t width, int32_t height)
{
    std::vector<int> count(static_cast<size_t>(width) * height, 0);
    for (const TexturedTriangle& triangle : triangles) {
        TriangleSpans spans;
        if (!spans.Set(triangle, width, height)) {
            continue;
        }
        for (int32_t r = spans.FirstRow(); r < spans.EndRow(); ++r) {
            const Span span = spans.Row(r);
            for (int32_t x = span.begin; x < span.end; ++x) {
                ++count[static_cast<size_t>(r) * width + x];
            }
        }
    }
    return count;
}

TexturedVertex At(double x, double y)
{
    return {x, y, 0, 0};
}

// Triangles that tile the canvas cover every pixel exactly once, also where
// their edges run through pixel centres, whichever way round they are given.
Raster RandomPicture(int32_t width, int32_t height, std::mt19937& random)
{
    Raster picture(width, height);
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width * 3; ++x) {
            picture.StoredRow(y)[x] = static_cast<uint8_t>(random());
        }
    }
    return picture;
}

TEST(TriangleSpans, TrianglesThatTileTheCanvasCoverEachPixelOnce)
{
    struct Tiling {
        const char* what;
        int32_t width, height;
        std::vector<TexturedTriangle> triangles;
    };
    const Tiling tilings[] = {
        {"a square split along its diagonal",
         16,
         16,
         {{At(0, 0), At(16, 0), At(16, 16)}, {At(0, 0), At(16, 16), At(0, 16)}}},
        {"a fan round a pixel centre, either orientation",
         9,
         7,
         {{At(4.5, 3.5), At(0, 0), At(9, 0)},
          {At(4.5, 3.5), At(9, 7), At(9, 0)},
          {At(4.5, 3.5), At(9, 7), At(0, 7)},
          {At(4.5, 3.5), At(0, 0), At(0, 7)}}},
        {"edges along rows and columns of centres",
         8,
         8,
         {{At(0, 0), At(4.5, 0), At(4.5, 8)},
          {At(0, 0), At(4.5, 8), At(0, 8)},
          {At(4.5, 0), At(8, 0), At(8, 3.5)},
          {At(4.5, 0), At(8, 3.5), At(4.5, 3.5)},
          {At(4.5, 3.5), At(8, 3.5), At(4.5, 8)},
          {At(8, 3.5), At(8, 8), At(4.5, 8)}}},
    };
    for (const Tiling& t : tilings) {
        SCOPED_TRACE(t.what);
        const std::vector<int> count = Coverage(t.triangles, t.width, t.height);
        for (size_t i = 0; i < count.size(); ++i) {
            ASSERT_EQ(count[i], 1) << "pixel " << i % t.width << ", " << i / t.width;
        }
    }
}

TEST(TriangleSpans, TrianglesOfNoAreaOrNotFiniteCoverNothing)
{
    TriangleSpans spans;
    EXPECT_FALSE(spans.Set({At(1, 1), At(1, 1), At(5, 5)}, 8, 8));
    EXPECT_FALSE(spans.Set({At(1, 1), At(3, 3), At(5, 5)}, 8, 8));
    EXPECT_FALSE(spans.Set({At(1, 1), At(std::nan(""), 3), At(5, 1)}, 8, 8));
    EXPECT_FALSE(spans.Set({At(20, 20), At(30, 20), At(30, 30)}, 8, 8));
}

// Walking a triangle's rows, from any row on, gives each row's span as Row
// does: for triangles small and large, nearly level or upright, with edges
// through pixel centres, partly or far off the canvas.
TEST(TriangleSpans, WalkingTheRowsGivesEachRowsSpan)
{
    std::mt19937 random(13);
    std::uniform_real_distribution<double> near(-20.0, 120.0);
    std::uniform_real_distribution<double> far(-1.0e7, 1.0e7);
    constexpr int32_t kWidth = 100;
    constexpr int32_t kHeight = 90;
    int32_t walked = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        TexturedTriangle triangle{};
        for (TexturedVertex& corner : triangle) {
            const bool onCentres = trial % 5 == 0;
            corner.x = trial % 7 == 0 ? far(random) : onCentres ? std::floor(near(random)) + 0.5 : near(random);
            corner.y = onCentres ? std::floor(near(random)) + 0.5 : near(random);
            corner.u = near(random);
            corner.v = near(random);
        }
        if (trial % 11 == 0) {
            triangle[1].y = triangle[0].y + 1.0 / 256;  // a nearly level edge
        }
        TriangleSpans spans;
        if (!spans.Set(triangle, kWidth, kHeight)) {
            continue;
        }
        const int32_t from = spans.FirstRow() + trial % 3;
        TriangleSpans::RowWalk walk = spans.WalkFrom(from);
        for (int32_t r = from; r < spans.EndRow(); ++r, ++walked) {
            const Span expected = spans.Row(r);
            const Span span = spans.Next(walk);
            ASSERT_EQ(span.begin, expected.begin) << "trial " << trial << ", row " << r;
            ASSERT_EQ(span.end, expected.end) << "trial " << trial << ", row " << r;
            ASSERT_EQ(span.u, expected.u) << "trial " << trial << ", row " << r;
            ASSERT_EQ(span.v, expected.v) << "trial " << trial << ", row " << r;
        }
    }
    EXPECT_GT(walked, 10000);
}

// Every vector kernel gives the scalar kernel's pixels exactly, for spans
// of every length up to a few vectors, positions inside and far outside the
// picture, magnified and minified; half the spans lie inside the picture,
// magnified, as most of a frame's do.
TEST(SpanKernels, VectorKernelsGiveTheScalarPixels)
{
    std::mt19937 random(7);
    Texture texture;
    texture.Load(RandomPicture(37, 23, random));
    Texture otherTexture;
    otherTexture.Load(RandomPicture(19, 31, random));
    std::vector<const SpanKernels*> kernels{&Sse2SpanKernels()};
    if (__builtin_cpu_supports("avx2")) {
        kernels.push_back(&Avx2SpanKernels());
    }
    if (HasAvx512Kernels()) {
        kernels.push_back(&Avx512SpanKernels());
    }
    std::uniform_real_distribution<float> anywhere(-60.0f, 100.0f);
    std::uniform_real_distribution<float> wideStep(-3.0f, 3.0f);
    std::uniform_real_distribution<float> inside(0.0f, 18.0f);
    std::uniform_real_distribution<float> narrowStep(-0.3f, 0.3f);
    for (int trial = 0; trial < 800; ++trial) {
        const bool magnified = trial % 2 == 1;
        std::uniform_real_distribution<float>& position = magnified ? inside : anywhere;
        std::uniform_real_distribution<float>& step = magnified ? narrowStep : wideStep;
        const int32_t count = trial % 41;
        const int32_t first = trial % 7 * 5;  // the run from a span's pixel 0, 5, ..., 30
        const float u = position(random);
        const float v = position(random);
        const float dudx = step(random);
        const float dvdx = step(random);
        const uint32_t alpha = static_cast<uint32_t>(random() % 256);
        std::vector<uint32_t> under(64);
        for (uint32_t& pixel : under) {
            pixel = static_cast<uint32_t>(random()) & 0xFFFFFFu;
        }
        std::vector<uint32_t> filled(64, 0);
        std::vector<uint32_t> blended = under;
        ScalarSpanKernels().fill(texture, {filled.data(), count, u, v, dudx, dvdx, first});
        ScalarSpanKernels().blend(texture, {blended.data(), count, u, v, dudx, dvdx, first}, alpha);
        // The cross-fade at once: what filling from one texture and blending
        // the other over leaves.
        const float otherU = position(random);
        const float otherV = position(random);
        const float otherDudx = step(random);
        const float otherDvdx = step(random);
        std::vector<uint32_t> faded = under;
        ScalarSpanKernels().fill(texture, {faded.data(), count, u, v, dudx, dvdx, first});
        ScalarSpanKernels().blend(otherTexture, {faded.data(), count, otherU, otherV, otherDudx, otherDvdx, first},
                                  alpha);
        std::vector<uint32_t> fadedAtOnce = under;
        ScalarSpanKernels().crossFade(texture, {fadedAtOnce.data(), count, u, v, dudx, dvdx, first}, otherTexture,
                                      {fadedAtOnce.data(), count, otherU, otherV, otherDudx, otherDvdx, first}, alpha);
        ASSERT_EQ(fadedAtOnce, faded) << "trial " << trial;
        for (const SpanKernels* k : kernels) {
            std::vector<uint32_t> vectorFilled(64, 0);
            std::vector<uint32_t> vectorBlended = under;
            k->fill(texture, {vectorFilled.data(), count, u, v, dudx, dvdx, first});
            k->blend(texture, {vectorBlended.data(), count, u, v, dudx, dvdx, first}, alpha);
            ASSERT_EQ(vectorFilled, filled) << "trial " << trial;
            ASSERT_EQ(vectorBlended, blended) << "trial " << trial;
            std::vector<uint32_t> vectorFaded = under;
            k->crossFade(texture, {vectorFaded.data(), count, u, v, dudx, dvdx, first}, otherTexture,
                         {vectorFaded.data(), count, otherU, otherV, otherDudx, otherDvdx, first}, alpha);
            ASSERT_EQ(vectorFaded, faded) << "trial " << trial;
        }
    }
}

// Every packing of a row gives each pixel's blue, green and red bytes in
// turn, for rows of every width up to a few shuffles, and writes nothing
// past the row.
TEST(RowPacking, EveryPackingGivesEachPixelsThreeBytesAndNoMore)
{
    std::mt19937 random(5);
    std::vector<RowPacking> packings{PackRow};
    if (__builtin_cpu_supports("ssse3")) {
        packings.push_back(PackRowSsse3);
    }
    constexpr uint8_t kUntouched = 0xA5;
    for (int32_t width = 0; width <= 37; ++width) {
        std::vector<uint32_t> row(static_cast<size_t>(width));
        std::vector<uint8_t> expected(static_cast<size_t>(width) * 3 + 16, kUntouched);
        for (int32_t x = 0; x < width; ++x) {
            row[static_cast<size_t>(x)] = static_cast<uint32_t>(random()) & 0xFFFFFFu;
            for (int channel = 0; channel < 3; ++channel) {
                expected[static_cast<size_t>(x) * 3 + channel] =
                    static_cast<uint8_t>(row[static_cast<size_t>(x)] >> (8 * channel));
            }
        }
        for (const RowPacking pack : packings) {
            std::vector<uint8_t> packed(expected.size(), kUntouched);
            pack(row.data(), width, packed.data());
            EXPECT_EQ(packed, expected) << "width " << width;
        }
    }
}

// A morph's two passes drawn at once where a row's pixels lie in one
// triangle alone, pass after pass where triangles fold over each other,
// give the pixels of both passes drawn one after the other. Near its first
// frame the mesh, built over the middle positions, folds.
TEST(MeshPasses, BothPassesAtOnceGiveThePixelsOfOneAfterTheOther)
{
    std::mt19937 random(11);
    const Raster pictureA = RandomPicture(90, 70, random);
    const Raster pictureB = RandomPicture(60, 80, random);
    Texture textureA;
    Texture textureB;
    textureA.Load(pictureA);
    textureB.Load(pictureB);
    MorphStep step;
    step.kind = step_kind::kMorph;
    std::uniform_real_distribution<float> place(0.05f, 0.95f);
    std::uniform_real_distribution<float> shift(-0.3f, 0.3f);
    for (int32_t i = 0; i < 60; ++i) {
        const float x = place(random);
        const float y = place(random);
        step.pointsA[i] = KeyPoint{0, x, y};
        step.pointsB[i] = KeyPoint{0, x + shift(random), y + shift(random)};
    }
    step.pointCount = 60;
    BuildMesh(step);
    constexpr int32_t kWidth = 203;
    constexpr int32_t kHeight = 157;
    std::vector<MeshPass> passes;
    StepFramePasses(step, 1, 8, textureA, textureB, kWidth, kHeight, passes);
    ASSERT_EQ(passes.size(), 2u);
    ASSERT_TRUE(passes[1].sameCorners);
    std::vector<int> covered(static_cast<size_t>(kWidth) * kHeight, 0);
    for (const TriangleSpans& triangle : passes[0].triangles) {
        for (int32_t r = triangle.FirstRow(); r < triangle.EndRow(); ++r) {
            const Span span = triangle.Row(r);
            for (int32_t x = span.begin; x < span.end; ++x) {
                ++covered[static_cast<size_t>(r) * kWidth + x];
            }
        }
    }
    ASSERT_GT(std::count_if(covered.begin(), covered.end(), [](int n) { return n > 1; }), 0) << "the mesh folds";
    ASSERT_GT(std::count(covered.begin(), covered.end(), 1), kWidth * kHeight / 2);

    std::vector<MeshPass> oneAfterTheOther = passes;
    oneAfterTheOther[1].sameCorners = false;
    const int32_t stride = kWidth * 3 + 3;
    std::vector<uint8_t> expected(static_cast<size_t>(stride) * kHeight, 0);
    DrawPassRows(oneAfterTheOther, kWidth, 0, kHeight, ScalarSpanKernels(), expected.data(), stride);
    std::vector<const SpanKernels*> kernels{&ScalarSpanKernels(), &Sse2SpanKernels()};
    if (__builtin_cpu_supports("avx2")) {
        kernels.push_back(&Avx2SpanKernels());
    }
    if (HasAvx512Kernels()) {
        kernels.push_back(&Avx512SpanKernels());
    }
    for (const SpanKernels* k : kernels) {
        std::vector<uint8_t> atOnce(expected.size(), 0);
        DrawPassRows(passes, kWidth, 0, kHeight, *k, atOnce.data(), stride);
        EXPECT_EQ(atOnce, expected);
    }
}

TEST(BandPool, RunsEveryBandOnceOnEveryRun)
{
    BandPool pool(4);
    EXPECT_EQ(pool.Threads(), 4);
    for (int32_t bands : {1, 3, 4, 17, 100}) {
        std::vector<std::atomic<int>> runs(static_cast<size_t>(bands));
        pool.Run(bands, [&](int32_t band) { ++runs[static_cast<size_t>(band)]; });
        for (int32_t band = 0; band < bands; ++band) {
            EXPECT_EQ(runs[static_cast<size_t>(band)].load(), 1) << bands << " bands, band " << band;
        }
    }
}

// However many threads share a frame, its bands cover every row once.
TEST(FrameRasterizer, BandsCoverEveryRowOnce)
{
    const MorphStep step;
    for (const int32_t threads : {1, 2, 3, 5}) {
        FrameRasterizer rasterizer(threads);
        for (const int32_t height : {1, 7, 8, 9, 17, 100, 1081}) {
            constexpr int32_t kWidth = 3;
            std::vector<uint8_t> bits(static_cast<size_t>(kWidth) * 3 * height);
            std::mutex mutex;
            std::vector<int> drawn(static_cast<size_t>(height), 0);
            rasterizer.Draw(step, 0, 2, bits.data(), kWidth, height, kWidth * 3, [&](int32_t rowBegin, int32_t rowEnd) {
                const std::lock_guard<std::mutex> lock(mutex);
                for (int32_t r = rowBegin; r < rowEnd; ++r) {
                    ++drawn[static_cast<size_t>(r)];
                }
            });
            EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 1), height) << threads << " threads, height " << height;
        }
    }
}

}  // namespace
