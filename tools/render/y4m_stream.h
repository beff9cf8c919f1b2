#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A YUV4MPEG2 stream of 4:2:0 pictures (BT.601, video range) at the
// playback tick rate, 31.25 frames per second.
class Y4mStream {
public:
    // Writes the stream header to `out`, which refusals call `destination`.
    // Throws ToolError when writing fails.
    Y4mStream(FILE* out, std::string destination, int32_t width, int32_t height);

    // Writes one frame from a 24-bit blue-green-red bitmap with bottom-up
    // rows of `stride` bytes. Throws ToolError when writing fails.
    void WriteFrame(const uint8_t* bits, int32_t stride);

private:
    void Write(const void* data, size_t size);

    FILE* m_out;
    std::string m_destination;
    int32_t m_width;
    int32_t m_height;
    std::vector<uint8_t> m_frame;
};
