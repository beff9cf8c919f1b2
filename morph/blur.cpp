#include "morph/blur.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// sums[i] = a[i] + b[i] + c[i] + d[i] for i from 3 to end - 1, sixteen bytes
// at a time in vector lanes.
void AddFourRows(uint16_t* sums, const uint8_t* a, const uint8_t* b, const uint8_t* c, const uint8_t* d, int32_t end)
{
    using Bytes = uint8_t __attribute__((vector_size(16)));
    using Words = uint16_t __attribute__((vector_size(32)));
    int32_t i = 3;
    for (; i + 16 <= end; i += 16) {
        Bytes va;
        Bytes vb;
        Bytes vc;
        Bytes vd;
        std::memcpy(&va, a + i, sizeof va);
        std::memcpy(&vb, b + i, sizeof vb);
        std::memcpy(&vc, c + i, sizeof vc);
        std::memcpy(&vd, d + i, sizeof vd);
        const Words sum = __builtin_convertvector(va, Words) + __builtin_convertvector(vb, Words) +
                          __builtin_convertvector(vc, Words) + __builtin_convertvector(vd, Words);
        std::memcpy(sums + i, &sum, sizeof sum);
    }
    for (; i < end; ++i) {
        sums[i] = static_cast<uint16_t>(a[i] + b[i] + c[i] + d[i]);
    }
}

// One pass. The sum of the pixel above, the pixel itself, the pixel to the
// right and the pixel below does not depend on the running result, so it is
// gathered for the whole row first; only adding the new left neighbour and
// the division run pixel after pixel.
void BlurPass(Raster& raster, std::vector<uint16_t>& partial)
{
    const int32_t rowBytes = raster.width * 3;
    for (int32_t y = 1; y < raster.height - 1; ++y) {
        const uint8_t* above = raster.PixelAddress(0, y - 1);
        uint8_t* row = raster.PixelAddress(0, y);
        const uint8_t* below = raster.PixelAddress(0, y + 1);
        AddFourRows(partial.data(), above, row, row + 3, below, rowBytes - 3);
        uint32_t left0 = row[0];
        uint32_t left1 = row[1];
        uint32_t left2 = row[2];
        for (int32_t i = 3; i < rowBytes - 3; i += 3) {
            left0 = (partial[i] + left0) / 5;
            left1 = (partial[i + 1] + left1) / 5;
            left2 = (partial[i + 2] + left2) / 5;
            row[i] = static_cast<uint8_t>(left0);
            row[i + 1] = static_cast<uint8_t>(left1);
            row[i + 2] = static_cast<uint8_t>(left2);
        }
    }
}

}  // namespace

void Blur(Raster& raster, int32_t passes)
{
    if (passes < 1 || raster.width < 3 || raster.height < 3) {
        return;
    }
    std::vector<uint16_t> partial(static_cast<size_t>(raster.width) * 3);
    for (int32_t pass = 0; pass < std::min(passes, 9); ++pass) {
        BlurPass(raster, partial);
    }
}
