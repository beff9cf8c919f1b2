#pragma once

#include <cstdint>
#include <memory>

// An OpenGL context that renders into memory and needs no display: Mesa's
// off-screen OpenGL on Linux, a 32-bit DIB section through WGL on Windows.
// Pixels are blue, green, red, alpha with rows bottom-up, 4 * Width() bytes
// apart.
class BitmapGlContext {
public:
    // The largest side a context is made with.
    static constexpr int kMaxSide = 16384;

    // Null for sides below 1 or above kMaxSide, or when the platform cannot
    // make the context.
    static std::unique_ptr<BitmapGlContext> Create(int width, int height);
    ~BitmapGlContext();
    BitmapGlContext(const BitmapGlContext&) = delete;
    BitmapGlContext& operator=(const BitmapGlContext&) = delete;

    bool MakeCurrent();
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The frame as drawn so far; call glFinish first.
    const uint8_t* Pixels() const;

    // Copies the frame into a 24-bit blue-green-red bitmap of the same size
    // with bottom-up rows of `stride` bytes.
    void CopyToBgr(uint8_t* bits, int stride) const;

private:
    struct Native;

    BitmapGlContext(std::unique_ptr<Native> native, int width, int height);

    std::unique_ptr<Native> m_native;
    int m_width = 0;
    int m_height = 0;
};
