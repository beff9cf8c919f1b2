// Writes the Linux bitmap presenter's picture of the reference frame, which
// the Windows build's bitmap presenter is compared with:
//   write_reference_frame tests/playback/data/bitmap_presenter_morph.bmp
#include "tests/playback/bmp_file.h"
#include "tests/playback/reference_frame.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_reference_frame FILE.bmp\n");
        return 2;
    }
    const std::unique_ptr<Raster> frame = RenderReferenceFrame();
    if (frame == nullptr || !WriteBmpFile(argv[1], *frame)) {
        std::fprintf(stderr, "write_reference_frame: cannot draw or write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
