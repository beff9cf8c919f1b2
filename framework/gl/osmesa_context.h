#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// An OpenGL context that renders into memory with Mesa's off-screen
// OpenGL; it needs no display. Pixels are blue, green, red, alpha with rows
// bottom-up.
class OsMesaContext {
public:
    // Null for sizes below 1 or when Mesa cannot make the context.
    static std::unique_ptr<OsMesaContext> Create(int width, int height);
    ~OsMesaContext();
    OsMesaContext(const OsMesaContext&) = delete;
    OsMesaContext& operator=(const OsMesaContext&) = delete;

    bool MakeCurrent();
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    const uint8_t* Pixels() const { return m_pixels.data(); }

    // Copies the frame into a 24-bit blue-green-red bitmap of the same size
    // with bottom-up rows of `stride` bytes.
    void CopyToBgr(uint8_t* bits, int stride) const;

private:
    OsMesaContext() = default;

    void* m_context = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::vector<uint8_t> m_pixels;
};
